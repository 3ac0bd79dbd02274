// Stage clear, story scenes, the ending and the gallery.

#include "platform/prefs.h"
#include "scenes/cg_gallery.h"
#include "scenes/clear_story.h"
#include "scenes/ending_event.h"
#include "scenes/flow_fixture.h"
#include "scenes/goto_clear_story.h"

namespace wr::test {
namespace {

using eSCENE = CommonData::eSCENE_LIST;
using eFADE = FadeBoard::eTYPE_LIST;

// Runs the scenes that follow a stage clear frame by frame and checks their steps, the fade board,
// the music and the saved values on the way. SetUp adds shared game data and a sound manager to
// the scratch scenes and runs one frame; two derived fixtures add an ending and a gallery. The
// makers create a component inactive, fill in its fields and activate it last, so it starts with
// its settings in place. Tests that call Restart between cases then rebuild m_Common and the sound
// manager themselves.
class ClearFlowTest : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    m_Common = MakeCommon();
    MakeSound();
    RunFrames(1);
  }
  Ref<FadeBoard> Board() { return m_Common->GetFadeBoard(); }
  // A story scene's controller with its tap cue, shown as authored.
  Ref<ClearStory> MakeStory(bool waitsForTap) {
    Ref<ClearStory> story = MakeInactive<ClearStory>("Story");
    story->m_IsTouch = waitsForTap;
    // The cue starts active, so a test that finds it inactive shows that the story itself hid it.
    m_Cue = Child(story->gameObject(), "TapCue");
    story->m_TapCue = m_Cue;
    story->Owner().SetActive(true);
    return story;
  }
  Ref<CommonData> m_Common;
  Ref<GameObject> m_Cue;
};

TEST_F(ClearFlowTest, ClearSequenceSilencesPlaysTheJingleFadesAndSavesOnlyWhenWhite) {
  // Both cases use stage 2, so m_IsOmake alone picks the key, the value and the scene: Stage02
  // becomes 2 and ClearStory02 loads, or Omake02 becomes 1 and OmakeStory02 loads.
  struct Case {
    bool omake;
    const char* key;
    int saved;
    const char* scene;
  };
  for (const Case& c : {Case{false, "Stage02", 2, "ClearStory02"}, Case{true, "Omake02", 1, "OmakeStory02"}}) {
    Restart();
    m_Common = MakeCommon();
    MakeSound();
    // Switched on by hand, so that finding it off after the clear proves something.
    m_Common->m_OptionButton->Owner().SetActive(true);
    m_Sound->PlayBGM(Clip("bgm_stage"), 0, true);
    Ref<GotoClearStory> clear = MakeInactive<GotoClearStory>("GotoClearStory");
    clear->m_StageNo = 2;
    clear->m_IsOmake = c.omake;
    clear->m_ClearSe = Clip("se_clear");
    RunFrames(1);
    clear->Owner().SetActive(true);  // the stage's last event
    RunFrames(1);
    EXPECT_FALSE(m_Common->m_OptionButton->Owner().activeSelf());
    // The waits add up from the activation: 0.6 s is past the music's stop but short of the
    // jingle, 0.8 s is past the jingle, 1.4 s is short of the fade and 1.55 s is just past its
    // start.
    RunSeconds(0.6f);
    EXPECT_EQ(Bgm(), "");  // stopped over 0.5 s
    EXPECT_EQ(PlayingSE("se_clear"), 0);
    RunSeconds(0.2f);
    EXPECT_EQ(PlayingSE("se_clear"), 1);  // 0.75 s after the clear
    RunSeconds(0.6f);
    EXPECT_NE(Board()->m_eType, eFADE::FADEOUT);
    RunSeconds(0.15f);
    EXPECT_EQ(Board()->m_eType, eFADE::FADEOUT);  // 1.5 s after the clear
    EXPECT_FLOAT_EQ(Board()->m_FadeTime, 0.5f);
    // Only about 0.05 s of the 0.5 s fade has run here, so a value written at the start of the
    // fade would be caught.
    EXPECT_NE(Prefs::GetInt(c.key, 0), c.saved);  // not yet recorded
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(c.scene); }, 1.0f)) << c.scene;
    EXPECT_EQ(Prefs::GetInt(c.key, 0), c.saved);
  }
}

TEST_F(ClearFlowTest, ShortWaitStartsTheFadeTheFrameAfterTheJingle) {
  Ref<GotoClearStory> clear = MakeInactive<GotoClearStory>("GotoClearStory");
  clear->m_StageNo = 1;
  clear->m_WaitTime = 0.2f;
  clear->m_ClearSe = Clip("se_clear");
  clear->Owner().SetActive(true);
  // RunUntil tests its condition between frames, so it returns right after the first frame with
  // the jingle. That makes the single frame below an exact distance.
  ASSERT_TRUE(RunUntil([&] { return PlayingSE("se_clear") == 1; }, 1.0f));
  EXPECT_EQ(clear->m_eStep, GotoClearStory::eSTEP_LIST::WAIT2);
  EXPECT_NE(Board()->m_eType, eFADE::FADEOUT);
  RunFrames(1);
  EXPECT_EQ(Board()->m_eType, eFADE::FADEOUT);
}

TEST_F(ClearFlowTest, OutOfRangeStageNumberRecordsNothingAndStays) {
  Ref<GotoClearStory> clear = MakeInactive<GotoClearStory>("GotoClearStory");
  clear->m_StageNo = 0;
  clear->Owner().SetActive(true);
  LogCapture log;
  // A valid clear would have faded and changed scene after about 2 s, so 2.5 s is long enough to
  // show that nothing follows.
  RunSeconds(2.5f);
  EXPECT_TRUE(log.Contains("m_StageNo 0 is not 1 to 6"));
  // Stage 6 is the far end of the valid range; this check and the next would catch 0 being taken
  // for it.
  EXPECT_FALSE(SceneLoaded("Stage06"));
  EXPECT_EQ(Prefs::GetInt("Stage06", 0), 0);
}

TEST_F(ClearFlowTest, StoryAfterAClearFadesOutByItselfAndGoesHome) {
  m_Common->m_ePreScene = eSCENE::STAGE02;
  Ref<ClearStory> story = MakeStory(false);
  RunFrames(2);
  EXPECT_EQ(Board()->m_eType, eFADE::FADEIN);
  EXPECT_FLOAT_EQ(Board()->m_FadeTime, 1.0f);
  // Two frames and 3.8 s make about 3.83 s, still short of the 4 s of fade-in and display; the
  // next 0.3 s go past it.
  RunSeconds(3.8f);
  EXPECT_EQ(Board()->m_eType, eFADE::FADEIN);
  RunSeconds(0.3f);
  EXPECT_EQ(Board()->m_eType, eFADE::FADEOUT);
  // Red alone tells the two fade colours apart: 0 for black on the way home, 1 for white on the
  // way back to the gallery.
  EXPECT_EQ(Board()->m_Rederer->color.r, 0.0f);  // black
  EXPECT_FALSE(m_Cue->activeSelf());  // it never waited for a tap
  ASSERT_TRUE(RunUntil([&] { return SceneLoaded("Home"); }, 1.5f));
}

// The tap cue appears only once the picture has been shown and the story waits for the tap, and
// goes with the tap.
TEST_F(ClearFlowTest, StoryShowsItsTapCueOnlyWhileItWaitsForTheTap) {
  m_Common->m_ePreScene = eSCENE::STAGE02;
  Ref<ClearStory> story = MakeStory(true);
  RunFrames(2);
  EXPECT_FALSE(m_Cue->activeSelf());
  RunSeconds(3.8f);  // fade-in and display time: 4 s
  EXPECT_FALSE(m_Cue->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return story->m_eStep == ClearStory::eSTEP_LIST::TOUCH_WAIT; }, 0.5f));
  EXPECT_TRUE(m_Cue->activeSelf());
  // The wait has no time limit within these two seconds: the cue stays until a tap comes.
  RunSeconds(2);
  EXPECT_TRUE(m_Cue->activeSelf());
  // PressPrimary runs one frame with the button down, so the change of step is checked right after
  // the frame that saw the tap.
  PressPrimary();
  EXPECT_EQ(story->m_eStep, ClearStory::eSTEP_LIST::FADEOUT);
  EXPECT_FALSE(m_Cue->activeSelf());
}

TEST_F(ClearFlowTest, StoryFromTheGalleryWaitsForATapAndReturnsThere) {
  m_Common->m_ePreScene = eSCENE::GALLERY;
  Ref<ClearStory> story = MakeStory(false);  // the gallery always waits for the tap
  RunFrames(2);
  EXPECT_FLOAT_EQ(Board()->m_FadeTime, 0.5f);
  // Past the 4 s at which a story that does not wait would already be fading out.
  RunSeconds(5);
  EXPECT_EQ(story->m_eStep, ClearStory::eSTEP_LIST::TOUCH_WAIT);
  EXPECT_TRUE(m_Cue->activeSelf());
  PressPrimary();
  EXPECT_EQ(Board()->m_eType, eFADE::FADEOUT);
  EXPECT_EQ(Board()->m_Rederer->color.r, 1.0f);  // white
  ASSERT_TRUE(RunUntil([&] { return SceneLoaded("CGGallery"); }, 1.0f));
}

class EndingTest : public ClearFlowTest {
 protected:
  Ref<EndingEvent> MakeEnding() {
    Ref<EndingEvent> ending = MakeInactive<EndingEvent>("Ending");
    m_Anim = Child({}, "EndingAnim", false)->AddComponent<Animator>();
    // Both the object and its animator start off, so the test can see the ending switch on each of
    // them.
    m_Anim->SetEnabled(false);
    ending->m_AnimList = {m_Anim};
    ending->m_WaitBgmTime = 1;
    ending->m_WaitTime = 2;
    ending->m_EndFadeTime = 1;
    ending->m_EndFadeWaitTime = 0.5f;
    // The ending plays this clip without looping, so it must outlast the times above; 10 s is well
    // over their sum of 4.5 s.
    ending->m_StartBGM = Clip("bgm_ending", 10);
    ending->Owner().SetActive(true);
    return ending;
  }
  Ref<Animator> m_Anim;
};

TEST_F(EndingTest, FromTheHomeRoomItPlaysThroughAndTapsDoNothing) {
  m_Common->m_ePreScene = eSCENE::HOME;
  Ref<EndingEvent> ending = MakeEnding();
  ASSERT_TRUE(RunUntil([&] { return ending->m_eStep == EndingEvent::eSTEP_LIST::WAIT; }, 1.5f));
  EXPECT_TRUE(m_Anim->Owner().activeSelf());
  EXPECT_TRUE(m_Anim->enabled());
  PressPrimary();
  EXPECT_EQ(ending->m_eStep, EndingEvent::eSTEP_LIST::WAIT);
  // Just over the 1 s of m_WaitBgmTime, after which the music starts and the step moves on.
  RunSeconds(1.05f);
  EXPECT_EQ(Bgm(), "bgm_ending");
  EXPECT_FALSE(m_Sound->m_BgmPlayer->m_Source->loop);
  PressPrimary();
  EXPECT_EQ(ending->m_eStep, EndingEvent::eSTEP_LIST::ANIMWAIT);
  RunSeconds(2);
  EXPECT_EQ(ending->m_eStep, EndingEvent::eSTEP_LIST::FADEOUT);
  ASSERT_TRUE(RunUntil([&] { return SceneLoaded("Home"); }, 2.0f));
}

TEST_F(EndingTest, FromTheGalleryATapInTheWaitingStepsSkipsIt) {
  m_Common->m_ePreScene = eSCENE::GALLERY;
  Ref<EndingEvent> ending = MakeEnding();
  ASSERT_TRUE(RunUntil([&] { return ending->m_eStep == EndingEvent::eSTEP_LIST::ANIMWAIT; }, 3.0f));
  EXPECT_EQ(Bgm(), "bgm_ending");
  PressPrimary();
  EXPECT_EQ(ending->m_eStep, EndingEvent::eSTEP_LIST::FADEOUT);
  EXPECT_EQ(Bgm(), "");  // stopped at once
  EXPECT_FLOAT_EQ(Board()->m_FadeTime, 1.0f);
  // The skip clears the 0.5 s that MakeEnding set, so the scene change has less to wait for than
  // in a full run.
  EXPECT_FLOAT_EQ(ending->m_EndFadeWaitTime, 0.0f);
  ASSERT_TRUE(RunUntil([&] { return SceneLoaded("CGGallery"); }, 1.5f));
}

class GalleryTest : public ClearFlowTest {
 protected:
  Ref<CGGallery> MakeGallery() {
    Ref<CGGallery> gallery = MakeInactive<CGGallery>("Gallery");
    // Tests pick an object by its eCOL_LIST value, so the list must follow the order of that enum:
    // twelve story entries, then the ending, all-clear and back entries.
    for (int i = 0; i < 15; ++i) gallery->m_ColList.push_back(Child(gallery->gameObject(), "Col" + std::to_string(i)));
    gallery->m_EndFadeTime = 0.5f;
    // At 60 s the clip cannot run out during a case, so silence means that the gallery stopped it.
    gallery->m_StartBGM = Clip("bgm_gallery", 60);
    gallery->Owner().SetActive(true);
    RunFrames(1);
    return gallery;
  }
};

TEST_F(GalleryTest, EntriesOpenTheirScenesAndOnlyEndingAndAllClearStopTheMusic) {
  struct Case {
    CGGallery::eCOL_LIST entry;
    const char* scene;
    bool musicStops;
  };
  const Case cases[] = {
      {CGGallery::eCOL_LIST::STAGE01, "ClearStory01", false}, {CGGallery::eCOL_LIST::STAGE06, "ClearStory06", false},
      {CGGallery::eCOL_LIST::STAGE03_EX, "OmakeStory03", false}, {CGGallery::eCOL_LIST::ENDING, "Ending", true},
      {CGGallery::eCOL_LIST::ALLCLEAR, "AllClear", true},       {CGGallery::eCOL_LIST::BACK, "Home", false},
  };
  for (const Case& c : cases) {
    Restart();
    m_Common = MakeCommon();
    m_Common->m_eNowScene = eSCENE::GALLERY;  // as the home screen's scene change leaves it
    MakeSound();
    Ref<CGGallery> gallery = MakeGallery();
    EXPECT_EQ(Bgm(), "bgm_gallery");
    EXPECT_TRUE(m_Common->m_OptionButton->Owner().activeSelf());
    Ref<GameObject> col = gallery->m_ColList.at(static_cast<size_t>(c.entry));
    gallery->OnTap(col);  // during the fade-in: ignored
    EXPECT_EQ(gallery->m_eStep, CGGallery::eSTEP_LIST::FADEWAIT);
    ASSERT_TRUE(RunUntil([&] { return gallery->m_eStep == CGGallery::eSTEP_LIST::KEYWAIT; }, 1.5f));
    // An object that is not in m_ColList must leave the step alone.
    gallery->OnTap(Child({}, "Elsewhere"));
    EXPECT_EQ(gallery->m_eStep, CGGallery::eSTEP_LIST::KEYWAIT);
    gallery->OnTap(col);
    EXPECT_EQ(gallery->m_eStep, CGGallery::eSTEP_LIST::FADEOUT);
    RunSeconds(0.55f);
    EXPECT_EQ(Bgm().empty(), c.musicStops) << c.scene;
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(c.scene); }, 1.0f)) << c.scene;
    // The scene change moves m_eNowScene on to m_ePreScene, which the story and ending tests above
    // set to choose the way back.
    EXPECT_EQ(m_Common->m_ePreScene, eSCENE::GALLERY);
  }
}

TEST(GallerySceneTable, EveryEntryMapsToItsCatalogueScene) {
  // The mapping is a fixed offset: entry 0 gives scene value 7 and entry 11 gives 18. A value
  // inserted into either enum before or within these runs breaks it.
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(static_cast<int>(CGGallery::SceneOf(static_cast<CGGallery::eCOL_LIST>(i))), i + 7);
  }
  EXPECT_EQ(CGGallery::SceneOf(CGGallery::eCOL_LIST::ENDING), eSCENE::ENDING);
  EXPECT_EQ(CGGallery::SceneOf(CGGallery::eCOL_LIST::ALLCLEAR), eSCENE::ALLCLEAR);
  EXPECT_EQ(CGGallery::SceneOf(CGGallery::eCOL_LIST::BACK), eSCENE::HOME);
}

}  // namespace
}  // namespace wr::test
