#pragma once
// A long Ogg Vorbis clip (music, an ambient loop) decoded a little at a time while it plays, instead
// of whole at the start: the mixer plays a silent looping chunk on the clip's channel and this
// stream writes the decoded, converted samples over it from the audio thread. Volume and pause
// stay the channel's.

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <string>

namespace wr {

class MusicStream {
 public:
  // Opens the file for the device's format; Ok() tells whether it can be played.
  MusicStream(const std::string& file, bool loop, int deviceFrequency, SDL_AudioFormat deviceFormat,
              int deviceChannels);
  ~MusicStream();
  MusicStream(const MusicStream&) = delete;
  MusicStream& operator=(const MusicStream&) = delete;

  bool Ok() const { return m_Open && m_Convert; }
  // Writes len bytes of device samples (silence once a clip that does not loop has ended).
  void Fill(Uint8* out, int len);
  bool Ended() const { return m_Ended; }

  // Whether a clip of this file and length is streamed rather than decoded whole.
  static bool Streams(const std::string& file, float seconds);

 private:
  bool Decode();

  OggVorbis_File m_File{};
  bool m_Open = false;
  bool m_Loop = false;
  bool m_Ended = false;
  SDL_AudioStream* m_Convert = nullptr;
  int m_Section = 0;
  char m_Buffer[8192];
};

}  // namespace wr
