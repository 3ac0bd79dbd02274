// Sound cues on scene objects: play on activation, delay, loop, removal, stop on deactivation.

#include "audio/sound_play_event.h"

#include "audio/sound_manager.h"
#include "platform/audio.h"
#include "platform/time.h"
#include "audio/test_clip.h"
#include "state/state_fixture.h"

namespace wr::test {
namespace {

// Checks cues that play a clip through the SoundManager when their object is activated. MakeCue
// sets up and activates a cue, simulated time passes, and Playing counts the pool players that
// sound its clip. Between them the tests cover the delay, looping, stopping on deactivation,
// removal of the object after the sound, and a manager that arrives late or not at all. A cue and
// the manager share the player in m_SoundPlayer, which the pool may give to another sound once
// ours has ended.
class SoundPlayEventTest : public StateFixture {
 protected:
  Ref<SoundManager> MakeManager() {
    Ref<SoundManager> manager = Make<SoundManager>("SoundManager");
    RunFrames(1);
    return manager;
  }
  // Activation is what starts a cue, so the fields are set while the object is still inactive; set
  // later, a delay or loop flag would miss the first play.
  Ref<SoundPlayEvent> MakeCue(const AudioClipRef& clip, float wait = 0, bool loop = false, bool destroy = false) {
    Ref<SoundPlayEvent> cue = MakeInactive<SoundPlayEvent>("Cue");
    cue->m_AudioClip = clip;
    cue->m_StartWaitTime = wait;
    cue->m_IsLoop = loop;
    cue->m_IsDestroy = destroy;
    cue->Owner().SetActive(true);
    return cue;
  }
  // Pool players currently playing `clip`.
  static int Playing(const SoundManager& manager, const AudioClipRef& clip) {
    int n = 0;
    // Each match adds 1, so a clip played twice by mistake shows up as 2. Clips are compared by
    // pointer: a test must keep the one it made, as a second Clip call with the same name would
    // not match.
    for (const auto& player : manager.m_SePlayerList) n += player->IsPlay() && player->Clip() == clip;
    return n;
  }
};

TEST_F(SoundPlayEventTest, PlaysWhenActivatedAndStopsAtOnceWhenDeactivated) {
  Ref<SoundManager> manager = MakeManager();
  AudioClipRef hum = Clip("se_hum", 5);
  Ref<SoundPlayEvent> cue = MakeCue(hum, 0, true);
  ASSERT_TRUE(cue->m_SoundPlayer);
  EXPECT_EQ(Playing(*manager, hum), 1);
  EXPECT_TRUE(cue->m_SoundPlayer->m_Source->loop);
  cue->Owner().SetActive(false);
  EXPECT_EQ(Playing(*manager, hum), 0) << "no fade on deactivation";
  cue->Owner().SetActive(true);
  EXPECT_EQ(Playing(*manager, hum), 1) << "every later activation plays at once";
}

TEST_F(SoundPlayEventTest, ADelayedCueWaitsAndStandsStillWhileTheGameIsPaused) {
  Ref<SoundManager> manager = MakeManager();
  AudioClipRef chime = Clip("se_chime", 1);
  Ref<SoundPlayEvent> cue = MakeCue(chime, 2.0f);
  RunSeconds(1);
  Time::SetTimeScale(0);  // the options menu is open
  RunSeconds(3);
  EXPECT_EQ(Playing(*manager, chime), 0);
  Time::SetTimeScale(1);
  // The 3 s pause does not count: 1 + 0.9 = 1.9 s of the 2 s delay have passed here, and 2.1 s
  // after the next step.
  RunSeconds(0.9f);
  EXPECT_EQ(Playing(*manager, chime), 0);
  RunSeconds(0.2f);
  EXPECT_EQ(Playing(*manager, chime), 1);
  EXPECT_FLOAT_EQ(cue->m_StartWaitTime, 0.0f);
}

TEST_F(SoundPlayEventTest, ADelayThatEndsExactlyOnZeroStillPlays) {
  // Binary-exact steps: 0.25 - 0.125 - 0.125 lands on 0, not below it.
  m_Engine.reset();
  // The old engine is released first, because assigning directly would build the new one while the
  // old one still lived. With steps of 0.125 s, a delay tested with "below zero" would play a
  // frame late.
  m_Engine = std::make_unique<Engine>(std::make_unique<HeadlessBackend>(0.125f));
  Ref<SoundManager> manager = MakeManager();
  AudioClipRef chime = Clip("se_chime", 1);
  Ref<SoundPlayEvent> cue = MakeCue(chime, 0.25f);
  RunFrames(1);
  EXPECT_EQ(Playing(*manager, chime), 0);
  RunFrames(1);
  EXPECT_EQ(Playing(*manager, chime), 1);
}

TEST_F(SoundPlayEventTest, ADestroyingCueRemovesItsObjectTheFrameAfterTheSoundEndsButALoopNever) {
  Ref<SoundManager> manager = MakeManager();
  Ref<SoundPlayEvent> once = MakeCue(Clip("se_pop", 0.5f), 0, false, true);
  Ref<SoundPlayEvent> loop = MakeCue(Clip("se_loop", 0.5f), 0, true, true);
  Ref<GameObject> onceObject = once->gameObject();
  Ref<GameObject> loopObject = loop->gameObject();
  // The 0.5 s sound is checked at 0.45 s and again at 0.55 s. The looping cue also asks for
  // removal, but its sound never ends.
  RunSeconds(0.45f);
  EXPECT_TRUE(onceObject);
  RunSeconds(0.1f);
  EXPECT_FALSE(onceObject);
  RunSeconds(3);
  EXPECT_TRUE(loopObject);
}

TEST_F(SoundPlayEventTest, APlayerTakenByAnotherSoundAfterOursEndedDoesNotKeepTheObject) {
  Ref<SoundManager> manager = MakeManager();
  Ref<SoundPlayEvent> cue = MakeCue(Clip("se_pop", 0.2f), 0, false, true);
  Ref<GameObject> cueObject = cue->gameObject();
  std::shared_ptr<SoundPlayer> player = cue->m_SoundPlayer;
  ASSERT_TRUE(player);
  // Stops at the first frame in which the player is silent, before the cue has had another frame
  // to notice; the limit of 60 keeps a fault from hanging the test. The same player then sounds
  // another clip, so the cue cannot rely on IsPlay alone to tell whether its own sound goes on.
  for (int i = 0; i < 60 && player->IsPlay(); ++i) RunFrames(1);
  ASSERT_FALSE(player->IsPlay());
  ASSERT_EQ(manager->PlaySE(Clip("se_long", 10), 0), player) << "the freed player is taken first";
  RunFrames(1);
  EXPECT_FALSE(cueObject);
}

TEST_F(SoundPlayEventTest, ACueWithoutAPoolPlayerStaysSilentAndIsNotRemoved) {
  Ref<SoundManager> manager = MakeManager();
  manager->MAX_SE = 1;
  ASSERT_TRUE(manager->PlaySE(Clip("se_long", 10), 0));
  LogCapture log;
  Ref<SoundPlayEvent> cue = MakeCue(Clip("se_pop", 0.1f), 0, false, true);
  EXPECT_FALSE(cue->m_SoundPlayer);
  EXPECT_EQ(log.Count("SE AudioSource is full"), 1);
  // Ten times the clip's length. The cue asks for removal, but that follows a sound that has
  // played, and this one never got a player.
  RunSeconds(1);
  EXPECT_TRUE(cue);
}

TEST_F(SoundPlayEventTest, ACueActivatedBeforeTheManagerExistsPlaysOnceBeforeItsFirstFrame) {
  AudioClipRef hum = Clip("se_hum", 5);
  Ref<SoundPlayEvent> cue = MakeCue(hum);
  EXPECT_TRUE(cue->m_IsNotFindSoundManager);
  Ref<SoundManager> manager = Make<SoundManager>("SoundManager");
  RunFrames(1);
  EXPECT_FALSE(cue->m_IsNotFindSoundManager);
  EXPECT_EQ(Playing(*manager, hum), 1);
  // The late start must clear its flag, or further frames would play the clip again and the count
  // would rise to 2.
  RunFrames(10);
  EXPECT_EQ(Playing(*manager, hum), 1);
}

TEST_F(SoundPlayEventTest, ADelayedCueWhoseManagerCameLateStillWaitsAndPlaysOnce) {
  AudioClipRef chime = Clip("se_chime", 5);
  Ref<SoundPlayEvent> cue = MakeCue(chime, 1.0f);
  Ref<SoundManager> manager = Make<SoundManager>("SoundManager");
  RunFrames(1);
  EXPECT_EQ(Playing(*manager, chime), 0) << "the delay is not skipped";
  RunSeconds(1.1f);
  EXPECT_EQ(Playing(*manager, chime), 1);
  EXPECT_EQ(manager->m_SePlayerList.size(), 1u) << "played once, not twice";
}

TEST_F(SoundPlayEventTest, WithoutAClipOrAManagerTheCueIsSilent) {
  Ref<SoundPlayEvent> noManager = MakeCue(Clip("se_pop", 1));
  RunFrames(2);
  EXPECT_FALSE(noManager->m_SoundPlayer);
  Ref<SoundManager> manager = MakeManager();
  Ref<SoundPlayEvent> noClip = MakeCue(nullptr);
  RunFrames(2);
  EXPECT_FALSE(noClip->m_SoundPlayer);
  // The first cue is still active and has a clip, yet it stays silent now that a manager exists:
  // its frames ran without one and it does not try again.
  EXPECT_TRUE(manager->m_SePlayerList.empty());
  noClip->Owner().SetActive(false);  // nothing to stop, nothing fails
}

}  // namespace
}  // namespace wr::test
