#pragma once
// Real sound for the audio model: each frame the mixer mirrors every AudioSource (play, stop,
// pause, loop, its effective volume, the listener's pause) onto an SDL_mixer channel. Effects are
// decoded whole once; music and other long Ogg clips are streamed while they play. Without a sound
// device the game runs silent: that is reported once as information, never as an error.

#include <SDL_audio.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <vector>

struct Mix_Chunk;

namespace wr {

class AudioSource;

class AudioMixer {
 public:
  // The sound device is opened on a thread of its own (sound servers can take a while to answer),
  // so a window can open meanwhile. Call after SDL's video and events are started.
  AudioMixer();
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // Waits until the device is open (or known to be missing).
  bool HasDevice();
  // Mirrors the sources of the current world onto the mixer's channels. Until the device is open
  // it does nothing; the sources that play then start when it is.
  void Update();
  void Close();
  // Sounds now audible (tests and diagnostics).
  int ActiveVoices();
  // Bytes of decoded sound held (effects decoded whole; streamed clips hold only a block).
  size_t DecodedBytes();
  // Sounds now streamed rather than decoded whole (tests and diagnostics).
  int StreamedVoices();

 private:
  struct Voice {
    int channel = -1;
    uint64_t serial = 0;
    Mix_Chunk* chunk = nullptr;
    bool seen = false;
    bool streamed = false;
  };
  // Runs on the opening thread: nothing else touches the mixer until it is joined.
  void OpenDevice();
  void WaitOpened();
  Mix_Chunk* Chunk(const std::string& file);
  int Start(Mix_Chunk* chunk, bool loop);
  // Starts a streamed clip on a channel; -1 when it cannot be streamed.
  int StartStream(const std::string& file, bool loop);
  void Release(Voice& voice);
  // Brings one source's channel in line with it (start, volume, pause).
  void Mirror(AudioSource& source);

  std::thread m_Opener;
  std::atomic<bool> m_OpenerDone{false};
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
