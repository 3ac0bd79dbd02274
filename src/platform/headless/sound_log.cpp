/*
 * Finds sound starts by polling: once a frame it compares each audio source's play serial with the
 * one last seen and records a SoundStart when they differ. The log and the seen serials live in
 * one static state and are dropped together.
 */
#include "platform/headless/sound_log.h"

#include <map>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/time.h"
#include "platform/world.h"

namespace wr {

namespace {
struct LogState {
  std::vector<SoundStart> started;
  std::map<uint64_t, uint64_t> seenSerial;  // source instance id -> last play serial
  long lastFrame = -1;
};
LogState& S() {
  static LogState s;
  return s;
}
}  // namespace

const std::vector<SoundStart>& SoundLog::Started() { return S().started; }

int SoundLog::Count(const std::string& clipName) {
  int n = 0;
  for (const SoundStart& s : S().started) n += s.clip == clipName ? 1 : 0;
  return n;
}

void SoundLog::Clear() { S() = LogState{}; }

// Meant for one call per frame: an equal frame count also starts a new log.
void SoundLog::Observe() {
  LogState& s = S();
  // A new run (the frame count went back) starts a new log.
  if (Time::frameCount() <= s.lastFrame) s = LogState{};
  s.lastFrame = Time::frameCount();
  AudioSource::ForEach([&](AudioSource& found) {
    AudioSource* source = &found;
    // A source met for the first time gets 0 here, so one whose serial is still 0 is not logged.
    uint64_t& seen = s.seenSerial[source->InstanceId()];
    if (source->playSerial() == seen) return;
    seen = source->playSerial();
    SoundStart start;
    start.clip = source->clip ? source->clip->name : std::string();
    GameObject* owner = source->gameObject().Get();
    start.source = owner ? World::PathOf(*owner) : std::string();
    start.frame = Time::frameCount();
    start.loop = source->loop;
    start.volume = source->EffectiveVolume();
    s.started.push_back(start);
  });
}

WR_ENGINE_SYSTEM(FramePhase::Audio, "sound log", [] { SoundLog::Observe(); });

}  // namespace wr
