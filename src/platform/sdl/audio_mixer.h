#pragma once
// Real sound for the audio model: each frame the mixer mirrors every AudioSource (play, stop,
// pause, loop, its effective volume, the listener's pause) onto an SDL_mixer channel. Effects are
// decoded whole once; music and other long Ogg clips are streamed while they play. Without a sound
// device the game runs silent: that is reported once as information, never as an error.

#include <SDL_audio.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace wr {

class AudioSource;

class AudioMixer {
 public:
  AudioMixer();
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  bool HasDevice() const { return m_Open; }
  // Mirrors the sources of the current world onto the mixer's channels.
  void Update();
  void Close();
  // Sounds now audible (tests and diagnostics).
  int ActiveVoices() const;
  // Bytes of decoded sound held (effects decoded whole; streamed clips hold only a block).
  size_t DecodedBytes() const;
  // Sounds now streamed rather than decoded whole (tests and diagnostics).
  int StreamedVoices() const;

 private:
  struct Voice {
    int channel = -1;
    uint64_t serial = 0;
    Mix_Chunk* chunk = nullptr;
    bool seen = false;
    bool streamed = false;
  };
  Mix_Chunk* Chunk(const std::string& file);
  int Start(Mix_Chunk* chunk, bool loop);
  // Starts a streamed clip on a channel; -1 when it cannot be streamed.
  int StartStream(const std::string& file, bool loop);
  void Release(Voice& voice);
  // Brings one source's channel in line with it (start, volume, pause).
  void Mirror(AudioSource& source);

  bool m_Open = false;
  bool m_AudioInit = false;
  int m_Channels = 0;
  std::map<uint64_t, Voice> m_Voices;    // by source instance id
  std::map<int, uint64_t> m_ChannelOwner;
  std::map<std::string, Mix_Chunk*> m_Chunks;  // kept until Close: a freed chunk must never be mixed
  std::vector<Uint8> m_Silence;                // what a streamed clip's channel plays under the stream
  Mix_Chunk* m_SilenceChunk = nullptr;
  int m_Frequency = 0;
  SDL_AudioFormat m_Format = 0;
  int m_DeviceChannels = 0;
};

}  // namespace wr
