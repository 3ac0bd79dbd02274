/*
 * Decodes an Ogg Vorbis file on demand: filling a buffer pulls 16-bit blocks through an SDL
 * converter until enough device-format bytes are waiting, then copies them out. What is left over
 * stays in the converter for the next call. Once decoding ends or fails, the remainder is silence.
 */
#include "platform/sdl/music_stream.h"

#include <cstring>

#include "platform/log.h"

namespace wr {

namespace {
constexpr float kStreamFromSeconds = 4.0f;  // effects are short and decoded whole
}

bool MusicStream::Streams(const std::string& file, float seconds) {
  // The size check keeps the subtraction from wrapping; "a.ogg" at 4.0 s streams, at 3.9 s it does
  // not, nor does "a.OGG".
  return seconds >= kStreamFromSeconds && file.size() > 4 && file.compare(file.size() - 4, 4, ".ogg") == 0;
}

MusicStream::MusicStream(const std::string& file, bool loop, int deviceFrequency, SDL_AudioFormat deviceFormat,
                         int deviceChannels)
    : m_Loop(loop) {
  if (ov_fopen(file.c_str(), &m_File) != 0) {
    Log::Warning("SDL audio: cannot open the sound '" + file + "' for streaming");
    return;
  }
  // Set before the format check, so the destructor also closes a file refused below.
  m_Open = true;
  vorbis_info* info = ov_info(&m_File, -1);
  if (!info || info->channels < 1 || info->channels > 8 || info->rate <= 0) {
    Log::Warning("SDL audio: the sound '" + file + "' has no usable format");
    return;
  }
  m_Convert = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(info->channels), static_cast<int>(info->rate),
                                 deviceFormat, static_cast<Uint8>(deviceChannels), deviceFrequency);
  if (!m_Convert) Log::Warning("SDL audio: cannot convert the sound '" + file + "': " + SDL_GetError());
}

MusicStream::~MusicStream() {
  if (m_Convert) SDL_FreeAudioStream(m_Convert);
  if (m_Open) ov_clear(&m_File);
}

bool MusicStream::Decode() {
  long got = ov_read(&m_File, m_Buffer, sizeof m_Buffer, SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0, 2, 1, &m_Section);
  if (got > 0) return SDL_AudioStreamPut(m_Convert, m_Buffer, static_cast<int>(got)) == 0;
  if (got < 0) return false;  // a damaged page: give up on the clip rather than loop on it
  // The end of the file: a loop starts again at the first sample, seamlessly through the converter.
  if (m_Loop && ov_pcm_seek(&m_File, 0) == 0) return true;
  // Pushes out the samples the converter holds back for resampling; without it the clip's tail
  // would be lost.
  SDL_AudioStreamFlush(m_Convert);
  m_Ended = true;
  return false;
}

void MusicStream::Fill(Uint8* out, int len) {
  if (!Ok()) {
    std::memset(out, 0, static_cast<size_t>(len));
    return;
  }
  // Counted in converted bytes, so one decoded block may not be enough.
  while (!m_Ended && SDL_AudioStreamAvailable(m_Convert) < len) {
    if (!Decode()) {
      m_Ended = true;
      break;
    }
  }
  int got = SDL_AudioStreamGet(m_Convert, out, len);
  if (got < 0) got = 0;
  if (got < len) std::memset(out + got, 0, static_cast<size_t>(len - got));
}

}  // namespace wr
