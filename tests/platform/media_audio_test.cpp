// Audio sources on the virtual clock: a clip ends at its length, loops wrap, pause holds time.

#include <gtest/gtest.h>

#include "platform/audio.h"
#include "support/engine_fixture.h"

namespace wr::test {
namespace {

// Plays sounds on simulated frames of 1/60 s and checks position, playing state, volume and the
// log of starts, with no audio file involved. Source builds a clip of a chosen length, so every
// expected position is plain arithmetic on frames. The listener's volume and pause are shared by
// all sources and outlive a test, so TearDown puts them back before the engine goes down.
class AudioTest : public EngineFixture {
 protected:
  Ref<AudioSource> Source(float length, bool loop = false) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "se_tap";
    clip->length = length;
    auto s = Make<AudioSource>("Speaker");
    s->clip = clip;
    s->loop = loop;
    return s;
  }
  void TearDown() override {
    AudioListener::SetVolume(1);
    AudioListener::SetPause(false);
    EngineFixture::TearDown();
  }
};

TEST_F(AudioTest, NonLoopingSourceStopsAtItsClipLength) {
  auto s = Source(0.5f);
  s->Play();
  uint64_t serial = s->playSerial();
  RunFrames(29);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 29.0f / 60.0f, 1e-4f);
  // Makes 31 frames, just past the 30 that fill 0.5 s. A finished source goes back to position 0.
  RunFrames(2);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0);
  s->Play();
  // Each Play raises the serial by one, which tells a replay from the sound that came before it.
  EXPECT_EQ(s->playSerial(), serial + 1);
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioTest, LoopWrapsAndPauseHoldsTheClock) {
  auto s = Source(0.5f, true);
  s->Play();
  RunFrames(45);
  EXPECT_TRUE(s->isPlaying());
  // 45 frames are 0.75 s, and one wrap of 0.5 s leaves 0.25 s.
  EXPECT_NEAR(s->time(), 0.25f, 1e-3f);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->isPaused());
  RunFrames(30);
  EXPECT_NEAR(s->time(), 0.25f, 1e-3f);
  s->UnPause();
  RunFrames(6);
  EXPECT_NEAR(s->time(), 0.35f, 1e-3f);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0);
}

TEST_F(AudioTest, GamePauseDoesNotStopSoundButListenerPauseDoes) {
  auto s = Source(1.0f);
  s->Play();
  Time::SetTimeScale(0);
  RunFrames(30);
  EXPECT_NEAR(s->time(), 0.5f, 1e-3f) << "sound runs on unscaled time";
  Time::SetTimeScale(1);
  AudioListener::SetPause(true);
  RunFrames(30);
  EXPECT_NEAR(s->time(), 0.5f, 1e-3f);
}

TEST_F(AudioTest, VolumesAndMissingClip) {
  auto s = Source(1.0f);
  s->volume = 0.5f;
  AudioListener::SetVolume(0.5f);
  EXPECT_FLOAT_EQ(s->EffectiveVolume(), 0.25f);
  AudioListener::SetVolume(3);
  // The listener's volume is capped at 1, so asking for 3 gives full volume.
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
  s->mute = true;
  EXPECT_FLOAT_EQ(s->EffectiveVolume(), 0);
  s->clip = nullptr;
  s->Play();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PlayOnAwakeAndDeactivationStops) {
  auto clip = std::make_shared<AudioClip>();
  clip->length = 2;
  auto s = MakeInactive<AudioSource>("Ambient");
  s->clip = clip;
  s->playOnAwake = true;
  s->gameObject()->SetActive(true);
  // Starts on activation itself, before any frame has run.
  EXPECT_TRUE(s->isPlaying());
  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  // A source on an inactive object is silent but stays in the list.
  EXPECT_EQ(AudioSource::All().size(), 1u);
}

}  // namespace
}  // namespace wr::test

#include "platform/headless/sound_log.h"

namespace wr::test {
namespace {

TEST_F(AudioTest, SoundLogRecordsEveryStartOnce) {
  // The log is shared between tests, so earlier starts must go before counting.
  SoundLog::Clear();
  auto s = Source(0.2f);
  s->Play();
  RunFrames(1);
  s->Play();  // started again, then stopped in the same frame: still heard
  s->Stop();
  RunFrames(3);
  ASSERT_EQ(SoundLog::Count("se_tap"), 2);
  EXPECT_EQ(SoundLog::Started()[0].source, "/Speaker");
  EXPECT_EQ(SoundLog::Started()[1].frame, SoundLog::Started()[0].frame + 1);
}

}  // namespace
}  // namespace wr::test
