// Saved progress on the preferences store: defaults, clears, the item marker, flags, restarts.

#include "platform/log.h"
#include "platform/prefs.h"
#include "state/common_data.h"
#include "state/state_fixture.h"

namespace wr::test {
namespace {

using Door = CommonData::eWINDOW_STATE_LIST;

// Runs saved progress through the preferences store and back. A test seeds keys before Launch,
// because the state object reads them while it starts, then changes progress through the clear
// methods and checks both the object and the stored keys. Restart drops the engine and reopens the
// same data directory, so whatever a second Launch sees must have come from the store. Stored
// doors are 0 for CLOSE, 1 for OPEN and 2 for CLEAR.
class SavedProgressTest : public StateFixture {
 protected:
  Ref<CommonData> Launch() {
    Ref<CommonData> common = MakeCommon();
    RunFrames(1);
    return common;
  }
  // Stages are numbered from 1 but the vector from 0, so the first element is stage 1.
  static std::vector<Door> Doors(const CommonData& c) {
    std::vector<Door> doors;
    for (int n = 1; n <= 6; ++n) doors.push_back(c.GetWindowState(n));
    return doors;
  }
  // The keys a Save must write. The tutorial key is left out on purpose, because SaveTutorialEnd
  // alone writes it.
  static const std::vector<std::string>& AllSavedKeys() {
    static const std::vector<std::string> keys = {"Stage01", "Stage02", "Stage03", "Stage04", "Stage05", "Stage06",
                                                  "Omake01", "Omake02", "Omake03", "Omake04", "Omake05", "Omake06",
                                                  "Ending",  "BGMVol",  "SEVol",   "UpdateInfo"};
    return keys;
  }
};

TEST_F(SavedProgressTest, FreshInstallStartsWithStageOneOpenAndTheDefaultVolumes) {
  Ref<CommonData> c = Launch();
  EXPECT_EQ(Doors(*c), (std::vector<Door>{Door::OPEN, Door::CLOSE, Door::CLOSE, Door::CLOSE, Door::CLOSE, Door::CLOSE}));
  for (int n = 1; n <= 6; ++n) EXPECT_FALSE(c->IsOmakeStageClear(n));
  EXPECT_FALSE(c->IsEndingFlag());
  EXPECT_FALSE(c->m_IsTutorialEnd);
  EXPECT_FALSE(c->m_IsUpdate);
  EXPECT_FLOAT_EQ(c->m_BGMVol, 0.7f);
  EXPECT_FLOAT_EQ(c->m_SEVol, 0.8f);
  EXPECT_FALSE(c->IsAllClear());
  EXPECT_FALSE(c->IsOmakeAllClear());
  EXPECT_FALSE(Prefs::HasKey("Stage01")) << "loading writes nothing";
}

TEST_F(SavedProgressTest, FirstClearSetsTheMarkerOpensTheNextDoorAndWritesEveryKey) {
  Prefs::SetInt("Stage02", 2);
  Prefs::SetInt("Stage03", 1);
  Ref<CommonData> c = Launch();
  c->ClearStage(3);
  // The item marker is the stage number less one, so a first clear of stage 3 gives 2.
  EXPECT_EQ(c->m_GetItemNo, 2);
  EXPECT_EQ(c->GetWindowState(3), Door::CLEAR);
  EXPECT_EQ(c->GetWindowState(4), Door::OPEN);
  EXPECT_EQ(c->GetWindowState(5), Door::CLOSE);
  for (const std::string& key : AllSavedKeys()) EXPECT_TRUE(Prefs::HasKey(key)) << key;
  EXPECT_FALSE(Prefs::HasKey("Tutorial")) << "Save never writes the tutorial flag";
  // The fallback of -9 matches no door state, so a missing key fails the check instead of looking
  // like a stored value.
  EXPECT_EQ(Prefs::GetInt("Stage03", -9), 2);
  EXPECT_EQ(Prefs::GetInt("Stage04", -9), 1);

  // Clearing it again: the marker is cleared, the doors stay, the keys are written again.
  Prefs::DeleteKey("Stage04");
  c->ClearStage(3);
  EXPECT_EQ(c->m_GetItemNo, -1);
  EXPECT_EQ(Doors(*c), (std::vector<Door>{Door::OPEN, Door::CLEAR, Door::CLEAR, Door::OPEN, Door::CLOSE, Door::CLOSE}));
  EXPECT_EQ(Prefs::GetInt("Stage04", -9), 1);
}

TEST_F(SavedProgressTest, ClearingAStageNeverClosesOrReopensTheNextDoor) {
  Prefs::SetInt("Stage01", 1);
  // Stage 2 is already cleared while stage 1 is only open, so clearing stage 1 must not turn the
  // next door from CLEAR back to OPEN.
  Prefs::SetInt("Stage02", 2);
  Ref<CommonData> c = Launch();
  c->ClearStage(1);
  EXPECT_EQ(c->m_GetItemNo, 0);
  EXPECT_EQ(c->GetWindowState(2), Door::CLEAR) << "a cleared next stage stays cleared";
}

TEST_F(SavedProgressTest, LastStageOpensNothingAndAllClearNeedsEverySixStages) {
  Ref<CommonData> c = Launch();
  for (int n = 1; n <= 5; ++n) {
    c->ClearStage(n);
    EXPECT_EQ(c->m_GetItemNo, n - 1);
    EXPECT_FALSE(c->IsAllClear());
  }
  EXPECT_EQ(c->GetWindowState(6), Door::OPEN);
  c->ClearStage(6);
  EXPECT_EQ(c->m_GetItemNo, 5);
  EXPECT_TRUE(c->IsAllClear());
  EXPECT_EQ(c->m_WindowStateList.size(), 6u) << "no seventh door";
}

TEST_F(SavedProgressTest, StageNumbersOutsideOneToSixChangeAndWriteNothing) {
  Ref<CommonData> c = Launch();
  // Neither -1 nor a value the rejected calls could produce, so any write to the marker would
  // show.
  c->m_GetItemNo = 4;
  // 0 and 7 lie just outside the valid range. The getters answer such numbers too, with CLOSE and
  // false.
  for (int stage : {0, 7, -1, 100}) {
    SCOPED_TRACE(stage);
    c->ClearStage(stage);
    c->ClearOmakeStage(stage);
    EXPECT_EQ(c->m_GetItemNo, 4);
    EXPECT_EQ(c->GetWindowState(stage), Door::CLOSE);
    EXPECT_FALSE(c->IsOmakeStageClear(stage));
  }
  EXPECT_EQ(Doors(*c), (std::vector<Door>{Door::OPEN, Door::CLOSE, Door::CLOSE, Door::CLOSE, Door::CLOSE, Door::CLOSE}));
  EXPECT_FALSE(Prefs::HasKey("Stage01"));
  EXPECT_FALSE(Prefs::HasKey("Omake01"));
}

TEST_F(SavedProgressTest, BonusClearsSetTheMarkerOnceAndCountTowardsTheAllClear) {
  Ref<CommonData> c = Launch();
  c->ClearOmakeStage(2);
  // Bonus markers follow the six stage markers 0 to 5, so bonus stage n gives n + 5: 2 gives 7 and
  // 6 gives 11.
  EXPECT_EQ(c->m_GetItemNo, 7);
  EXPECT_TRUE(c->IsOmakeStageClear(2));
  EXPECT_EQ(Prefs::GetInt("Omake02", -9), 1);
  c->ClearOmakeStage(2);
  EXPECT_EQ(c->m_GetItemNo, -1);
  // With stage 2 cleared above, this makes five of six, one short of the all-clear.
  for (int n : {1, 3, 4, 5}) c->ClearOmakeStage(n);
  EXPECT_FALSE(c->IsOmakeAllClear());
  c->ClearOmakeStage(6);
  EXPECT_EQ(c->m_GetItemNo, 11);
  EXPECT_TRUE(c->IsOmakeAllClear());
}

TEST_F(SavedProgressTest, ProgressAndSettingsSurviveARestart) {
  {
    Ref<CommonData> c = Launch();
    c->ClearStage(1);
    c->ClearOmakeStage(4);
    c->SetEndingFlag();
    // The volumes and the update flag are plain fields that nothing stores on assignment, so they
    // need the Save call below.
    c->m_BGMVol = 0.25f;
    c->m_SEVol = 0.5f;
    c->m_IsUpdate = true;
    c->Save();
  }
  Restart();
  Ref<CommonData> c = Launch();
  EXPECT_EQ(Doors(*c), (std::vector<Door>{Door::CLEAR, Door::OPEN, Door::CLOSE, Door::CLOSE, Door::CLOSE, Door::CLOSE}));
  EXPECT_TRUE(c->IsOmakeStageClear(4));
  EXPECT_FALSE(c->IsOmakeStageClear(3));
  EXPECT_TRUE(c->IsEndingFlag());
  EXPECT_FLOAT_EQ(c->m_BGMVol, 0.25f);
  EXPECT_FLOAT_EQ(c->m_SEVol, 0.5f);
  EXPECT_TRUE(c->m_IsUpdate);
  EXPECT_EQ(c->m_GetItemNo, -1) << "the marker is not saved";
}

TEST_F(SavedProgressTest, TutorialEndIsWrittenOnItsOwnAndSurvivesARestart) {
  {
    Ref<CommonData> c = Launch();
    c->SaveTutorialEnd();
    EXPECT_TRUE(c->m_IsTutorialEnd);
    EXPECT_FALSE(Prefs::HasKey("Stage01")) << "only the tutorial key is written";
  }
  Restart();
  Ref<CommonData> c = Launch();
  EXPECT_TRUE(c->m_IsTutorialEnd);
  EXPECT_EQ(Prefs::GetInt("Tutorial", 0), 1);
}

TEST_F(SavedProgressTest, SaveInitResetsTheDeviceToAFreshInstallAtTheNextLaunch) {
  {
    Ref<CommonData> c = Launch();
    c->ClearStage(1);
    c->SaveTutorialEnd();
    c->SetEndingFlag();
    // The effect is checked only after a restart, so the test says nothing about what the running
    // object holds after this call.
    c->SaveInit();
  }
  Restart();
  Ref<CommonData> c = Launch();
  EXPECT_EQ(Doors(*c), (std::vector<Door>{Door::OPEN, Door::CLOSE, Door::CLOSE, Door::CLOSE, Door::CLOSE, Door::CLOSE}));
  EXPECT_FALSE(c->m_IsTutorialEnd);
  EXPECT_FALSE(c->IsEndingFlag());
  EXPECT_FLOAT_EQ(c->m_BGMVol, 0.7f);
}

TEST_F(SavedProgressTest, NonZeroFlagsReadAsTrue) {
  // 7 and -1 both count as set; Save then turns them into 1.
  Prefs::SetInt("Omake05", 7);
  Prefs::SetInt("Ending", -1);
  Ref<CommonData> c = Launch();
  EXPECT_TRUE(c->IsOmakeStageClear(5));
  EXPECT_TRUE(c->IsEndingFlag());
  c->Save();
  EXPECT_EQ(Prefs::GetInt("Omake05", 0), 1) << "booleans are written as 1 and 0";
  EXPECT_EQ(Prefs::GetInt("Ending", 0), 1);
}

// A door value that is none of the three states would be drawn one way and entered another; it
// reads as the stage's fresh-install state, with a warning, and is written back as that.
TEST_F(SavedProgressTest, DoorValuesOutsideTheThreeStatesReadAsTheStagesDefault) {
  // Values below and above the valid range, next to a valid 2 on stage 2 that must survive. Stage
  // 1 falls back to OPEN and the others to CLOSE, so -4 is stored again as 1 and 9 as 0.
  Prefs::SetInt("Stage01", -4);
  Prefs::SetInt("Stage02", 2);
  Prefs::SetInt("Stage03", 9);
  Prefs::SetInt("Stage04", 3);
  // Has to exist before Launch, because the warning is logged while the doors are being loaded.
  LogCapture log;
  Ref<CommonData> c = Launch();
  EXPECT_EQ(Doors(*c), (std::vector<Door>{Door::OPEN, Door::CLEAR, Door::CLOSE, Door::CLOSE, Door::CLOSE, Door::CLOSE}));
  EXPECT_TRUE(log.Contains("Stage03"));
  c->Save();
  EXPECT_EQ(Prefs::GetInt("Stage01", 0), 1);
  EXPECT_EQ(Prefs::GetInt("Stage03", -1), 0);
}

}  // namespace
}  // namespace wr::test
