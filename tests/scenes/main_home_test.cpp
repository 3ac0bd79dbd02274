// The home screen: title once per run, the room built from saved progress, doors, plate, trophies,
// the all-clear route, dialogs, and the ending door.

#include "scenes/main_home.h"

#include "dialogs/dialog_review.h"
#include "dialogs/dialog_yes_no.h"
#include "platform/prefs.h"
#include "platform/sprite_renderer.h"
#include "scenes/flow_fixture.h"
#include "scenes/touch_ending_door.h"
#include "stage/touch_window.h"

namespace wr::test {
namespace {

using eSTEP = MainHome::eSTEP_LIST;
using eSCENE = CommonData::eSCENE_LIST;

// Plays the home controller on a room built in code, from saved progress to the scene it leads
// into. SaveProgress comes first, because Launch creates the shared data, builds the room from
// those values and runs one frame. Apart from the doors' shake no animator gets a controller, so
// the tests call ClickTitleStart, MoveEndHome, EndHomeTitle, ChangeStageTex and MoveEndItem by
// hand, at the points where a press or the end of a move would. Taps go to OnTap with the object
// that was hit, and the results are read from the step, the next scene, the music and the
// preferences.
class HomeTest : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    // Written for English and Japanese alike, as the dialogs take their picture from the folder of
    // the current language.
    for (const char* tex : {"tex_twitter", "tex_omake_tutorial", "icon/tex_review", "tex_home_touch"}) {
      WritePicture(std::string("Language/en/Textures/") + tex);
      WritePicture(std::string("Language/ja/Textures/") + tex);
    }
    // A locked door's shake: a turn away and back.
    WriteFile("anim/door_locked.json", R"({"parameters": [{"name": "LockedTrigger", "type": "trigger"}],
      "clips": {"Shake": {"length": 0.3, "tracks": [{"property": "eulerZ",
        "keys": [{"t": 0, "v": 0}, {"t": 0.1, "v": -5}, {"t": 0.3, "v": 0}]}]}},
      "Base Layer": {"default": "Still", "states": [{"name": "Still"}, {"name": "Shake", "clip": "Shake"}],
        "transitions": [{"from": "any", "to": "Shake", "conditions": [{"param": "LockedTrigger"}]},
                        {"from": "Shake", "to": "Still", "exitTime": 1}]}})");
  }
  // The controller name is the path of the file written in SetUp without its .json ending.
  static void AddShake(const Ref<GameObject>& door) { door->AddComponent<Animator>()->controller = "anim/door_locked"; }

  // Saved progress: door states of stages 1..6 (0 closed, 1 open, 2 clear), bonus clears, ending.
  void SaveProgress(std::vector<int> doors, std::vector<int> omake = {}, bool ending = false, bool tutorialEnd = false) {
    // A list shorter than six leaves the later keys unwritten: {2, 1} sets Stage01 to 2 and
    // Stage02 to 1 and nothing else. The index is zero-based, the key one-based.
    for (size_t i = 0; i < doors.size(); ++i) Prefs::SetInt("Stage0" + std::to_string(i + 1), doors[i]);
    for (size_t i = 0; i < omake.size(); ++i) Prefs::SetInt("Omake0" + std::to_string(i + 1), omake[i]);
    // These two are written on every call, so a case also resets what an earlier case saved.
    Prefs::SetInt("Ending", ending ? 1 : 0);
    Prefs::SetInt("Tutorial", tutorialEnd ? 1 : 0);
  }

  // returnVisit tells the home that the title was already shown in this run. itemMarker is the
  // zero-based index of the trophy to animate, or -1 for none, and pre is the scene the player
  // comes from.
  Ref<CommonData> Launch(bool returnVisit, int itemMarker = -1, eSCENE pre = eSCENE::CLEAR01) {
    m_Common = MakeCommon();
    m_Common->m_IsStartTitle = returnVisit;
    m_Common->m_GetItemNo = itemMarker;
    m_Common->m_ePreScene = pre;
    // The sound manager has to exist before the room, which starts its music as soon as it runs.
    MakeSound();
    BuildHome();
    RunFrames(1);
    return m_Common;
  }

  void BuildHome() {
    // The root stays inactive while its children and lists are filled in; the last line of this
    // method activates it, so the home never starts with half of its references set.
    m_Home = MakeInactive<MainHome>("Home");
    MainHome& h = *m_Home;
    Ref<GameObject> root = m_Home->gameObject();
    h.m_Title = Child(root, "Title");
    h.m_TitleAnimator = Child(h.m_Title, "TitleMove")->AddComponent<Animator>();
    // Off at first, so that a test can see the start press switch the title's move on.
    h.m_TitleAnimator->SetEnabled(false);
    h.m_StartAnimator = Child(h.m_Title, "StartPress")->AddComponent<Animator>();
    h.m_StartAnimator->SetEnabled(false);
    h.m_Home = Child(root, "Room");
    Ref<GameObject> idle = Child(root, "RoomIdle");
    idle->AddComponent<SpriteRenderer>()->sprite = AuthoredSprite("tex_room");
    h.m_HomeRoomAnimator = idle->AddComponent<Animator>();
    h.m_HomeTitleAnimator = Child(h.m_Home, "Opening")->AddComponent<Animator>();
    Ref<GameObject> hint = Child(h.m_Home, "TapHint");
    hint->AddComponent<SpriteRenderer>()->sprite = AuthoredSprite("tex_home_touch");
    h.m_HomeTouchAnimator = hint->AddComponent<Animator>();
    for (int n = 1; n <= 6; ++n) {
      Ref<GameObject> door = Child(h.m_Home, "Door0" + std::to_string(n));
      AddShake(door);
      Ref<TouchWindow> window = door->AddComponent<TouchWindow>();
      // Stage numbers run from 1, while the window and both picture lists run from 0, so stage n
      // sits at index n - 1 in all three.
      window->m_StageNo = n;
      window->m_Open = Child(door, "Open", false);
      window->m_Clear = Child(door, "Clear", false);
      h.m_WindowList.push_back(window);
      h.m_StageSpriteList.push_back(AuthoredSprite("ja_stage_" + std::to_string(n)));
      h.m_StageSpriteListEn.push_back(AuthoredSprite("en_stage_" + std::to_string(n)));
    }
    // Indexes 0 to 5 belong to the six stages and 6 to 11 to the bonus stages, so bonus stage 1
    // has trophy 6 and bonus stage 6 has trophy 11.
    for (int k = 0; k < 12; ++k) {
      Ref<GameObject> trophy = Child(h.m_Home, "Trophy" + std::to_string(k));
      // The animator sits on a child, so a trophy can be visible with its animation off, as a
      // resting picture.
      Child(trophy, "Earn")->AddComponent<Animator>();
      h.m_ItemList.push_back(trophy);
    }
    h.m_StageName = Child(h.m_Home, "Plate", false);
    h.m_StageName->AddComponent<Animator>();
    h.m_StageNameSprite = Child(h.m_StageName, "Name")->AddComponent<SpriteRenderer>();
    m_PlateEnter = Child(h.m_StageName, "Enter");
    h.m_GalleryCol = Child(h.m_Home, "Gallery", false);
    h.m_Mask = Child(root, "Mask", false);
    h.m_ClearBgEffect = Child(h.m_Home, "Effect", false);
    h.m_NormalBg = Child(h.m_Home, "NormalBg");
    h.m_AfterBg = Child(h.m_Home, "AfterBg");
    h.m_AFterBGTex = AuthoredSprite("tex_room_after");
    // Placed outside the room because it serves as a template: the home shows a copy, which the
    // all-clear test finds as Logo(Clone).
    m_Logo = Child({}, "Logo");
    h.m_AllClear = m_Logo;
    // Kept short, but long enough for the all-clear test to look at the wait 0.4 s in.
    h.m_AllClearWait = 0.5f;
    h.m_StartBGM = Clip("bgm_title");
    h.m_EndingBGM = Clip("bgm_ending");
    h.m_OmakeBGM = Clip("bgm_omake");
    h.m_StarttSe = Clip("se_start");
    h.m_SelectSe = Clip("se_select");
    h.m_ItemSe = Clip("se_item");
    h.m_DecideSe = Clip("se_decide");
    h.m_EndingSe = Clip("se_ending");
    h.m_CloseSe = Clip("se_close");
    Ref<GameObject> review = Child(root, "Review", false);
    h.m_ReviewDialog = review->AddComponent<DialogReview>();
    h.m_ReviewDialog->m_Image = review->AddComponent<Image>();
    h.m_ReviewDialog->m_ObjectReview = Child(review, "ReviewButton");
    Ref<GameObject> ok = Child(root, "OmakeDialog", false);
    h.m_DialogOk = ok->AddComponent<DialogYesNo>();
    h.m_DialogOk->m_Image = ok->AddComponent<Image>();
    Ref<GameObject> twitter = Child(root, "Notice", false);
    h.m_TwitterDialog = twitter->AddComponent<DialogYesNo>();
    h.m_TwitterDialog->m_Image = twitter->AddComponent<Image>();
    Ref<GameObject> endingDoor = Child(h.m_Home, "EndingDoor");
    AddShake(endingDoor);
    m_EndingDoor = endingDoor->AddComponent<TouchEndingDoor>();
    m_EndingDoor->m_Clear = Child(endingDoor, "Open", false);
    m_EndingDoor->m_CloseSE = Clip("se_ending_closed");
    root->SetActive(true);
  }

  // Brings a first launch from the title to the ready room. The order matters: the frame after
  // ClickStart is the one in which the home shows the room and reaches step NONE, and only then
  // may the move end.
  void FinishTitle() {
    m_Home->ClickTitleStart();
    m_Home->ClickStart();
    RunFrames(1);
    m_Home->MoveEndHome();
    m_Home->EndHomeTitle();
  }
  // Takes the stage number from 1; at() throws on a number without a door instead of reading past
  // the list.
  Ref<GameObject> Door(int n) { return m_Home->m_WindowList.at(n - 1)->gameObject(); }
  std::string PlateName() {
    auto sprite = m_Home->m_StageNameSprite->sprite;
    return sprite ? sprite->name : "";
  }
  // Takes the list index, not the stage number: stage n is n - 1 and bonus stage n is n + 5.
  bool TrophyShown(int k) { return m_Home->m_ItemList.at(k)->activeSelf(); }
  bool TrophyAnimates(int k) { return m_Home->m_ItemList.at(k)->GetComponentInChildren<Animator>(true)->enabled(); }

  Ref<CommonData> m_Common;
  Ref<MainHome> m_Home;
  Ref<GameObject> m_PlateEnter;
  Ref<GameObject> m_Logo;
  Ref<TouchEndingDoor> m_EndingDoor;
};

TEST_F(HomeTest, FirstLaunchShowsTitleThenTheNoticeOnceEver) {
  // No progress is saved here, so this is a fresh player, and stage 1 must be open all the same.
  Launch(false);
  EXPECT_EQ(m_Home->m_eStep, eSTEP::TITLE_WAIT);
  EXPECT_TRUE(m_Home->m_Title->activeSelf());
  EXPECT_FALSE(m_Home->m_Home->activeSelf());
  EXPECT_TRUE(m_Common->m_IsStartTitle);
  EXPECT_EQ(Bgm(), "bgm_title");

  m_Home->OnTap(Door(1));  // taps wait for the room
  // 0 means that no stage is selected.
  EXPECT_EQ(m_Home->m_NowSelNo, 0);

  m_Home->ClickTitleStart();
  EXPECT_EQ(m_Home->m_eStep, eSTEP::START_WAIT);
  EXPECT_TRUE(m_Home->m_Mask->activeSelf());
  EXPECT_EQ(PlayingSE("se_start"), 1);
  m_Home->ClickStart();
  EXPECT_FALSE(m_Home->m_StartAnimator->Owner().activeSelf());
  RunFrames(1);
  EXPECT_EQ(m_Home->m_eStep, eSTEP::NONE);
  EXPECT_TRUE(m_Home->m_Home->activeSelf());
  EXPECT_TRUE(m_Home->m_TitleAnimator->enabled());

  // Stands for the end of the title's move. The notice waits for this call, and the mask that
  // blocked the room goes at the same time.
  m_Home->MoveEndHome();
  EXPECT_FALSE(m_Home->m_Title->activeSelf());
  EXPECT_FALSE(m_Home->m_Mask->activeSelf());
  EXPECT_TRUE(m_Home->m_TwitterDialog->Owner().activeSelf());
  EXPECT_EQ(m_Home->m_TwitterDialog->m_Image->sprite->path, "Resources/Language/en/Textures/tex_twitter");
  EXPECT_EQ(Prefs::GetInt("UpdateInfo", 0), 1);
  EXPECT_EQ(Bgm(), "bgm_title");  // the title's music goes on

  m_Home->EndHomeTitle();
  EXPECT_TRUE(m_Home->m_WindowList[0]->m_Open->activeSelf());  // the newest open door opens
  EXPECT_TRUE(m_Home->m_HomeTouchAnimator->Owner().activeSelf());

  // The saved UpdateInfo has to outlast the restart, while the title flag lives in CommonData and
  // starts over with Launch(false).
  Restart();
  Launch(false);
  EXPECT_EQ(m_Home->m_eStep, eSTEP::TITLE_WAIT);  // a new run shows the title again
  FinishTitle();
  EXPECT_FALSE(m_Home->m_TwitterDialog->Owner().activeSelf());  // but never the notice
}

// The title's music stops when the room turns to other music (all six stages clear or the ending
// seen); otherwise it goes on into the room.
TEST_F(HomeTest, TitleMusicStopsAtTheRoomOnlyWhenTheRoomHasOtherMusic) {
  struct Case {
    std::vector<int> doors;
    bool ending;
    const char* duringMove;  // music while the title moves away
    const char* inRoom;      // music once the move has ended
  };
  // The cases walk through the three kinds of room music: one stage short of all clear keeps the
  // title's, six cleared stages change it to bgm_ending, and a seen ending changes it to
  // bgm_omake.
  const Case cases[] = {
      {{2, 2, 2, 2, 2, 1}, false, "bgm_title", "bgm_title"},
      {{2, 2, 2, 2, 2, 2}, false, "", "bgm_ending"},
      {{2, 2, 2, 2, 2, 2}, true, "", "bgm_omake"},
  };
  for (const Case& c : cases) {
    Restart();
    SaveProgress(c.doors, {}, c.ending, true);
    Launch(false);
    ASSERT_EQ(Bgm(), "bgm_title");
    m_Home->ClickTitleStart();
    m_Home->ClickStart();
    RunFrames(1);
    ASSERT_EQ(m_Home->m_eStep, eSTEP::NONE);
    RunSeconds(0.6f);  // past the 0.5 s fade-out
    EXPECT_EQ(Bgm(), c.duringMove) << c.ending << " " << c.doors.back();
    // The room's own music starts with this call and not earlier, which is why the two later cases
    // are silent during the move.
    m_Home->MoveEndHome();
    EXPECT_EQ(Bgm(), c.inRoom) << c.ending << " " << c.doors.back();
  }
}

TEST_F(HomeTest, ReturnVisitAnimatesOnlyTheTrophyOfTheMarker) {
  // Stages 1 and 2 are clear, stage 3 is open and bonus stage 1 is clear, so trophies 0, 1 and 6
  // are earned. Marker 1 picks the trophy of stage 2 as the new one.
  SaveProgress({2, 2, 1}, {1});
  Launch(true, 1);
  EXPECT_EQ(m_Home->m_eStep, eSTEP::FADEIN_WAIT);
  EXPECT_FALSE(m_Home->m_Title->activeSelf());
  EXPECT_TRUE(m_Home->m_Home->activeSelf());
  EXPECT_FALSE(m_Home->m_HomeRoomAnimator->enabled());
  EXPECT_EQ(Bgm(), "bgm_title");
  EXPECT_TRUE(TrophyShown(0));
  EXPECT_FALSE(TrophyAnimates(0));  // resting picture
  EXPECT_FALSE(TrophyShown(1));     // waits for the fade-in
  EXPECT_FALSE(TrophyShown(2));
  EXPECT_TRUE(TrophyShown(6));  // bonus stage 1
  EXPECT_FALSE(TrophyShown(7));
  EXPECT_EQ(m_Home->m_AnimItemIndex, 1);

  // The fade-in is still running after half a second, so the new trophy must still be hidden; it
  // appears once the step reaches NONE.
  RunSeconds(0.5f);
  EXPECT_FALSE(TrophyShown(1));
  ASSERT_TRUE(RunUntil([&] { return m_Home->m_eStep == eSTEP::NONE; }, 1.0f));
  EXPECT_TRUE(TrophyShown(1));
  EXPECT_TRUE(TrophyAnimates(1));
  EXPECT_EQ(PlayingSE("se_item"), 1);

  m_Home->EndHomeTitle();
  // Index 2 is stage 3, the only door saved as 1. A cleared door does not get the open picture.
  EXPECT_TRUE(m_Home->m_WindowList[2]->m_Open->activeSelf());
  EXPECT_FALSE(m_Home->m_WindowList[0]->m_Open->activeSelf());
}

TEST_F(HomeTest, ReturnWithoutMarkerAnimatesNoTrophy) {
  SaveProgress({2, 2, 1});
  Launch(true, -1);
  // Long enough for the fade-in to end; other tests use the same wait to reach a room that takes
  // taps.
  RunSeconds(1.2f);
  EXPECT_EQ(m_Home->m_eStep, eSTEP::NONE);
  EXPECT_TRUE(TrophyShown(0));
  EXPECT_TRUE(TrophyShown(1));
  EXPECT_FALSE(TrophyAnimates(1));
  EXPECT_EQ(PlayingSE("se_item"), 0);
}

TEST_F(HomeTest, LastBonusTrophyLeadsToTheAllClearScene) {
  SaveProgress({2, 2, 2, 2, 2, 2}, {1, 1, 1, 1, 1, 1}, true, true);
  // Marker 11 is the trophy of bonus stage 6, the last one missing. The route to the all-clear
  // scene is already chosen when the room is built, before the trophy has been shown.
  Launch(true, 11);
  EXPECT_EQ(m_Home->m_eNextScene, eSCENE::ALLCLEAR);
  EXPECT_TRUE(m_Home->m_GalleryCol->activeSelf());
  EXPECT_TRUE(m_Home->m_AfterBg->activeSelf());
  EXPECT_FALSE(m_Home->m_NormalBg->activeSelf());
  EXPECT_EQ(m_Home->m_HomeRoomAnimator->GetComponent<SpriteRenderer>()->sprite->name, "tex_room_after");
  EXPECT_EQ(Bgm(), "bgm_omake");
  // With the all-clear scene ahead the fade-in leads to ITEM_WAIT and not to NONE, so the room
  // never opens for taps.
  ASSERT_TRUE(RunUntil([&] { return m_Home->m_eStep == eSTEP::ITEM_WAIT; }, 1.5f));
  EXPECT_TRUE(TrophyShown(11));
  // The tap hint must stay away here, since the room is about to leave by itself.
  m_Home->EndHomeTitle();
  EXPECT_FALSE(m_Home->m_HomeTouchAnimator->Owner().activeSelf());

  // Stands for the end of the trophy's animation; the next frame makes the logo and starts the
  // wait of 0.5 s.
  m_Home->MoveEndItem();
  RunFrames(1);
  EXPECT_EQ(m_Home->m_eStep, eSTEP::CLEAR_WAIT);
  EXPECT_TRUE(FindObject("Logo(Clone)"));
  RunSeconds(0.4f);
  EXPECT_EQ(m_Home->m_eStep, eSTEP::CLEAR_WAIT);
  ASSERT_TRUE(RunUntil([&] { return SceneLoaded("AllClear"); }, 2.0f));
  EXPECT_EQ(m_Common->m_eNowScene, eSCENE::ALLCLEAR);
  // The marker is used up, so the same trophy is not animated again on the next visit.
  EXPECT_EQ(m_Common->m_GetItemNo, -1);
}

TEST_F(HomeTest, DoorTapsSelectSwapTheNameAndEnter) {
  SaveProgress({2, 1, 1});
  Launch(true);
  RunSeconds(1.2f);
  ASSERT_EQ(m_Home->m_eStep, eSTEP::NONE);

  // Door 4 has no saved value in this test, which counts as closed.
  m_Home->OnTap(Door(4));  // locked
  EXPECT_EQ(PlayingSE("se_close"), 1);
  EXPECT_EQ(m_Home->m_NowSelNo, 0);
  EXPECT_FALSE(m_Home->m_StageName->activeSelf());

  // Plants a leftover marker to show that selecting a door clears it to -1.
  m_Common->m_GetItemNo = 3;
  m_Home->OnTap(Door(2));
  EXPECT_TRUE(m_Home->m_StageName->activeSelf());
  EXPECT_EQ(PlateName(), "en_stage_2");
  EXPECT_EQ(m_Home->m_NowSelNo, 2);
  EXPECT_EQ(PlayingSE("se_select"), 1);
  EXPECT_EQ(m_Common->m_GetItemNo, -1);

  // The selection changes at once but the name does not: m_NowSelNo is already 3 while the plate
  // still reads stage 2, until ChangeStageTex swaps the picture.
  m_Home->OnTap(Door(3));  // the plate goes out first; the picture changes when it is gone
  EXPECT_EQ(PlateName(), "en_stage_2");
  EXPECT_EQ(m_Home->m_NowSelNo, 3);
  m_Home->ChangeStageTex();
  EXPECT_EQ(PlateName(), "en_stage_3");

  // A second tap on the door already selected enters it, where the first tap on a door only
  // selects.
  m_Home->OnTap(Door(3));
  EXPECT_EQ(m_Home->m_eStep, eSTEP::FADE_OUT);
  EXPECT_EQ(m_Home->m_eNextScene, eSCENE::STAGE03);
  EXPECT_EQ(PlayingSE("se_decide"), 1);
  // The saved Tutorial value is 0 here, yet stage 3 must not start in tutorial mode.
  EXPECT_FALSE(m_Common->m_IsTutorial);
  m_Home->OnTap(Door(2));  // a second entry during the fade is ignored
  EXPECT_EQ(m_Home->m_eNextScene, eSCENE::STAGE03);

  RunFrames(1);
  EXPECT_EQ(m_Home->m_eStep, eSTEP::WAIT);
  EXPECT_FALSE(m_Home->m_HomeTouchAnimator->Owner().activeSelf());
  EXPECT_FALSE(m_Common->m_OptionButton->Owner().activeSelf());
  RunSeconds(1.1f);
  EXPECT_EQ(Bgm(), "");  // stopped over the fade
  ASSERT_TRUE(RunUntil([&] { return SceneLoaded("Stage03"); }, 1.0f));
}

// A locked door answers a tap with its sound and a short shake, and nothing else; an open door and
// the open ending door do not shake.
TEST_F(HomeTest, LockedDoorsShakeWhenTapped) {
  SaveProgress({2, 1});
  Launch(true);
  RunSeconds(1.2f);
  ASSERT_EQ(m_Home->m_eStep, eSTEP::NONE);
  // The checks below expect a signed angle, so a turn of five degrees reads as -5 and not as 355.
  auto angle = [](const Ref<GameObject>& obj) { return obj->transform()->eulerAngles().z; };
  Ref<GameObject> endingDoor = m_EndingDoor->gameObject();

  m_Home->OnTap(Door(5));
  m_EndingDoor->Touch();
  // The clip reaches its full turn of -5 at 0.1 s. The checks ask only for less than -1, which
  // leaves room for a frame more or less.
  RunSeconds(0.1f);
  EXPECT_LT(angle(Door(5)), -1.0f);
  EXPECT_LT(angle(endingDoor), -1.0f);
  EXPECT_EQ(PlayingSE("se_close"), 1);
  EXPECT_EQ(PlayingSE("se_ending_closed"), 1);
  EXPECT_EQ(m_Home->m_NowSelNo, 0);
  EXPECT_EQ(m_Home->m_eStep, eSTEP::NONE);  // the shake holds nothing up
  // Together 0.5 s, past the 0.3 s of the clip, so the state machine is back in Still and the
  // doors hang straight.
  RunSeconds(0.4f);
  EXPECT_FLOAT_EQ(angle(Door(5)), 0.0f);
  EXPECT_FLOAT_EQ(angle(endingDoor), 0.0f);

  // This door is saved as 1, so the tap selects it and leaves its angle at 0.
  m_Home->OnTap(Door(2));
  RunSeconds(0.1f);
  EXPECT_FLOAT_EQ(angle(Door(2)), 0.0f);
  EXPECT_EQ(m_Home->m_NowSelNo, 2);
}

TEST_F(HomeTest, ADoorWhoseRoomCannotLoadBringsTheRoomBackWithANotice) {
  SaveProgress({2, 1});
  Launch(true);
  RunSeconds(1.2f);
  // Removed only after the launch, so the room itself works and the failure comes from the scene
  // change alone.
  std::filesystem::remove(m_Assets / "scenes" / "Stage02.json");
  m_Home->OnTap(Door(2));
  m_Home->OnTap(Door(2));
  // The notice hangs under the shared data and not in the room, and is fetched before it shows so
  // that the wait below can watch it.
  Ref<DialogYesNo> notice = m_Common->GetComponentInChildren<DialogYesNo>(true);
  ASSERT_TRUE(notice);
  ASSERT_TRUE(RunUntil([&] { return notice->Owner().activeSelf(); }, 3.0f));
  ASSERT_TRUE(m_Home) << "the room stays";
  EXPECT_EQ(m_Home->m_eStep, eSTEP::NONE);
  // The failed change must also put the current scene back to HOME, or a later change would record
  // the wrong scene as the one left.
  EXPECT_EQ(m_Common->m_eNowScene, eSCENE::HOME);
  EXPECT_TRUE(m_Common->m_OptionButton->Owner().activeSelf());
  EXPECT_EQ(m_Common->GetFadeBoard()->m_eType, FadeBoard::eTYPE_LIST::FADEIN);
  // The music is looked at two frames later, because it need not be back in the frame that shows
  // the notice.
  RunFrames(2);
  EXPECT_EQ(Bgm(), "bgm_title") << "the room's music comes back";
  notice->ClickYes();
  // The room reacts again: another door leads into its stage.
  m_Home->OnTap(Door(1));
  m_Home->OnTap(Door(1));
  EXPECT_EQ(m_Home->m_eStep, eSTEP::FADE_OUT);
  ASSERT_TRUE(RunUntil([&] { return SceneLoaded("Stage01"); }, 3.0f));
}

TEST_F(HomeTest, PlateEnterControlEntersTheSelectedStage) {
  SaveProgress({1, 1});
  Launch(true);
  RunSeconds(1.2f);
  // With m_NowSelNo at 0 there is no stage to enter, so the control must do nothing.
  m_Home->OnTap(m_PlateEnter);  // nothing selected yet
  EXPECT_EQ(m_Home->m_eStep, eSTEP::NONE);
  m_Home->OnTap(Door(2));
  m_Home->OnTap(m_PlateEnter);
  EXPECT_EQ(m_Home->m_eStep, eSTEP::FADE_OUT);
  EXPECT_EQ(m_Home->m_eNextScene, eSCENE::STAGE02);
}

TEST_F(HomeTest, PlateNameFollowsTheLanguage) {
  // Korean has its own plate picture for stage 1 (named as the Japanese one), none for stage 2.
  WritePicture("Language/ko/Textures/home/ja_stage_1");
  struct Case {
    const char* locale;
    int door;
    const char* path;
  };
  const Case cases[] = {
      {"ja_JP", 1, "sprites/authored/ja_stage_1"},
      {"en", 1, "sprites/authored/en_stage_1"},
      {"ko_KR", 1, "Resources/Language/ko/Textures/home/ja_stage_1"},
      {"ko_KR", 2, "sprites/authored/en_stage_2"},  // missing: the English picture, not none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " door " + std::to_string(c.door));
    Restart();
    // Set before Launch, so that the shared data and the room are created with this locale in
    // force.
    Device::SetLanguageOverride(c.locale);
    SaveProgress({1, 1});
    Launch(true);
    RunSeconds(1.2f);
    m_Home->OnTap(Door(c.door));
    auto sprite = m_Home->m_StageNameSprite->sprite;
    EXPECT_EQ(sprite ? sprite->path : "<none>", c.path);
  }
}

TEST_F(HomeTest, TutorialModeOnlyForTheFirstUnsolvedEntryOfStageOne) {
  struct Case {
    int stage1;
    bool tutorialEnd;
    eSCENE entered;
    bool tutorial;
  };
  // The first row meets all three conditions; each later row breaks one of them: stage 1 already
  // clear, tutorial already finished, or another stage entered.
  const Case cases[] = {
      {1, false, eSCENE::STAGE01, true},
      {2, false, eSCENE::STAGE01, false},
      {1, true, eSCENE::STAGE01, false},
      {1, false, eSCENE::STAGE02, false},
  };
  for (const Case& c : cases) {
    Restart();
    SaveProgress({c.stage1, 1}, {}, false, c.tutorialEnd);
    Launch(true);
    // Called directly, with no taps and no wait for the fade-in, because only the choice of mode
    // is under test.
    m_Home->ChangeScene(c.entered);
    EXPECT_EQ(m_Common->m_IsTutorial, c.tutorial) << c.stage1 << " " << c.tutorialEnd;
  }
}

TEST_F(HomeTest, GalleryKeepsTheMusicWhileTheRoomFadesOut) {
  SaveProgress({2, 2, 2, 2, 2, 2}, {1, 1, 1, 1, 1, 1}, true, true);
  Launch(true);
  RunSeconds(1.2f);
  // One tap is enough here, unlike a door, which has to be selected first.
  m_Home->OnTap(m_Home->m_GalleryCol);
  EXPECT_EQ(m_Home->m_eNextScene, eSCENE::GALLERY);
  // A door's entry has silenced the music by about this time, so hearing it still shows that the
  // gallery is treated differently.
  RunSeconds(1.05f);
  EXPECT_EQ(Bgm(), "bgm_omake");
  ASSERT_TRUE(RunUntil([&] { return SceneLoaded("CGGallery"); }, 1.0f));
}

TEST_F(HomeTest, AfterTheEndingTheReviewRequestLeadsToItsPages) {
  SaveProgress({2, 2, 2, 2, 2, 2}, {}, true, true);
  Launch(true, -1, eSCENE::ENDING);
  // Coming from the ending, the room fades in over 3 s. The next wait of 2.5 s is still inside
  // that fade, so the request must not show yet.
  EXPECT_FLOAT_EQ(m_Common->GetFadeBoard()->m_FadeTime, 3.0f);
  RunSeconds(2.5f);
  EXPECT_FALSE(m_Home->m_ReviewDialog->Owner().activeSelf());
  ASSERT_TRUE(RunUntil([&] { return m_Home->m_ReviewDialog->Owner().activeSelf(); }, 1.0f));
  EXPECT_EQ(m_Home->m_ReviewDialog->m_Image->sprite->path, "Resources/Language/en/Textures/icon/tex_review");

  // Empties the record first, so that the comparison below covers just the two pages opened here,
  // in their order.
  Device::ClearOpenedUrls();
  m_Home->m_ReviewDialog->ClickReview();
  m_Home->m_ReviewDialog->ClickRequest();
  EXPECT_EQ(Device::OpenedUrls(),
            (std::vector<std::string>{std::string("market://details?id=") + WR_STORE_PACKAGE_ID, WR_SUPPORT_URL}));
  // Closing the request brings up the bonus stage dialog, so the two never cover each other.
  m_Home->m_ReviewDialog->ClickBack();
  EXPECT_FALSE(m_Home->m_ReviewDialog->Owner().activeSelf());
  EXPECT_TRUE(m_Home->m_DialogOk->Owner().activeSelf());
  EXPECT_EQ(m_Home->m_DialogOk->m_Image->sprite->name, "tex_omake_tutorial");
}

TEST_F(HomeTest, EndingDoorOpensOnlyBetweenTheLastClearAndTheEnding) {
  struct Case {
    std::vector<int> doors;
    bool ending;
    bool open;
  };
  // The first case lacks one clear, the second has already seen the ending, and only the third
  // meets both conditions.
  const Case cases[] = {
      {{2, 2, 2, 2, 2, 1}, false, false},
      {{2, 2, 2, 2, 2, 2}, true, false},
      {{2, 2, 2, 2, 2, 2}, false, true},
  };
  for (const Case& c : cases) {
    Restart();
    SaveProgress(c.doors, {}, c.ending, true);
    Launch(true);
    RunSeconds(1.2f);
    EXPECT_EQ(m_EndingDoor->m_Clear->activeSelf(), c.open);
    m_EndingDoor->Touch();
    if (!c.open) {
      EXPECT_EQ(PlayingSE("se_ending_closed"), 1);
      EXPECT_EQ(m_Home->m_eStep, eSTEP::NONE);
      continue;
    }
    EXPECT_EQ(m_Home->m_eStep, eSTEP::FADE_OUT);
    EXPECT_EQ(m_Home->m_eNextScene, eSCENE::ENDING);
    EXPECT_EQ(PlayingSE("se_ending"), 1);
    // The ending counts as seen from the touch on, before its scene has loaded.
    EXPECT_EQ(Prefs::GetInt("Ending", 0), 1);
    RunFrames(1);
    // The reference turns false once its object is destroyed, so after one frame there is no door
    // left to touch a second time.
    EXPECT_FALSE(m_EndingDoor);
    EXPECT_FLOAT_EQ(m_Common->GetFadeBoard()->m_FadeTime, 2.5f);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded("Ending"); }, 3.0f));
  }
}

TEST_F(HomeTest, EndingDoorIgnoresTapsWhileTheRoomIsLeaving) {
  // With all six stages clear and the ending unseen this door would open, so only the departure
  // already under way can hold it back.
  SaveProgress({2, 2, 2, 2, 2, 2}, {}, false, true);
  Launch(true);
  RunSeconds(1.2f);
  m_Home->OnTap(Door(1));
  m_Home->OnTap(Door(1));
  ASSERT_EQ(m_Home->m_eNextScene, eSCENE::STAGE01);
  m_EndingDoor->Touch();
  EXPECT_EQ(m_Home->m_eNextScene, eSCENE::STAGE01);
  // The touch must not save anything either, or the ending would count as seen while the player
  // goes to stage 1.
  EXPECT_EQ(Prefs::GetInt("Ending", 0), 0);
}

}  // namespace
}  // namespace wr::test
