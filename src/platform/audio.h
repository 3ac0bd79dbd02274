#pragma once
// The audio model. Sources keep their own clock (unscaled time: the sound goes on while the game
// is paused): a non-looping source stops by itself at its clip's length. A desktop backend mirrors
// AudioSource::All() each frame (playSerial changes on every Play) and mixes the real sound.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/assets.h"
#include "platform/component.h"

namespace wr {

class AudioSource : public Component {
 public:
  AudioClipRef clip;
  bool loop = false;
  float volume = 1;  // 0..1
  bool playOnAwake = false;
  bool mute = false;

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const { return m_Playing && !m_Paused; }
  bool isPaused() const { return m_Playing && m_Paused; }
  float time() const { return m_Time; }  // seconds into the clip
  void SetTime(float seconds);
  // Changes each time Play starts the clip from the beginning.
  uint64_t playSerial() const { return m_PlaySerial; }
  // volume x the listener's volume (0 when muted).
  float EffectiveVolume() const;

  // Advances the clock of a playing source by dt seconds.
  void AdvanceClock(float dt);

  // Every live source (active or not), for backends.
  static std::vector<Ref<AudioSource>> All();
  // The same sources, visited without making a list (backends call this every frame).
  static void ForEach(const std::function<void(AudioSource&)>& fn);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool m_Playing = false;
  bool m_Paused = false;
  float m_Time = 0;
  uint64_t m_PlaySerial = 0;
  bool m_AwakePlayed = false;
};

class AudioListener : public Component {
 public:
  // The global output volume, 0..1.
  static float volume() { return s_Volume; }
  static void SetVolume(float v);
  static bool pause() { return s_Pause; }
  static void SetPause(bool p) { s_Pause = p; }

 private:
  static inline float s_Volume = 1;
  static inline bool s_Pause = false;
};

}  // namespace wr
