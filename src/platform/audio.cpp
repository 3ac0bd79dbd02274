/*
 * Keeps the playback state of sound sources as flags and a position; no samples are touched here.
 * Play, Stop and Pause set that state, and in the audio frame phase AdvanceAll moves the clock of
 * active, enabled sources unless the listener's global pause is set. AdvanceClock then wraps a
 * looping source or stops one that has run out.
 */
#include "platform/audio.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/reflection.h"
#include "platform/time.h"
#include "platform/world.h"

namespace wr {

void AudioSource::Play() {
  if (!clip) {
    // Nothing to play: a missing clip plays nothing.
    m_Playing = false;
    return;
  }
  m_Playing = true;
  m_Paused = false;
  m_Time = 0;
  // Restarting a source that is already playing leaves its flags unchanged, so the serial marks
  // the new start.
  ++m_PlaySerial;
}

void AudioSource::Stop() {
  m_Playing = false;
  m_Paused = false;
  m_Time = 0;
}

void AudioSource::Pause() {
  // m_Playing stays true, so UnPause resumes from the kept m_Time.
  if (m_Playing) m_Paused = true;
}

void AudioSource::UnPause() { m_Paused = false; }

void AudioSource::SetTime(float seconds) {
  float length = clip ? clip->length : 0;
  // NaN is replaced first because std::clamp would pass it through; without a clip the position is
  // held at 0.
  m_Time = std::clamp(std::isnan(seconds) ? 0.0f : seconds, 0.0f, length);
}

float AudioSource::EffectiveVolume() const {
  if (mute) return 0;
  return std::clamp(volume, 0.0f, 1.0f) * AudioListener::volume();
}

void AudioSource::AdvanceClock(float dt) {
  if (!m_Playing || m_Paused || dt <= 0) return;
  float length = clip ? clip->length : 0;
  m_Time += dt;
  if (m_Time < length) return;
  if (loop && length > 0) {
    // Keeps the overshoot: at 1.9 s of a 2 s clip, a 0.3 s step gives 2.2 and wraps to 0.2.
    m_Time = std::fmod(m_Time, length);
  } else {
    // The sound has ended.
    m_Playing = false;
    m_Time = 0;
  }
}

void AudioSource::Awake() {}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

std::vector<Ref<AudioSource>> AudioSource::All() {
  World* world = World::CurrentOrNull();
  if (!world) return {};
  return world->FindObjectsOfType<AudioSource>(true);
}

void AudioSource::ForEach(const std::function<void(AudioSource&)>& fn) {
  if (World* world = World::CurrentOrNull()) world->ForEachObjectOfType<AudioSource>(true, fn);
}

void AudioListener::SetVolume(float v) { s_Volume = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

namespace {
void AdvanceAll() {
  if (AudioListener::pause()) return;
  float dt = Time::unscaledDeltaTime();
  AudioSource::ForEach([dt](AudioSource& s) {
    if (s.IsActiveAndEnabled()) s.AdvanceClock(dt);
  });
}
}  // namespace

WR_ENGINE_SYSTEM(FramePhase::Audio, "audio clocks", [] { AdvanceAll(); });

WR_REGISTER_COMPONENT(AudioSource) {
  t.Field("clip", &AudioSource::clip);
  t.Field("loop", &AudioSource::loop);
  t.Field("volume", &AudioSource::volume);
  t.Field("playOnAwake", &AudioSource::playOnAwake);
  t.Field("mute", &AudioSource::mute);
  t.Op("Play", &AudioSource::Play);
  t.Op("Stop", &AudioSource::Stop);
  t.Op("Pause", &AudioSource::Pause);
  t.Op("UnPause", &AudioSource::UnPause);
}

WR_REGISTER_COMPONENT(AudioListener) {}

}  // namespace wr
