/*
 * Mirrors every audio source onto an SDL_mixer channel, frame by frame. The constructor starts a
 * thread that opens the device and fills in the members; Update returns at once until that thread
 * is done, while the other public methods join it and so may block. Each source that plays or is
 * paused has a Voice keyed by its instance id, and m_ChannelOwner records which source holds which
 * channel. A new play serial starts a clip, either streamed over looping silence or decoded whole
 * into a chunk kept until Close.
 */
#include "platform/sdl/audio_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "platform/audio.h"
#include "platform/log.h"
#include "platform/sdl/music_stream.h"
#include "platform/start_timeline.h"

namespace wr {

namespace {
// Called on the audio thread for each block of the channel: the stream writes over the silence.
void StreamEffect(int /*channel*/, void* stream, int len, void* udata) {
  static_cast<MusicStream*>(udata)->Fill(static_cast<Uint8*>(stream), len);
}
// Called when the channel halts (under the audio lock): the stream ends with it.
void StreamDone(int /*channel*/, void* udata) { delete static_cast<MusicStream*>(udata); }
}  // namespace

// Started once every member is made: the thread fills them in.
AudioMixer::AudioMixer() { m_Opener = std::thread([this] { OpenDevice(); }); }

void AudioMixer::WaitOpened() {
  if (m_Opener.joinable()) m_Opener.join();
}

bool AudioMixer::HasDevice() {
  WaitOpened();
  return m_Open;
}

void AudioMixer::OpenDevice() {
  // Its destructor runs on every way out, so the flag is raised even when no device opens; the
  // release store pairs with the acquire load in Update.
  struct Done {
    std::atomic<bool>& flag;
    ~Done() {
      StartTimeline::Mark("sound device (its own thread)");
      flag.store(true, std::memory_order_release);
    }
  } done{m_OpenerDone};
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("SDL audio: no sound device (") + SDL_GetError() + "); the game runs silent");
    return;
  }
  m_AudioInit = true;
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(48000, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Info(std::string("SDL audio: no sound device (") + Mix_GetError() + "); the game runs silent");
    return;
  }
  m_Open = true;
  m_Channels = Mix_AllocateChannels(32);
  Uint16 format = 0;
  if (Mix_QuerySpec(&m_Frequency, &format, &m_DeviceChannels) != 0) {
    m_Format = format;
    // About 40 ms of signed silence: zero bytes for every format the device opened with.
    m_Silence.assign(static_cast<size_t>(m_Frequency / 25) * static_cast<size_t>(m_DeviceChannels) * 2, 0);
    // The chunk points into m_Silence without a copy, so the buffer must not be resized while the
    // chunk lives.
    m_SilenceChunk = Mix_QuickLoad_RAW(m_Silence.data(), static_cast<Uint32>(m_Silence.size()));
  }
}

AudioMixer::~AudioMixer() { Close(); }

void AudioMixer::Close() {
  WaitOpened();
  if (m_Open) {
    // Halting comes first: it ends the mixing of the chunks freed below and lets StreamDone delete
    // the streams.
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : m_Chunks) Mix_FreeChunk(chunk);
    m_Chunks.clear();
    if (m_SilenceChunk) Mix_FreeChunk(m_SilenceChunk);
    m_SilenceChunk = nullptr;
    m_Voices.clear();
    m_ChannelOwner.clear();
    Mix_CloseAudio();
    Mix_Quit();
    m_Open = false;
  }
  if (m_AudioInit) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_AudioInit = false;
  }
}

Mix_Chunk* AudioMixer::Chunk(const std::string& file) {
  if (auto it = m_Chunks.find(file); it != m_Chunks.end()) return it->second;
  Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
  if (!chunk) Log::Warning("SDL audio: cannot decode the sound '" + file + "': " + Mix_GetError());
  m_Chunks[file] = chunk;  // a failed file is not retried every frame
  return chunk;
}

// Takes a free channel. When all are busy the pool doubles, from 32 to 64, 128 and at most 256;
// past that the result is -1 and the sound is not heard.
int AudioMixer::Start(Mix_Chunk* chunk, bool loop) {
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 && m_Channels < 256) {
    m_Channels = Mix_AllocateChannels(m_Channels * 2);
    channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  }
  return channel;
}

int AudioMixer::StartStream(const std::string& file, bool loop) {
  if (!m_SilenceChunk || m_Format != AUDIO_S16SYS) return -1;
  auto* stream = new MusicStream(file, loop, m_Frequency, m_Format, m_DeviceChannels);
  if (!stream->Ok()) {
    delete stream;
    return -1;
  }
  // The silence loops even for a clip that plays once, because the stream carries the clip's own
  // loop setting; the channel ends when Release or Close halts it.
  int channel = Start(m_SilenceChunk, true);
  if (channel < 0) {
    delete stream;
    return -1;
  }
  // Once registered, the channel owns the stream and StreamDone deletes it; when registering
  // fails, it must still be deleted here.
  if (Mix_RegisterEffect(channel, StreamEffect, StreamDone, stream) == 0) {
    Log::Warning("SDL audio: cannot stream the sound '" + file + "': " + Mix_GetError());
    Mix_HaltChannel(channel);
    delete stream;
    return -1;
  }
  return channel;
}

// Halts only a channel that still has an owner. A voice whose channel was handed to another source
// has -1 and returns early, so it cannot cut off the new sound.
void AudioMixer::Release(Voice& voice) {
  if (voice.channel < 0) return;
  auto owner = m_ChannelOwner.find(voice.channel);
  if (owner != m_ChannelOwner.end()) {
    Mix_HaltChannel(voice.channel);
    m_ChannelOwner.erase(owner);
  }
  voice.channel = -1;
}

void AudioMixer::Mirror(AudioSource& found) {
  AudioSource* source = &found;
  uint64_t id = source->InstanceId();
  bool live = source->isPlaying() || source->isPaused();
  auto it = m_Voices.find(id);
  if (!live) {
    if (it != m_Voices.end()) {
      Release(it->second);
      m_Voices.erase(it);
    }
    return;
  }
  Voice& voice = m_Voices[id];
  voice.seen = true;
  if (voice.serial != source->playSerial()) {
    // A new Play: start the clip from its beginning on a free channel.
    Release(voice);
    // The serial is stored even if nothing starts below, so a clip that failed is not tried again
    // until the next Play.
    voice.serial = source->playSerial();
    voice.streamed = false;
    voice.chunk = nullptr;
    if (source->clip && MusicStream::Streams(source->clip->file, source->clip->length)) {
      voice.channel = StartStream(source->clip->file, source->loop);
      voice.streamed = voice.channel >= 0;
    }
    if (!voice.streamed) voice.chunk = source->clip ? Chunk(source->clip->file) : nullptr;
    if (voice.chunk) voice.channel = Start(voice.chunk, source->loop);
    if (voice.chunk || voice.streamed) {
      if (voice.channel >= 0) {
        // A channel that finished may be handed out again: the old owner loses it.
        if (auto prev = m_ChannelOwner.find(voice.channel); prev != m_ChannelOwner.end() && prev->second != id) {
          if (auto other = m_Voices.find(prev->second); other != m_Voices.end()) other->second.channel = -1;
        }
        m_ChannelOwner[voice.channel] = id;
      }
    }
  }
  if (voice.channel < 0) return;
  // Half volume gives 0.5 * 128 = 64.
  int volume = static_cast<int>(std::lround(Mathf::Clamp01(source->EffectiveVolume()) * MIX_MAX_VOLUME));
  Mix_Volume(voice.channel, volume);
  bool paused = source->isPaused() || AudioListener::pause();
  if (paused && !Mix_Paused(voice.channel)) Mix_Pause(voice.channel);
  if (!paused && Mix_Paused(voice.channel)) Mix_Resume(voice.channel);
}

void AudioMixer::Update() {
  if (m_Opener.joinable()) {
    if (!m_OpenerDone.load(std::memory_order_acquire)) return;
    m_Opener.join();
  }
  if (!m_Open) return;
  // Mirror sets the mark again for each source that still plays or is paused; voices left unmarked
  // are dropped below.
  for (auto& [id, voice] : m_Voices) voice.seen = false;

  AudioSource::ForEach([this](AudioSource& source) { Mirror(source); });

  // Sources that went away (destroyed objects, unloaded scenes) fall silent.
  for (auto it = m_Voices.begin(); it != m_Voices.end();) {
    if (!it->second.seen) {
      Release(it->second);
      it = m_Voices.erase(it);
    } else {
      ++it;
    }
  }
}

size_t AudioMixer::DecodedBytes() {
  WaitOpened();
  size_t bytes = 0;
  for (const auto& [file, chunk] : m_Chunks) bytes += chunk ? chunk->alen : 0;
  return bytes;
}

int AudioMixer::StreamedVoices() {
  WaitOpened();
  int n = 0;
  for (const auto& [id, voice] : m_Voices) n += voice.channel >= 0 && voice.streamed ? 1 : 0;
  return n;
}

int AudioMixer::ActiveVoices() {
  WaitOpened();
  if (!m_Open) return 0;
  int n = 0;
  for (const auto& [id, voice] : m_Voices) {
    // Mix_Playing also reports a paused channel as playing, hence the second test.
    if (voice.channel >= 0 && Mix_Playing(voice.channel) && !Mix_Paused(voice.channel)) ++n;
  }
  return n;
}

}  // namespace wr
