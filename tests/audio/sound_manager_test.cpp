// The sound manager: registration, the effect pool, music channels, fades and volumes.

#include "audio/sound_manager.h"

#include "platform/audio.h"
#include "platform/time.h"
#include "audio/test_clip.h"
#include "state/state_fixture.h"

namespace wr::test {
namespace {

// Drives a SoundManager through simulated frames and checks what reaches its audio sources. The
// fixture makes four clips in code, and MakeManager activates a manager that knows two effects and
// one piece of music. A test then plays, stops or fades sounds and lets time pass with RunFrames
// or RunSeconds. Effects share a pool that grows as they are played, while music and ambience have
// a fixed channel apiece. Two volumes are kept apart: the one on the source, which is heard, and
// m_Volume, which a player remembers across fades.
class SoundManagerTest : public StateFixture {
 protected:
  void SetUp() override {
    StateFixture::SetUp();
    m_Item = Clip("se_item_get", 0.5f);
    m_Tap = Clip("se_tap", 0.2f);
    m_Home = Clip("bgm_home", 30);
    m_Rain = Clip("amb_rain", 10);
  }
  // The object stays inactive until its lists and default volume are set, because activation is
  // what registers the clips. Filling the lists afterwards would leave the name tables empty.
  Ref<SoundManager> MakeManager(const std::string& name = "SoundManager") {
    Ref<SoundManager> manager = MakeInactive<SoundManager>(name);
    manager->m_SEList = {m_Item, m_Tap};
    manager->m_BGMList = {m_Home};
    manager->m_DefaultVolume = 0.9f;
    manager->Owner().SetActive(true);
    return manager;
  }
  // Reads the level on the source, which fades and volume setters move, and not the remembered
  // m_Volume.
  static float SourceVolume(const std::shared_ptr<SoundPlayer>& player) { return player->m_Source->volume; }

  // m_Item must stay first in m_SEList, since the item pick-up effect is taken from index 0.
  // m_Rain is left out of both lists so that playing it by reference has to register it.
  AudioClipRef m_Item, m_Tap, m_Home, m_Rain;
};

TEST_F(SoundManagerTest, CreationRegistersTheListsAddsAListenerAndSetsTheOutputVolume) {
  Ref<SoundManager> manager = MakeManager();
  // No frame has run yet, so whatever is checked from here on was done during activation itself.
  EXPECT_EQ(manager->Owner().SceneHandle(), World::kPersistentScene);
  EXPECT_EQ(manager->m_SeDict.size(), 2u);
  EXPECT_EQ(manager->m_BgmDict.count("bgm_home"), 1u);
  EXPECT_TRUE(manager->GetComponent<AudioListener>());
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.9f);
  EXPECT_FLOAT_EQ(manager->GetBGMVolume(), 1.0f);
  EXPECT_FLOAT_EQ(manager->GetSEVolume(), 1.0f);
  // The pool starts empty; effect sources are added when sounds are played, which is why just the
  // two music sources exist below.
  EXPECT_TRUE(manager->m_SePlayerList.empty());
  EXPECT_EQ(manager->Owner().GetComponents<AudioSource>().size(), 2u) << "one source per music channel";
}

TEST_F(SoundManagerTest, AnEnabledListenerInTheSceneIsEnoughButADisabledOneIsNot) {
  Ref<AudioListener> listener = Make<AudioListener>("Main Camera");
  EXPECT_FALSE(MakeManager()->GetComponent<AudioListener>());
  // Without a restart the first manager would still be the instance, and the next one would remove
  // itself.
  Restart();
  Ref<AudioListener> disabled = Make<AudioListener>("Main Camera");
  disabled->SetEnabled(false);
  EXPECT_TRUE(MakeManager()->GetComponent<AudioListener>());
}

TEST_F(SoundManagerTest, ASecondManagerRemovesItsObjectAndTheFirstStays) {
  Ref<SoundManager> first = MakeManager("First");
  Ref<SoundManager> second = MakeManager("Second");
  // The object is held through its own Ref, which turns false once the object is gone. The removal
  // is checked after a frame, not straight after activation.
  Ref<GameObject> secondObject = second->gameObject();
  RunFrames(1);
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(SoundManager::Instance(), first);
}

TEST_F(SoundManagerTest, TheSavedVolumesApplyBeforeTheFirstFrame) {
  // The saved values are written before MakeCommon, so they are in place whenever the start-up
  // code reads them. One frame later they have replaced the 1.0 a fresh manager reports.
  Prefs::SetFloat("BGMVol", 0.3f);
  Prefs::SetFloat("SEVol", 0.6f);
  MakeCommon();
  Ref<SoundManager> manager = MakeManager();
  RunFrames(1);
  EXPECT_FLOAT_EQ(manager->GetBGMVolume(), 0.3f);
  EXPECT_FLOAT_EQ(manager->GetSEVolume(), 0.6f);
  EXPECT_FLOAT_EQ(manager->m_BgmPlayer->m_Source->volume, 0.3f);
}

TEST_F(SoundManagerTest, TheFirstClipOfANameWinsAndIsPlayedForEither) {
  Ref<SoundManager> manager = MakeManager();
  // Same name as m_Tap but another clip object, 3 s long instead of 0.2 s. The player ends up with
  // m_Tap, so the clip passed in serves as a name to look up.
  AudioClipRef other = Clip("se_tap", 3);
  auto player = manager->PlaySE(other, 0);
  ASSERT_TRUE(player);
  EXPECT_EQ(player->Clip(), m_Tap);
}

TEST_F(SoundManagerTest, TheEleventhEffectIsDroppedWithALogLineAndAFreedPlayerIsReused) {
  Ref<SoundManager> manager = MakeManager();
  AudioClipRef longClip = Clip("se_long", 5);
  // Nine long effects and one short one fill the default pool of ten. The long ones last 5 s, so
  // after the 0.3 s below the 0.2 s tap is the one player that is free.
  for (int i = 0; i < 9; ++i) ASSERT_TRUE(manager->PlaySE(longClip, 0));
  auto shortOne = manager->PlaySE(m_Tap, 0);
  ASSERT_TRUE(shortOne);
  LogCapture log;
  EXPECT_FALSE(manager->PlaySE(longClip, 0));
  EXPECT_EQ(log.Count("SE AudioSource is full"), 1);
  EXPECT_EQ(manager->m_SePlayerList.size(), 10u);
  RunSeconds(0.3f);  // the short effect has ended
  EXPECT_FALSE(shortOne->IsPlay());
  auto reused = manager->PlaySE(longClip, 0);
  EXPECT_EQ(reused, shortOne);
  EXPECT_EQ(manager->m_SePlayerList.size(), 10u);
  // Two music sources plus ten effect sources make twelve; reusing the freed player must not add a
  // thirteenth.
  EXPECT_EQ(manager->Owner().GetComponents<AudioSource>().size(), 12u) << "never more than MAX_SE effect sources";
}

TEST_F(SoundManagerTest, AnAuthoredPoolSizeIsHonoured) {
  Ref<SoundManager> manager = MakeManager();
  // The limit is changed after activation and still holds, so it has to be read when an effect is
  // played, not when the manager starts.
  manager->MAX_SE = 2;
  EXPECT_TRUE(manager->PlaySE(m_Item, 0));
  EXPECT_TRUE(manager->PlaySE(m_Item, 0));
  EXPECT_FALSE(manager->PlaySE(m_Item, 0));
}

TEST_F(SoundManagerTest, AnUnregisteredNameIsAnInvalidArgumentNamingTheSound) {
  Ref<SoundManager> manager = MakeManager();
  try {
    manager->PlaySE("se_nowhere", 0);
    FAIL() << "expected an error";
  } catch (const SoundNotFoundError& e) {
    EXPECT_STREQ(e.what(), "se_nowhere not found");
    EXPECT_EQ(e.paramName(), "seName");
  }
  try {
    // Caught by its base class this time, so callers that know just std::invalid_argument can
    // handle it too. The reference dynamic_cast below throws if the object is of another type.
    manager->PlayBGM2("bgm_nowhere", 0, true);
    FAIL() << "expected an error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "bgm_nowhere not found");
    EXPECT_EQ(dynamic_cast<const SoundNotFoundError&>(e).paramName(), "bgmName");
  }
  EXPECT_THROW(manager->PlayBGM("se_tap", 0, true), SoundNotFoundError) << "effects and music are separate tables";
  EXPECT_NO_THROW(manager->PlayBGM2(m_Rain, 0, true)) << "by reference registers first";
}

TEST_F(SoundManagerTest, EmptyClipsPlayNothing) {
  Ref<SoundManager> manager = MakeManager();
  EXPECT_FALSE(manager->PlaySE(AudioClipRef(), 0));
  EXPECT_FALSE(manager->PlaySE(AudioClipRef(), true, 0));
  manager->PlayBGM(AudioClipRef(), 0, true);
  EXPECT_FALSE(manager->IsPlayBGM());
  // An empty clip has to be turned away before a player is taken, or the pool would have grown.
  EXPECT_TRUE(manager->m_SePlayerList.empty());
}

TEST_F(SoundManagerTest, ItemPickUpPlaysTheFirstEffectOfTheList) {
  Ref<SoundManager> manager = MakeManager();
  auto player = manager->PlaySE(SoundManager::eTYPE::GET_ITEM, 0);
  ASSERT_TRUE(player);
  EXPECT_EQ(player->Clip(), m_Item);
  EXPECT_FALSE(player->m_Source->loop);
  // The pick-up effect is looked up in m_SEList at the time of the call. With the list emptied,
  // the earlier registration does not help: the result is an empty player and a log line, not an
  // exception.
  manager->m_SEList.clear();
  LogCapture log;
  EXPECT_FALSE(manager->PlaySE(SoundManager::eTYPE::GET_ITEM, 0));
  EXPECT_EQ(log.Count("no effect 0 in m_SEList"), 1);
}

TEST_F(SoundManagerTest, StopSEByNameStopsEveryPlayerOfThatClipOnly) {
  Ref<SoundManager> manager = MakeManager();
  AudioClipRef loop = Clip("se_loop", 1);
  // Both copies loop, so they cannot end by themselves and hide a stop that missed one of them.
  auto a = manager->PlaySE(loop, true, 0);
  auto b = manager->PlaySE(loop, true, 0);
  auto other = manager->PlaySE(m_Item, 0);
  manager->StopSE("se_loop");
  EXPECT_FALSE(a->IsPlay());
  EXPECT_FALSE(b->IsPlay());
  EXPECT_FALSE(a->Clip()) << "an immediate stop clears the clip";
  EXPECT_TRUE(other->IsPlay());
  // Stopping an unknown name does nothing, whereas playing one throws.
  manager->StopSE("se_never_registered");
  EXPECT_TRUE(manager->IsPlaySE());
  manager->StopSE();
  EXPECT_FALSE(manager->IsPlaySE());
}

TEST_F(SoundManagerTest, MusicAlreadyPlayingIsNotRestarted) {
  Ref<SoundManager> manager = MakeManager();
  manager->PlayBGM(m_Home, 0, true);
  RunSeconds(1);
  // No frame runs between these readings and the repeated calls, so position and serial must match
  // exactly. Both the reference and the name overload have to leave the running music alone.
  uint64_t serial = manager->m_BgmPlayer->m_Source->playSerial();
  float position = manager->m_BgmPlayer->m_Source->time();
  manager->PlayBGM(m_Home, 0, true);
  manager->PlayBGM("bgm_home", 0, true);
  EXPECT_EQ(manager->m_BgmPlayer->m_Source->playSerial(), serial);
  EXPECT_FLOAT_EQ(manager->m_BgmPlayer->m_Source->time(), position);
  EXPECT_TRUE(manager->IsPlayBGM());
}

TEST_F(SoundManagerTest, AOneShotMusicThatHasEndedPlaysAgainWhenAskedFor) {
  Ref<SoundManager> manager = MakeManager();
  AudioClipRef ending = Clip("bgm_ending", 0.5f);
  manager->PlayBGM(ending, 0, false);
  // The 0.5 s clip does not loop and has ended by now. The check for music already playing must
  // therefore look at whether it still sounds, not just at which clip was last asked for.
  RunSeconds(1);
  ASSERT_FALSE(manager->IsPlayBGM());
  manager->PlayBGM(ending, 0, false);
  EXPECT_TRUE(manager->IsPlayBGM());
}

TEST_F(SoundManagerTest, FadeOutSilencesStopsAndClearsThenTheNextPlayHasTheOldVolume) {
  Ref<SoundManager> manager = MakeManager();
  manager->SetBGMVolume(0.6f);
  manager->PlayBGM(m_Home, 0, true);
  manager->PlayBGM2(m_Rain, 0, true);
  RunFrames(2);
  manager->StopBGM(0.5f);
  // Half of the 0.5 s fade has passed, so the level is 0.6 * (1 - 0.25 / 0.5) = 0.3. The tolerance
  // covers the size of a frame step.
  RunSeconds(0.25f);
  EXPECT_TRUE(manager->IsPlayBGM()) << "the sound goes on during the fade";
  EXPECT_NEAR(manager->m_BgmPlayer->m_Source->volume, 0.3f, 0.03f);
  manager->PlayBGM(m_Home, 0, true);  // the same music while it fades: the fade-out completes
  // 0.25 s and 0.3 s together pass the end of the 0.5 s fade. By then the remembered volume must
  // still be 0.6, not the zero the fade reached, or the next play would be silent.
  RunSeconds(0.3f);
  for (const auto& channel : {manager->m_BgmPlayer, manager->m_BgmPlayer2}) {
    EXPECT_FALSE(channel->IsPlay());
    EXPECT_FALSE(channel->Clip());
    EXPECT_FLOAT_EQ(channel->m_Volume, 0.6f);
  }
  manager->PlayBGM(m_Home, 0, true);
  EXPECT_TRUE(manager->IsPlayBGM());
  EXPECT_FLOAT_EQ(manager->m_BgmPlayer->m_Source->volume, 0.6f);
}

TEST_F(SoundManagerTest, NewMusicStartedDuringAFadeOutIsNotCaughtByIt) {
  Ref<SoundManager> manager = MakeManager();
  manager->PlayBGM(m_Home, 0, true);
  manager->StopBGM(1.0f);
  RunSeconds(0.5f);
  // A different clip takes over the channel halfway through a 1 s fade. The second that follows
  // runs past the moment the old fade would have stopped it, and the level must be back at 1.0,
  // not at the half-faded 0.5.
  manager->PlayBGM(Clip("bgm_stage", 30), 0, true);
  RunSeconds(1);
  EXPECT_TRUE(manager->IsPlayBGM());
  EXPECT_FLOAT_EQ(manager->m_BgmPlayer->m_Source->volume, 1.0f);
}

TEST_F(SoundManagerTest, StopBGM2StopsOnlyTheAmbientChannel) {
  Ref<SoundManager> manager = MakeManager();
  manager->PlayBGM(m_Home, 0, true);
  manager->PlayBGM2(m_Rain, 0, true);
  manager->StopBGM2(0);
  EXPECT_TRUE(manager->IsPlayBGM());
  EXPECT_FALSE(manager->m_BgmPlayer2->IsPlay());
}

TEST_F(SoundManagerTest, AnEffectFadeInReachesTheEffectVolumeAndStaysThere) {
  Ref<SoundManager> manager = MakeManager();
  manager->SetSEVolume(0.8f);
  AudioClipRef hum = Clip("se_hum", 10);
  // The fade climbs to 0.8 over 2 s: 0 before the first frame, 0.8 * 1 / 2 = 0.4 after one second,
  // 0.8 after 2.1 s. The last wait shows that it does not climb further.
  auto player = manager->PlaySE(hum, true, 2.0f);
  ASSERT_TRUE(player);
  EXPECT_FLOAT_EQ(SourceVolume(player), 0.0f);
  RunSeconds(1);
  EXPECT_NEAR(SourceVolume(player), 0.4f, 0.02f);
  RunSeconds(1.1f);
  EXPECT_FLOAT_EQ(SourceVolume(player), 0.8f);
  RunSeconds(2);
  EXPECT_FLOAT_EQ(SourceVolume(player), 0.8f);
  EXPECT_FLOAT_EQ(player->m_Volume, 0.8f);
}

TEST_F(SoundManagerTest, MusicFadeInRisesToTheMusicVolume) {
  Ref<SoundManager> manager = MakeManager();
  manager->SetBGMVolume(0.5f);
  manager->PlayBGM(m_Home, 1.0f, true);
  // 0.05 is a tenth of the target 0.5, so a single frame must stay within the first 0.1 s of the
  // one-second fade.
  RunFrames(1);
  EXPECT_LT(manager->m_BgmPlayer->m_Source->volume, 0.05f) << "no burst at full volume first";
  RunSeconds(1.1f);
  EXPECT_FLOAT_EQ(manager->m_BgmPlayer->m_Source->volume, 0.5f);
}

TEST_F(SoundManagerTest, VolumeChangesReachPlayingSoundsAtOnce) {
  Ref<SoundManager> manager = MakeManager();
  manager->PlayBGM(m_Home, 0, true);
  manager->PlayBGM2(m_Rain, 0, true);
  auto a = manager->PlaySE(Clip("se_a", 5), 0);
  auto b = manager->PlaySE(Clip("se_b", 5), 0);
  // No frame is run after any of the setters in this test, so they have to write to the playing
  // sources directly and not wait for an update.
  manager->SetSEVolume(0.25f);
  EXPECT_FLOAT_EQ(SourceVolume(a), 0.25f);
  EXPECT_FLOAT_EQ(SourceVolume(b), 0.25f);
  EXPECT_FLOAT_EQ(a->m_Volume, 1.0f) << "the remembered volume stays";
  manager->SetBGMVolume(0.4f);
  EXPECT_FLOAT_EQ(manager->m_BgmPlayer->m_Source->volume, 0.4f);
  EXPECT_FLOAT_EQ(manager->m_BgmPlayer2->m_Source->volume, 0.4f);
  manager->SetMasterVolume(0.5f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.5f);
}

TEST_F(SoundManagerTest, APausedChannelCountsAsNotPlaying) {
  Ref<SoundManager> manager = MakeManager();
  manager->PlayBGM(m_Home, 0, true);
  // SoundTest pauses the music and SoundTest2 lets it go on. IsPlayBGM follows whether the channel
  // is sounding now, not whether music was once started.
  manager->SoundTest();
  EXPECT_FALSE(manager->IsPlayBGM());
  manager->SoundTest2();
  EXPECT_TRUE(manager->IsPlayBGM());
}

TEST_F(SoundManagerTest, FadesStandStillWhileTheTimeScaleIsZero) {
  Ref<SoundManager> manager = MakeManager();
  manager->PlayBGM(m_Home, 0, true);
  manager->StopBGM(1.0f);
  RunSeconds(0.5f);
  float volume = manager->m_BgmPlayer->m_Source->volume;
  Time::SetTimeScale(0);
  // Half a second of the fade was left, so two seconds would finish it if it ran on unscaled time.
  RunSeconds(2);
  EXPECT_FLOAT_EQ(manager->m_BgmPlayer->m_Source->volume, volume);
  EXPECT_TRUE(manager->IsPlayBGM());
  // The scale is set through a static call and not on an object of this test, so it is put back
  // before the test ends.
  Time::SetTimeScale(1);
}

}  // namespace
}  // namespace wr::test
