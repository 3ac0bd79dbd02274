/*
 * Plays clips on one audio source and fades its volume by a countdown. Play and Stop store the
 * fade's length and start volume; Update then derives the volume from the time left. A fade
 * overwrites m_Volume as it runs, so its start volume is put back when it ends.
 */
#include "audio/sound_player.h"

#include "platform/audio.h"

namespace wr {

void SoundPlayer::Initialize(const Ref<AudioSource>& source) {
  m_Source = source;
  m_Volume = 1;
}

void SoundPlayer::SetVolume(float volume) {
  if (m_Source) m_Source->volume = volume;
  m_Volume = volume;
}

void SoundPlayer::CancelFade() {
  if (m_NowTime <= 0) return;
  m_NowTime = 0;
  m_Volume = m_FadeStartVol;
}

void SoundPlayer::Play(const AudioClipRef& clip, bool bLoop, float fadeinTime) {
  // Comes before m_Volume is read below: a half-faded value would otherwise become the new sound's
  // full volume.
  CancelFade();
  if (!m_Source) return;
  m_Source->Stop();
  m_Source->clip = clip;
  m_Source->loop = bLoop;
  if (fadeinTime > 0) {
    m_FadeTime = m_NowTime = fadeinTime;
    m_FadeStartVol = m_Volume;
    SetVolume(0);
    m_isFadein = true;
  } else {
    m_Source->volume = m_Volume;
  }
  m_Source->Play();
}

void SoundPlayer::Stop(float fadeoutTime) {
  if (fadeoutTime > 0) {
    m_FadeTime = m_NowTime = fadeoutTime;
    m_isFadein = false;
    m_FadeStartVol = m_Volume;
    return;
  }
  if (!m_Source) return;
  m_Source->Stop();
  m_Source->clip = nullptr;
}

bool SoundPlayer::IsPlay() const { return m_Source && m_Source->isPlaying(); }

void SoundPlayer::Pause() {
  if (m_Source) m_Source->Pause();
}

void SoundPlayer::Resume() {
  if (m_Source) m_Source->UnPause();
}

AudioClipRef SoundPlayer::Clip() const { return m_Source ? m_Source->clip : nullptr; }

void SoundPlayer::Update(float deltaTime) {
  if (m_NowTime <= 0) return;
  m_NowTime -= deltaTime;
  if (m_isFadein) {
    if (m_NowTime < 0) {
      m_NowTime = 0;
      m_Volume = m_FadeStartVol;
    }
    // With start volume 0.8, length 2 and 0.5 left, this gives 0.8 - 0.8 * 0.5 / 2 = 0.6.
    SetVolume(m_FadeTime > 0 ? m_FadeStartVol - m_FadeStartVol * m_NowTime / m_FadeTime : m_FadeStartVol);
    return;
  }
  if (m_NowTime >= 0) {
    SetVolume(m_FadeTime > 0 ? m_FadeStartVol * m_NowTime / m_FadeTime : 0.0f);
    return;
  }
  m_NowTime = 0;
  // Only the field is restored; raising the source's volume here would make the sound jump up just
  // before it stops.
  m_Volume = m_FadeStartVol;
  Stop(0);
}

}  // namespace wr
