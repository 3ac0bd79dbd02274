#pragma once
// SoundPlayer: one engine audio source with a remembered volume and a linear fade. A plain object
// owned by the sound manager (shared, so a cue that keeps one never dangles).

#include "platform/assets.h"
#include "platform/object.h"

namespace wr {

class AudioSource;

class SoundPlayer {
 public:
  Ref<AudioSource> m_Source;
  float m_Volume = 1;  // restored after a fade-out, for the next play
  float m_FadeTime = 0;
  float m_NowTime = 0;  // time left in the fade; 0 or less: no fade
  float m_FadeStartVol = 0;
  bool m_isFadein = false;

  void Initialize(const Ref<AudioSource>& source);
  void SetVolume(float volume);
  void Play(const AudioClipRef& clip, bool bLoop, float fadeinTime);
  // With a fade-out the sound keeps playing until the fade ends; otherwise it stops now and the
  // source forgets its clip.
  void Stop(float fadeoutTime);
  bool IsPlay() const;  // a paused source is not playing
  void Pause();
  void Resume();
  // Advances the fade by `deltaTime` seconds.
  void Update(float deltaTime);
  // Ends a running fade at once and restores the remembered volume it started from (or rose to),
  // so a new sound is never caught by an old fade.
  void CancelFade();
  // The source's current clip, or none.
  AudioClipRef Clip() const;
};

}  // namespace wr
