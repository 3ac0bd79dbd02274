// The options and hint menu: visibility outside and inside a stage, pause, volumes saved on close,
// hints revealed after completed (simulated) videos, the go-home question.

#include "options/option_main.h"

#include <thread>

#include "dialogs/dialog_yes_no.h"
#include "hints/hint_manager.h"
#include "platform/camera.h"
#include "platform/prefs.h"
#include "presentation/language.h"
#include "publisher/orvanta_sdk.h"
#include "publisher/simulated_library.h"
#include "scenes/flow_fixture.h"
#include "scenes/main_stage01.h"
#include "scenes/stage_name.h"

namespace wr::test {
namespace {

using namespace std::chrono_literals;
using com::orvanta::sdk::MakeAbsentLibrary;
using com::orvanta::sdk::OrvantaSDK;
using com::orvanta::sdk::SimulatedLibrary;
using eHINT = HintManager::eHINTSTATE_LIST;

// Builds the menu by hand from bare objects, so a test can set up exactly the surroundings it
// needs. The order matters: a test that wants a stage calls MakeStage before OpenMenu, because the
// menu decides which buttons to offer as it opens. Hint progress lives in m_Hints and not in the
// menu, which is why OpenMenu can replace the menu in mid-test without losing it.
class OptionTest : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    m_Lib = std::make_shared<SimulatedLibrary>(1ms);
    // Without automatic answers the library keeps each video request until DeliverPendingAds is
    // called, so a test can check the menu while a video is still outstanding.
    m_Lib->SetAutoAnswer(false);
    OrvantaSDK::InstallLibrary(m_Lib);
    m_Common = MakeCommon();
    // One record per check point, each with the texts for hint 1 and hint 2. The tracker starts on
    // the first record, and Check(1) moves it to the second.
    m_Common->m_HintList = {HintData{1, "first 1", "first 2", ""}, HintData{2, "second 1", "second 2", ""}};
    MakeSound();
    RunFrames(1);
  }
  void TearDown() override {
    // The library is installed for the whole process, so an absent one replaces it before the next
    // test can inherit this one.
    OrvantaSDK::InstallLibrary(MakeAbsentLibrary());
    m_Lib.reset();
    FlowFixture::TearDown();
  }

  // The stage underneath: a host and its hint tracker.
  void MakeStage() {
    MakeInactive<MainStage01>("MainStage01");  // only looked up, never started
    m_Hints = Make<HintManager>("HintManager01");
    RunFrames(1);
  }

  Ref<GameObject> Button(const Ref<GameObject>& parent, const std::string& name, bool active = true) {
    Ref<GameObject> obj = Child(parent, name, active);
    obj->AddComponent<Image>();
    obj->AddComponent<wr::Button>();
    return obj;
  }
  Ref<Slider> MakeSlider(const Ref<GameObject>& parent, const std::string& name) {
    Ref<GameObject> obj = Child(parent, name);
    // A marker text: a label that still reads this was never translated by the menu.
    Child(obj, "Label")->AddComponent<Text>()->text = "authored";
    return obj->AddComponent<Slider>();
  }
  Ref<DialogYesNo> MakeDialog(const Ref<GameObject>& parent, const std::string& name) {
    // Starts inactive, so a dialog found active later must have been opened by the menu.
    Ref<GameObject> obj = Child(parent, name, false);
    Ref<DialogYesNo> dialog = obj->AddComponent<DialogYesNo>();
    dialog->m_Image = obj->AddComponent<Image>();
    dialog->m_ObjectYes = Button(obj, "Yes");
    return dialog;
  }

  // Replaces any earlier menu, so a second call stands for closing and reopening it. The new menu
  // is built inactive and switched on after its fields are set, because its start-up code reads
  // them; activating it sooner would run that code on empty references. The last frame lets the
  // start-up finish before the caller checks anything.
  Ref<OptionMain> OpenMenu() {
    // Also false when a test has destroyed the menu itself, in which case there is nothing left to
    // remove.
    if (m_Menu) {
      Destroy(m_Menu->gameObject());
      RunFrames(1);
    }
    m_Menu = MakeInactive<OptionMain>("Option");
    Ref<GameObject> root = m_Menu->gameObject();
    OptionMain& m = *m_Menu;
    m.m_SliderBgm = MakeSlider(root, "Bgm");
    m.m_SliderSe = MakeSlider(root, "Se");
    m.m_ButtonGotoHome = Button(root, "Home");
    m.m_ButtonHint1 = Button(root, "Hint1");
    // Inactive from the start, so seeing it later proves that the menu revealed it.
    m.m_ButtonHint2 = Button(root, "Hint2", false);
    m.m_HintData1 = Child(root, "HintPanel1", false);
    Child(m.m_HintData1, "Text")->AddComponent<Text>();
    m.m_HintData2 = Child(root, "HintPanel2", false);
    Child(m.m_HintData2, "Text")->AddComponent<Text>();
    m.m_MainCanvas = Child(root, "MainCanvas")->AddComponent<Canvas>();
    m.m_DialogCanvas = Child(root, "DialogCanvas")->AddComponent<Canvas>();
    m.m_Dialog = MakeDialog(root, "Dialog");
    m.m_DialogOk = MakeDialog(root, "DialogOk");
    m.m_Mask = Child(root, "Mask");
    root->SetActive(true);
    RunFrames(1);
    return m_Menu;
  }

  bool Shown(const Ref<GameObject>& obj) const { return obj->activeSelf(); }
  bool Interactable(const Ref<GameObject>& obj) const { return obj->GetComponent<wr::Button>()->interactable; }
  // OpenMenu does not set the two text fields; the menu has to find them in the panels. Every
  // number other than 1 reads the second panel.
  std::string PanelText(int n) const { return (n == 1 ? m_Menu->m_HintText1 : m_Menu->m_HintText2)->text; }

  // Confirms the open question and lets the library finish the video from its own thread.
  void WatchVideo() {
    // A video question must already be open, since this Yes is what sends the request. Joining the
    // thread ends the delivery before the frame runs, so that frame handles a finished video and
    // the checks after it cannot race with the library.
    m_Menu->m_Dialog->ClickYes();
    std::thread library([&] { m_Lib->DeliverPendingAds(); });
    library.join();
    RunFrames(1);
  }

  std::shared_ptr<SimulatedLibrary> m_Lib;
  Ref<CommonData> m_Common;
  Ref<HintManager> m_Hints;
  Ref<OptionMain> m_Menu;
};

TEST_F(OptionTest, OutsideAStageOnlyTheVolumesAreOffered) {
  OpenMenu();
  EXPECT_FALSE(Shown(m_Menu->m_ButtonGotoHome));
  EXPECT_FALSE(Shown(m_Menu->m_ButtonHint1));
  EXPECT_FALSE(Shown(m_Menu->m_ButtonHint2));
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  // The menu moves the canvas from its authored 100 to 120 even outside a stage, as long as the
  // state object exists.
  EXPECT_FLOAT_EQ(m_Menu->m_MainCanvas->planeDistance, 120.0f);
}

// Both layers draw through the scene's main camera; the menu's own at its plane distance.
TEST_F(OptionTest, CanvasesDrawThroughTheStateObjectsMainCamera) {
  Ref<Camera> camera = Child({}, "Main Camera")->AddComponent<Camera>();
  // Has to run after the camera is created and before the menu opens, because the menu takes its
  // camera from the state object.
  m_Common->FindMainCamera();
  ASSERT_EQ(m_Common->m_MainCamera, camera);
  MakeStage();
  OpenMenu();
  EXPECT_EQ(m_Menu->m_MainCanvas->worldCamera, camera);
  EXPECT_EQ(m_Menu->m_DialogCanvas->worldCamera, camera);
  EXPECT_FLOAT_EQ(m_Menu->m_MainCanvas->planeDistance, 120.0f);
  EXPECT_FLOAT_EQ(m_Menu->m_DialogCanvas->planeDistance, 100.0f);  // left as authored
}

TEST_F(OptionTest, WithoutTheStateObjectTheCanvasesStayAsAuthored) {
  Destroy(m_Common->gameObject());
  RunFrames(1);
  // A camera is present on purpose: the canvases still get none, which shows that the menu does
  // not search for one itself.
  Child({}, "Main Camera")->AddComponent<Camera>();
  OpenMenu();
  EXPECT_FALSE(m_Menu->m_MainCanvas->worldCamera);
  EXPECT_FALSE(m_Menu->m_DialogCanvas->worldCamera);
  EXPECT_FLOAT_EQ(m_Menu->m_MainCanvas->planeDistance, 100.0f);  // left as authored
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);  // the menu still pauses the game
}

// The network warning uses the single-button dialog; its answer changes nothing in the menu.
TEST_F(OptionTest, ErrorDialogShowsTheNetworkWarningAndItsButtonOnlyClosesIt) {
  WritePicture("Language/en/Textures/tex_option_net_errer");
  MakeStage();
  OpenMenu();
  // A hint question is opened and declined first, so the dialog has been through a real request
  // for a hint. If any of that were left over, confirming the warning below could be taken as a
  // Yes to the video, and the call count would no longer be 0.
  m_Menu->ClickButtonHint1();
  m_Menu->m_Dialog->ClickNo();
  m_Menu->ShowErrorDialog();
  Ref<DialogYesNo> ok = m_Menu->m_DialogOk;
  EXPECT_TRUE(ok->Owner().activeSelf());
  EXPECT_FALSE(m_Menu->m_Dialog->Owner().activeSelf());
  ASSERT_TRUE(ok->m_Image->sprite);
  EXPECT_EQ(ok->m_Image->sprite->path, "Resources/Language/en/Textures/tex_option_net_errer");

  ok->ClickYes();
  EXPECT_FALSE(ok->Owner().activeSelf());
  EXPECT_EQ(m_Menu->m_eDialogState, OptionMain::eDIALOGSTATE_LIST::NONE);
  EXPECT_EQ(m_Menu->m_eStep, OptionMain::eSTEP_LIST::NONE);
  EXPECT_EQ(m_Lib->CountCalls("rewardedVideoAd"), 0);
  RunFrames(1);
  EXPECT_FALSE(Shown(m_Menu->m_HintData1));
  EXPECT_EQ(m_Hints->GetState(), eHINT::NONE);
}

TEST_F(OptionTest, DuringTheTitleCardTheHintButtonsAreHidden) {
  MakeStage();
  Make<StageName>("StageName");
  OpenMenu();
  EXPECT_TRUE(Shown(m_Menu->m_ButtonGotoHome));
  EXPECT_FALSE(Shown(m_Menu->m_ButtonHint1));
}

TEST_F(OptionTest, BonusRoomHidesTheFirstHintButton) {
  MakeStage();
  // The object carries nothing but its name, and that alone marks the bonus room for the menu.
  Child({}, "BG_Main_Ex");
  OpenMenu();
  EXPECT_TRUE(Shown(m_Menu->m_ButtonGotoHome));
  EXPECT_FALSE(Shown(m_Menu->m_ButtonHint1));
}

TEST_F(OptionTest, TheMenuStopsTheGameTimeUntilItCloses) {
  MakeStage();
  OpenMenu();
  float before = Time::time();
  // Frames go on while the time scale is 0, yet the game clock must read the same after 30 of
  // them.
  RunFrames(30);
  EXPECT_FLOAT_EQ(Time::time(), before);
  m_Menu->CloseOption();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  RunFrames(10);
  EXPECT_GT(Time::time(), before);
}

TEST_F(OptionTest, LoadedMenuClosesItsOwnScene) {
  MakeStage();
  SceneManager::LoadSceneAdditive("Option");
  RunFrames(1);
  ASSERT_TRUE(SceneLoaded("Option"));
  OpenMenu();  // the controller, as the scene's content would carry it
  m_Menu->CloseOption();
  RunFrames(1);
  EXPECT_FALSE(SceneLoaded("Option"));
  EXPECT_TRUE(m_Hints);  // the stage stays
}

TEST_F(OptionTest, SliderLabelsFollowTheLanguage) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"zh_TW", "音樂的音量", "效果音的音量"}, {"zh_CN", "音乐的音量", "效果音的音量"},
      {"ja_JP", "BGMの音量", "効果音の音量"},  {"ko_KR", "배경음악 볼륨", "효과음 볼륨"},
      {"en", "BGM Volume", "SE Volume"}};
  for (const auto& [locale, music, effects] : cases) {
    // Set before the menu is rebuilt, because the labels are written when it opens. Each pass
    // therefore needs a new menu.
    m_Common->m_eLang = LanguageFromLocale(locale);
    OpenMenu();
    EXPECT_EQ(m_Menu->m_SliderBgm->GetComponentInChildren<Text>(true)->text, music) << locale;
    EXPECT_EQ(m_Menu->m_SliderSe->GetComponentInChildren<Text>(true)->text, effects) << locale;
  }
}

TEST_F(OptionTest, VolumesChangeAtOnceAndAreSavedOnlyWhenClosing) {
  MakeStage();
  m_Sound->SetBGMVolume(0.7f);
  OpenMenu();
  // The slider starts from the sound object's current volume, not from a value of its own.
  EXPECT_FLOAT_EQ(m_Menu->m_SliderBgm->value(), 0.7f);
  m_Menu->m_SliderBgm->SetValue(0.25f);
  m_Menu->ChangeVolumeBgm();
  m_Menu->m_SliderSe->SetValue(0.5f);
  m_Menu->ChangeVolumeSe();
  EXPECT_FLOAT_EQ(m_Sound->GetBGMVolume(), 0.25f);
  EXPECT_FLOAT_EQ(m_Sound->GetSEVolume(), 0.5f);
  // The -1 is the fallback for a missing key, so reading it back means that nothing has been
  // stored yet.
  EXPECT_FLOAT_EQ(Prefs::GetFloat("BGMVol", -1), -1);

  // Leaving through the go-home question does not save them.
  m_Menu->ClickButtonGotoHome();
  EXPECT_TRUE(m_Menu->m_Dialog->Owner().activeSelf());
  m_Menu->m_Dialog->ClickYes();
  m_Menu->CloseOption();  // ignored while the go-home sequence runs
  RunFrames(1);
  // Going home lifts the pause at once, while the fade board darkens the screen and before the
  // Home scene is loaded.
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(m_Common->GetFadeBoard()->m_eType, FadeBoard::eTYPE_LIST::FADEOUT);
  EXPECT_EQ(m_Common->GetFadeBoard()->m_Rederer->color.r, 0.0f);
  EXPECT_EQ(m_Menu->m_MainCanvas->sortingOrder, 100);
  ASSERT_TRUE(RunUntil([&] { return SceneLoaded("Home"); }, 2.0f));
  EXPECT_FLOAT_EQ(Prefs::GetFloat("BGMVol", -1), -1);
}

TEST_F(OptionTest, ClosingSavesTheSliderVolumes) {
  MakeStage();
  OpenMenu();
  // Setting the sliders is enough here: ChangeVolumeBgm and ChangeVolumeSe are not called in
  // between, and closing still stores 0.25 and 0.5.
  m_Menu->m_SliderBgm->SetValue(0.25f);
  m_Menu->m_SliderSe->SetValue(0.5f);
  m_Menu->CloseOption();
  EXPECT_FLOAT_EQ(Prefs::GetFloat("BGMVol", -1), 0.25f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("SEVol", -1), 0.5f);
}

TEST_F(OptionTest, HintOneThenHintTwoAfterCompletedVideosUntilTheNextCheckPoint) {
  WritePicture("Language/en/Textures/tex_option_douga");
  MakeStage();
  OpenMenu();
  EXPECT_TRUE(Shown(m_Menu->m_ButtonHint1));
  EXPECT_FALSE(Shown(m_Menu->m_ButtonHint2));

  // Starts before the click so that it also catches the message logged when the video loads.
  LogCapture log;
  m_Menu->ClickButtonHint1();
  EXPECT_EQ(m_Menu->m_Dialog->m_Image->sprite->name, "tex_option_douga");
  m_Menu->m_Dialog->ClickYes();
  EXPECT_EQ(m_Lib->CountCalls("rewardedVideoAd"), 1);
  // The request is out but unanswered during these frames, so a panel shown now would mean a
  // reward without a video.
  RunFrames(5);
  EXPECT_FALSE(Shown(m_Menu->m_HintData1));  // nothing before the video completes
  std::thread library([&] { m_Lib->DeliverPendingAds(); });
  library.join();
  RunFrames(1);
  EXPECT_TRUE(log.Contains(OptionMain::AD_LOADED_LOG));
  EXPECT_TRUE(Shown(m_Menu->m_HintData1));
  EXPECT_EQ(PanelText(1), "first 1");
  // An opened hint keeps its button visible but disabled, so the same hint cannot be asked for
  // again at this check point.
  EXPECT_FALSE(Interactable(m_Menu->m_ButtonHint1));
  EXPECT_TRUE(Shown(m_Menu->m_ButtonHint2));
  EXPECT_EQ(m_Hints->GetState(), eHINT::HINT1_OPEN);
  EXPECT_FALSE(Shown(m_Menu->m_Mask));

  // Reopened at the same check point: hint 1 stays revealed.
  OpenMenu();
  // This menu is a new object, so it can know about hint 1 only from the hint manager's state.
  EXPECT_TRUE(Shown(m_Menu->m_HintData1));
  EXPECT_TRUE(Shown(m_Menu->m_ButtonHint2));
  EXPECT_FALSE(Shown(m_Menu->m_HintData2));

  m_Menu->ClickButtonHint2();
  WatchVideo();
  EXPECT_TRUE(Shown(m_Menu->m_HintData2));
  EXPECT_EQ(PanelText(2), "first 2");
  EXPECT_FALSE(Interactable(m_Menu->m_ButtonHint2));
  EXPECT_EQ(m_Hints->GetState(), eHINT::HINT2_OPEN);

  // The next check point forgets them.
  m_Menu->CloseOption();
  RunFrames(1);
  // Moves the tracker to the second record and clears its progress, so the texts change from
  // "first" to "second" and hint 1 must be earned again.
  m_Hints->Check(1);
  OpenMenu();
  EXPECT_FALSE(Shown(m_Menu->m_HintData1));
  EXPECT_FALSE(Shown(m_Menu->m_HintData2));
  EXPECT_TRUE(Interactable(m_Menu->m_ButtonHint1));
  m_Menu->ClickButtonHint1();
  WatchVideo();
  EXPECT_EQ(PanelText(1), "second 1");
}

TEST_F(OptionTest, WithoutAnAdvertisingLibraryYesRevealsTheHintAtOnce) {
  // Takes the place of the library from SetUp. m_Lib stays alive, so its call count of 0 at the
  // end proves that no request reached it.
  OrvantaSDK::InstallLibrary(MakeAbsentLibrary());
  for (const char* tex : {"tex_option_hint1", "tex_option_hint2"}) WritePicture(std::string("Language/en/Textures/") + tex);
  MakeStage();
  OpenMenu();
  m_Menu->ClickButtonHint1();
  // The question names no video.
  EXPECT_EQ(m_Menu->m_Dialog->m_Image->sprite->name, "tex_option_hint1");
  m_Menu->m_Dialog->ClickYes();
  RunFrames(1);
  EXPECT_TRUE(Shown(m_Menu->m_HintData1));
  EXPECT_EQ(PanelText(1), "first 1");
  EXPECT_EQ(m_Hints->GetState(), eHINT::HINT1_OPEN);
  m_Menu->ClickButtonHint2();
  EXPECT_EQ(m_Menu->m_Dialog->m_Image->sprite->name, "tex_option_hint2");
  m_Menu->m_Dialog->ClickYes();
  // No frame runs between the Yes and this check: without a video to wait for, the panel opens
  // within the click itself.
  EXPECT_TRUE(Shown(m_Menu->m_HintData2));
  EXPECT_EQ(m_Hints->GetState(), eHINT::HINT2_OPEN);
  EXPECT_EQ(m_Lib->CountCalls("rewardedVideoAd"), 0);
}

TEST_F(OptionTest, AVideoThatNeverLoadsEndsInTheErrorDialogNotSilence) {
  WritePicture("Language/en/Textures/tex_option_net_errer");
  MakeStage();
  OpenMenu();
  m_Menu->ClickButtonHint1();
  m_Menu->m_Dialog->ClickYes();  // the library keeps the request and never answers
  EXPECT_EQ(m_Lib->CountCalls("rewardedVideoAd"), 1);
  // Stops one second short of the limit. The 1.5 seconds that follow end half a second past it, so
  // the error has to appear between the two checks.
  RunSeconds(OptionMain::kAdLoadTimeout - 1);  // the menu's time stands still; the wait does not
  EXPECT_FALSE(m_Menu->m_DialogOk->Owner().activeSelf());
  RunSeconds(1.5f);
  ASSERT_TRUE(m_Menu->m_DialogOk->Owner().activeSelf());
  EXPECT_EQ(m_Menu->m_DialogOk->m_Image->sprite->name, "tex_option_net_errer");
  EXPECT_FALSE(Shown(m_Menu->m_HintData1));
  m_Menu->m_DialogOk->ClickYes();
  // Waits through a whole further limit to show that the timeout is not armed again after the
  // error was confirmed.
  RunSeconds(OptionMain::kAdLoadTimeout + 1);
  EXPECT_FALSE(m_Menu->m_DialogOk->Owner().activeSelf()) << "the error is said once";
  // A video that loads in time shows no error.
  m_Menu->ClickButtonHint1();
  WatchVideo();
  // The finished video must also cancel its timeout; otherwise the error would appear over a hint
  // that has already been revealed.
  RunSeconds(OptionMain::kAdLoadTimeout + 1);
  EXPECT_TRUE(Shown(m_Menu->m_HintData1));
  EXPECT_FALSE(m_Menu->m_DialogOk->Owner().activeSelf());
}

TEST_F(OptionTest, NoToTheVideoQuestionRevealsNothing) {
  MakeStage();
  OpenMenu();
  m_Menu->ClickButtonHint1();
  m_Menu->m_Dialog->ClickNo();
  EXPECT_EQ(m_Menu->m_eDialogState, OptionMain::eDIALOGSTATE_LIST::NONE);
  EXPECT_EQ(m_Lib->CountCalls("rewardedVideoAd"), 0);
  // A return value of 0 means that no request was queued, which backs up the call count above.
  EXPECT_EQ(m_Lib->DeliverPendingAds(), 0);
  RunFrames(1);
  EXPECT_FALSE(Shown(m_Menu->m_HintData1));
}

TEST_F(OptionTest, AVideoRewardsTheHintAskedForEvenAfterAnotherQuestion) {
  MakeStage();
  OpenMenu();
  m_Menu->ClickButtonHint1();
  m_Menu->m_Dialog->ClickYes();
  m_Menu->ClickButtonGotoHome();  // asked and declined while the video is still playing
  // Declining sets the dialog state to NONE while the video is outstanding. The reward must
  // therefore follow the hint stored with the request, not whatever the dialog asked last.
  m_Menu->m_Dialog->ClickNo();
  std::thread library([&] { m_Lib->DeliverPendingAds(); });
  library.join();
  RunFrames(1);
  EXPECT_TRUE(Shown(m_Menu->m_HintData1));
  EXPECT_FALSE(Shown(m_Menu->m_HintData2));
  EXPECT_EQ(m_Hints->GetState(), eHINT::HINT1_OPEN);
}

TEST_F(OptionTest, AVideoCompletedAfterTheMenuClosedStillUnlocksTheHint) {
  MakeStage();
  OpenMenu();
  m_Menu->ClickButtonHint1();
  m_Menu->m_Dialog->ClickYes();
  m_Menu->CloseOption();
  // Takes the menu away completely, so the finished video has to reach the hint manager without
  // it. The menu opened afterwards shows the panel from that saved state.
  Destroy(m_Menu->gameObject());
  RunFrames(1);
  std::thread library([&] { m_Lib->DeliverPendingAds(); });
  library.join();
  RunFrames(1);
  EXPECT_EQ(m_Hints->GetState(), eHINT::HINT1_OPEN);
  OpenMenu();
  EXPECT_TRUE(Shown(m_Menu->m_HintData1));
}

TEST_F(OptionTest, ACheckPointWithoutARecordLeavesThePanelText) {
  // Emptied before the menu opens, so the lookup for the current check point finds no record. The
  // hint is still revealed, but the panel keeps the text it had.
  m_Common->m_HintList.clear();
  MakeStage();
  OpenMenu();
  // Set after opening and before the reveal, so any text written by the reveal would replace it
  // and be noticed.
  m_Menu->m_HintText1->text = "authored";
  m_Menu->ClickButtonHint1();
  WatchVideo();
  EXPECT_TRUE(Shown(m_Menu->m_HintData1));
  EXPECT_EQ(PanelText(1), "authored");
}

}  // namespace
}  // namespace wr::test
