#pragma once
// SoundPlayEvent: plays one effect when its object becomes active (optionally after a delay,
// looping, fading in) and stops it when the object goes away. Placed and configured by scenes.

#include <cstdint>
#include <memory>

#include "audio/sound_player.h"
#include "platform/assets.h"
#include "platform/component.h"

namespace wr {

class SoundPlayEvent : public Component {
 public:
  AudioClipRef m_AudioClip;
  bool m_IsLoop = false;
  float m_FadeInTime = 0;
  float m_StartWaitTime = 0;
  bool m_IsDestroy = false;
  bool m_IsNotFindSoundManager = false;
  std::shared_ptr<SoundPlayer> m_SoundPlayer;

  void PlaySE();

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  // Our play on m_SoundPlayer's source; a pool player can be taken by another sound as soon as
  // ours has ended, and that sound must not keep this object alive.
  uint64_t m_PlaySerial = 0;
  bool OurSoundIsPlaying() const;
};

}  // namespace wr
