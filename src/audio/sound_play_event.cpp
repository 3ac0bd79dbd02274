#include "audio/sound_play_event.h"
#include "solver/solve_rule.h"

#include "audio/sound_manager.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/reflection.h"
#include "platform/time.h"
#include "platform/world.h"

namespace wr {

void SoundPlayEvent::PlaySE() {
  if (m_AudioClip) {
    if (Ref<SoundManager> manager = SoundManager::Instance()) {
      m_SoundPlayer = manager->PlaySE(m_AudioClip, m_IsLoop, m_FadeInTime);
      m_PlaySerial = m_SoundPlayer && m_SoundPlayer->m_Source ? m_SoundPlayer->m_Source->playSerial() : 0;
    }
  }
  m_IsNotFindSoundManager = false;
}

bool SoundPlayEvent::OurSoundIsPlaying() const {
  return m_SoundPlayer && m_SoundPlayer->IsPlay() && m_SoundPlayer->m_Source->playSerial() == m_PlaySerial;
}

void SoundPlayEvent::OnEnable() {
  if (m_AudioClip && SoundManager::Instance()) {
    if (m_StartWaitTime <= 0) PlaySE();
  } else {
    m_IsNotFindSoundManager = true;
  }
}

void SoundPlayEvent::Start() {
  if (!m_IsNotFindSoundManager) return;
  if (m_StartWaitTime > 0) {
    // The delay has not run yet; it plays the cue when it expires.
    m_IsNotFindSoundManager = false;
    return;
  }
  PlaySE();
}

void SoundPlayEvent::Update() {
  if (m_IsDestroy && m_SoundPlayer && !OurSoundIsPlaying()) {
    Destroy(gameObject());
    m_SoundPlayer.reset();
  }
  if (m_StartWaitTime > 0) {
    m_StartWaitTime -= Time::deltaTime();
    // A delay that lands exactly on 0 plays too.
    if (m_StartWaitTime <= 0) {
      m_StartWaitTime = 0;
      PlaySE();
    }
  }
}

void SoundPlayEvent::OnDisable() {
  if (!m_AudioClip) return;
  if (Ref<SoundManager> manager = SoundManager::Instance()) manager->StopSE(m_AudioClip->name);
}

// Stage solver: Sound only.
WR_SOLVE_INERT(SoundPlayEvent);

WR_REGISTER_COMPONENT(SoundPlayEvent) {
  t.Base<Component>();
  t.Field("m_AudioClip", &SoundPlayEvent::m_AudioClip);
  t.Field("m_IsLoop", &SoundPlayEvent::m_IsLoop);
  t.Field("m_FadeInTime", &SoundPlayEvent::m_FadeInTime);
  t.Field("m_StartWaitTime", &SoundPlayEvent::m_StartWaitTime);
  t.Field("m_IsDestroy", &SoundPlayEvent::m_IsDestroy);
  t.Op("PlaySE", &SoundPlayEvent::PlaySE);
}

}  // namespace wr
