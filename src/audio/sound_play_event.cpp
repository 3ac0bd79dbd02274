/*
 * Plays one clip through SoundManager when its object is enabled, at once or after a delay counted
 * down in Update. If OnEnable finds no manager, Start tries again. The player comes from a shared
 * pool, so the cue also keeps the play serial to tell its own sound from a later one. A cue with
 * m_IsDestroy set removes its object once that sound has ended.
 */
#include "audio/sound_play_event.h"
#include "solver/solve_rule.h"

#include <algorithm>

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
  // The pool may have lent the same player to another sound since; a changed serial then means
  // ours is over.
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
    // Dropping the player keeps the next Update from destroying the object twice.
    m_SoundPlayer.reset();
  }
  if (m_StartWaitTime > 0) {
    m_StartWaitTime -= Time::deltaTime();
    // A delay that lands exactly on 0 plays too.
    if (m_StartWaitTime <= 0) {
      // The spent delay stays at 0: Update stops counting, and a later enable plays at once. With
      // 0.05 left and steps of 0.02, the third step reaches -0.01 and plays.
      m_StartWaitTime = 0;
      PlaySE();
    }
  }
}

void SoundPlayEvent::OnDisable() {
  if (!m_AudioClip) return;
  // Stops by clip name, so other players sounding the same clip stop too.
  if (Ref<SoundManager> manager = SoundManager::Instance()) manager->StopSE(m_AudioClip->name);
}

// A sound only, except that a cue marked to go removes its object once its sound has played.
WR_SOLVE_RULE(SoundPlayEvent, c, b) {
  if (!c.m_IsDestroy || !c.m_AudioClip || c.m_IsLoop) return;
  const solve::ObjId self = b.Self(c);
  // A delay of 0.5 and a clip of 2 seconds give 2.7; a negative delay counts as 0. The solver
  // removes the object on enable and logs this time to settle.
  const float played = std::max(c.m_StartWaitTime, 0.0f) + c.m_AudioClip->length + 0.2f;
  b.AddOnEnable(c, self, [self, played](solve::State& s) {
    s.Destroy(self);
    s.Log().Settle(played);
  });
}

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
