/*
 * Runs the title and the room behind it. Start rebuilds the room from CommonData (trophies,
 * background, music) and chooses title or room, then Update works through m_eStep. A title start
 * passes through ClickTitleStart, ClickStart, CHANGE_HOME, MoveEndHome and EndHomeTitle; these
 * methods are registered as ops and push the flow on from outside Update. Taps are taken only in
 * step NONE, so a running sequence locks the room. A departure sets m_eNextScene and goes through
 * FADE_OUT, and only CHANGE_SCENE performs the change.
 */
#include "scenes/main_home.h"
#include "solver/solve_rule.h"

#include "dialogs/dialog_review.h"
#include "dialogs/dialog_yes_no.h"
#include "platform/animator.h"
#include "platform/assets.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/reflection.h"
#include "platform/sprite_renderer.h"
#include "platform/time.h"
#include "platform/world.h"
#include "presentation/fade_board.h"
#include "scenes/scene_util.h"
#include "stage/touch_window.h"

namespace wr {

using eSCENE = CommonData::eSCENE_LIST;
using eWINDOW = CommonData::eWINDOW_STATE_LIST;

namespace {
Ref<GameObject> ObjectOf(const Ref<Animator>& anim) { return anim ? anim->gameObject() : Ref<GameObject>(); }
}  // namespace

// ---------------------------------------------------------------- helpers

bool MainHome::IsAllStageClear() const {
  if (!m_CommonData) return false;
  for (int n = 1; n <= CommonData::STAGE_MAX; ++n) {
    if (m_CommonData->GetWindowState(n) != eWINDOW::CLEAR) return false;
  }
  return true;
}

bool MainHome::IsOmakeAllClear() const { return m_CommonData && m_CommonData->IsOmakeAllClear(); }
bool MainHome::IsEnding() const { return m_CommonData && m_CommonData->m_IsEnding; }

void MainHome::PlaySE(const AudioClipRef& clip) { PlaySEIf(clip); }

const AudioClipRef& MainHome::RoomBGM() const {
  // The order matters: once m_IsEnding is set the omake track wins, even if all stages are clear.
  // Start makes the same choice, and LOAD_CHECK uses this one to bring the music back.
  return IsEnding() ? m_OmakeBGM : IsAllStageClear() ? m_EndingBGM : m_StartBGM;
}
void MainHome::PlayBGM(const AudioClipRef& clip) { PlayBGMIf(clip, true); }
void MainHome::StopBGM(float fadeoutTime) { StopBGMIf(fadeoutTime); }

void MainHome::ShowTapHint(bool shown) { SetActiveIf(ObjectOf(m_HomeTouchAnimator), shown); }

// Needs m_CommonData set and an index inside m_ItemList, as at() throws otherwise; Start checks
// both before calling. A newly earned trophy stays hidden here, and its index is kept in
// m_AnimItemIndex for FADEIN_WAIT to show.
void MainHome::ShowTrophy(int index, bool cleared) {
  Ref<GameObject> item = m_ItemList.at(static_cast<size_t>(index));
  if (!item) return;
  if (!cleared) {
    item->SetActive(false);
    return;
  }
  item->SetActive(true);
  if (m_CommonData->m_IsStartTitle && index == m_CommonData->m_GetItemNo) {
    // Newly earned: shown again with its earning animation once the fade-in is over.
    item->SetActive(false);
    m_AnimItemIndex = index;
  } else if (Ref<Animator> anim = item->GetComponentInChildren<Animator>(true)) {
    anim->SetEnabled(false);  // rests on its final picture
  }
}

// Picks the picture in two passes: first entry stageNo - 1 of the Japanese or English list, so
// stage 3 takes entry 2, then a picture from the language's own folder over it. Each return after
// the first pass leaves the list picture on the plate.
void MainHome::SetPlateSprite(int stageNo) {
  if (!m_StageNameSprite || !m_CommonData) return;
  const auto& list =
      m_CommonData->m_eLang == CommonData::eLANG_LIST::JAPANESE ? m_StageSpriteList : m_StageSpriteListEn;
  if (stageNo < 1 || static_cast<size_t>(stageNo) > list.size()) {
    Log::Warning("MainHome on " + Owner().Name() + ": no stage name picture for stage " + std::to_string(stageNo));
    return;
  }
  m_StageNameSprite->sprite = list[static_cast<size_t>(stageNo - 1)];
  // The two authored lists are Japanese and English; the other languages take the picture of the
  // same name from their own folder, and keep the English one only where theirs is missing.
  const auto lang = m_CommonData->m_eLang;
  if (lang == CommonData::eLANG_LIST::JAPANESE || lang == CommonData::eLANG_LIST::ENGLISH) return;
  // The file name comes from the Japanese list even though the plate now holds the English
  // picture. A list that is too short gives an empty temporary, which the const reference keeps
  // alive to the end of the method.
  const SpriteRef& authored = m_StageSpriteList.size() >= static_cast<size_t>(stageNo)
                                  ? m_StageSpriteList[static_cast<size_t>(stageNo - 1)]
                                  : SpriteRef();
  if (!authored) return;
  if (SpriteRef own = Resources::LoadSprite(m_CommonData->GetLanguageFolderName() + "Textures/home/" + authored->name)) {
    m_StageNameSprite->sprite = own;
  }
}

// ---------------------------------------------------------------- lifecycle

void MainHome::Awake() {
  m_CommonData = FindOrCreateCommonData("MainHome on " + Owner().Name());
  if (!m_CommonData) return;
  m_CommonData->FindMainCamera();
  m_CommonData->AdjustCamera();
  ShowOptionButton(m_CommonData, true);
}

void MainHome::Start() {
  if (!m_CommonData) m_CommonData = FindOrCreateCommonData("MainHome on " + Owner().Name());
  if (!m_CommonData) return;
  CommonData& common = *m_CommonData;

  // Reset before the ShowTrophy calls, which set it when they meet the new trophy; -1 means none
  // is to be animated.
  m_AnimItemIndex = -1;
  bool allClear = true;
  for (int n = 1; n <= CommonData::STAGE_MAX; ++n) {
    bool cleared = common.GetWindowState(n) == eWINDOW::CLEAR;
    // Worked out before the list check, so a missing trophy entry does not alter the all-clear
    // result.
    allClear = allClear && cleared;
    if (static_cast<size_t>(n - 1) >= m_ItemList.size()) {
      Log::Warning("MainHome on " + Owner().Name() + ": no trophy for stage " + std::to_string(n));
      continue;
    }
    ShowTrophy(n - 1, cleared);
  }
  for (int n = 1; n <= CommonData::STAGE_MAX; ++n) {
    // The omake trophies follow the six stage trophies: n = 1 gives entry 6 and n = 6 gives entry
    // 11.
    int k = n + 5;
    if (static_cast<size_t>(k) >= m_ItemList.size()) continue;
    ShowTrophy(k, common.IsOmakeStageClear(n));
  }

  if (Ref<FadeBoard> board = FadeBoardOf(m_CommonData)) {
    board->Start(FadeBoard::eTYPE_LIST::FADEIN, FadeBoard::eCOLOR_LIST::WHITE,
                 common.m_ePreScene == eSCENE::ENDING ? 3.0f : 1.0f);
  }

  if (m_NormalBg && m_AfterBg) {
    m_AfterBg->SetActive(common.m_IsEnding);
    m_NormalBg->SetActive(!common.m_IsEnding);
  }

  const bool omakeAllClear = IsOmakeAllClear();
  if (omakeAllClear && m_HomeRoomAnimator) {
    if (Ref<SpriteRenderer> room = m_HomeRoomAnimator->GetComponent<SpriteRenderer>()) room->sprite = m_AFterBGTex;
  }

  // While m_IsStartTitle is false the title is shown and the flag set, so the next Start with the
  // same CommonData goes straight to the room. The trophies above are handled before the flag
  // changes, so none counts as newly earned on a title start.
  if (common.m_IsStartTitle) {
    SetActiveIf(m_Title, false);
    SetActiveIf(m_Home, true);
    if (m_HomeRoomAnimator) m_HomeRoomAnimator->SetEnabled(false);
    SetActiveIf(ObjectOf(m_HomeTitleAnimator), true);
    SetActiveIf(m_Mask, false);
    if (omakeAllClear) SetActiveIf(m_GalleryCol, true);
    PlayBGM(common.m_IsEnding ? m_OmakeBGM : allClear ? m_EndingBGM : m_StartBGM);
    SetActiveIf(m_ClearBgEffect, true);
    m_eStep = eSTEP_LIST::HOME_START;
  } else {
    SetActiveIf(m_Title, true);
    SetActiveIf(m_Home, false);
    common.m_IsStartTitle = true;
    if (m_HomeRoomAnimator) m_HomeRoomAnimator->SetEnabled(true);
    SetActiveIf(ObjectOf(m_HomeTitleAnimator), false);
    SetActiveIf(m_GalleryCol, false);
    PlayBGM(m_StartBGM);
    m_eStep = eSTEP_LIST::TITLE_WAIT;
  }

  // Leads from the new trophy into the all-clear scene. The preset m_eNextScene makes FADEIN_WAIT
  // go on to ITEM_WAIT, where taps are refused, until MoveEndItem starts the logo.
  if (m_AnimItemIndex >= 1 && omakeAllClear) {
    ShowTapHint(false);
    m_eNextScene = eSCENE::ALLCLEAR;
  }

  if (common.m_IsTutorialEnd) {
    ShowTapHint(false);
  } else if (Ref<GameObject> hint = ObjectOf(m_HomeTouchAnimator)) {
    common.ChangeSpriteTex("Textures/", hint);
  }

  if (m_ReviewDialog) {
    Ref<MainHome> self = RefTo(this);
    // The call comes later, from the dialog, so the lambda tests its Ref first. ClickEvent then
    // reads the result from the dialog itself.
    m_ReviewDialog->m_ClickEvent = [self] {
      if (self) self->ClickEvent();
    };
  }
  m_IsReview = common.m_ePreScene == eSCENE::ENDING;
}

void MainHome::Update() {
  switch (m_eStep) {
    case eSTEP_LIST::CHANGE_HOME:
      // Stops the title's track only when MoveEndHome will start another one; otherwise m_StartBGM
      // plays on into the room.
      if (IsEnding() || IsAllStageClear()) StopBGM(0.5f);
      if (m_TitleAnimator) m_TitleAnimator->SetEnabled(true);
      SetActiveIf(m_Home, true);
      m_eStep = eSTEP_LIST::NONE;
      break;
    case eSTEP_LIST::HOME_START:
      m_eStep = eSTEP_LIST::FADEIN_WAIT;
      break;
    case eSTEP_LIST::FADEIN_WAIT:
      // Holds everything until the fade is idle, so the new trophy's animation and sound do not
      // run behind the white.
      if (!FadeIdle(FadeBoardOf(m_CommonData))) break;
      if (m_AnimItemIndex >= 0 && static_cast<size_t>(m_AnimItemIndex) < m_ItemList.size()) {
        SetActiveIf(m_ItemList[static_cast<size_t>(m_AnimItemIndex)], true);
        PlaySE(m_ItemSe);
      }
      m_eStep = m_eNextScene == eSCENE::ALLCLEAR ? eSTEP_LIST::ITEM_WAIT : eSTEP_LIST::NONE;
      if (m_IsReview) ShowDialog();
      break;
    case eSTEP_LIST::FADE_OUT:
      if (Ref<FadeBoard> board = FadeBoardOf(m_CommonData)) {
        board->Start(FadeBoard::eTYPE_LIST::FADEOUT, FadeBoard::eCOLOR_LIST::WHITE,
                     m_eNextScene == eSCENE::ENDING ? 2.5f : 1.0f);
      }
      // The gallery keeps the room's music until it starts its own.
      if (m_eNextScene != eSCENE::GALLERY) StopBGM(1.0f);
      ShowOptionButton(m_CommonData, false);
      ShowTapHint(false);
      m_eStep = eSTEP_LIST::WAIT;
      break;
    case eSTEP_LIST::WAIT:
      if (FadeIdle(FadeBoardOf(m_CommonData))) m_eStep = eSTEP_LIST::CHANGE_SCENE;
      break;
    case eSTEP_LIST::CHANGE_SCENE:
      m_eStep = eSTEP_LIST::NONE;
      if (!m_CommonData) break;
      // Drops the mark of the earned trophy, so its animation is not repeated on the next visit.
      m_CommonData->m_GetItemNo = -1;
      m_CommonData->ChangeScene(m_eNextScene);
      // Set after the call: if the new scene replaces this one, LOAD_CHECK is not reached. If this
      // object is still updated in the next frame, the change failed, and that step restarts the
      // music FADE_OUT stopped and returns to NONE so that taps are taken again.
      m_eStep = eSTEP_LIST::LOAD_CHECK;
      break;
    case eSTEP_LIST::LOAD_CHECK:
      Log::Info("MainHome on " + Owner().Name() + ": the scene change did not happen; the room goes on");
      if (m_eNextScene != eSCENE::GALLERY) PlayBGM(RoomBGM());
      m_eStep = eSTEP_LIST::NONE;
      break;
    case eSTEP_LIST::CLEAR_LOGO:
      if (m_AllClear) Instantiate(m_AllClear);
      // The all-clear object gets m_AllClearWait seconds before the usual fade-out; m_eNextScene
      // already holds ALLCLEAR from Start.
      m_Time = m_AllClearWait;
      m_eStep = eSTEP_LIST::CLEAR_WAIT;
      break;
    case eSTEP_LIST::CLEAR_WAIT:
      m_Time -= Time::deltaTime();
      if (m_Time < 0) m_eStep = eSTEP_LIST::FADE_OUT;
      break;
    case eSTEP_LIST::NONE:
    case eSTEP_LIST::TITLE_WAIT:
    case eSTEP_LIST::START_WAIT:
    case eSTEP_LIST::ITEM_WAIT:
      break;
  }
}

// ---------------------------------------------------------------- title to room

void MainHome::ClickTitleStart() {
  // Only starts the animation and puts up the mask. Update has no exit from START_WAIT, so the
  // flow rests until ClickStart is called.
  if (m_StartAnimator) m_StartAnimator->SetEnabled(true);
  SetActiveIf(m_Mask, true);
  PlaySE(m_StarttSe);
  m_eStep = eSTEP_LIST::START_WAIT;
}

void MainHome::ClickStart() {
  SetActiveIf(ObjectOf(m_StartAnimator), false);
  m_eStep = eSTEP_LIST::CHANGE_HOME;
}

void MainHome::MoveEndHome() {
  SetActiveIf(ObjectOf(m_HomeTitleAnimator), true);
  SetActiveIf(m_Title, false);
  SetActiveIf(m_Mask, false);
  if (IsOmakeAllClear()) SetActiveIf(m_GalleryCol, true);
  SetActiveIf(m_ClearBgEffect, true);
  // With neither condition met nothing is started, because CHANGE_HOME left m_StartBGM playing.
  if (!IsEnding()) {
    if (IsAllStageClear()) PlayBGM(m_EndingBGM);
  } else {
    PlayBGM(m_OmakeBGM);
  }
  // m_IsUpdate makes this dialog a one-time event: the flag is set with it and Save follows at
  // once.
  if (m_CommonData && !m_CommonData->m_IsUpdate) {
    ShowTwitterDialog();
    m_CommonData->m_IsUpdate = true;
    m_CommonData->Save();
  }
}

// Points the player to the next stage: the first OPEN door plays its animation, and the loop stops
// there even if the door's entry is missing. With stages 1 and 2 CLEAR and 3 OPEN, entry 2 of
// m_WindowList plays.
void MainHome::EndHomeTitle() {
  if (m_CommonData) {
    for (int n = 1; n <= CommonData::STAGE_MAX; ++n) {
      if (m_CommonData->GetWindowState(n) != eWINDOW::OPEN) continue;
      if (static_cast<size_t>(n - 1) < m_WindowList.size() && m_WindowList[static_cast<size_t>(n - 1)]) {
        m_WindowList[static_cast<size_t>(n - 1)]->PlayAnim();
      } else {
        Log::Warning("MainHome on " + Owner().Name() + ": no door for stage " + std::to_string(n));
      }
      break;
    }
  }
  const bool tutorialEnd = m_CommonData && m_CommonData->m_IsTutorialEnd;
  // The hint stays away while the all-clear sequence is due, and for good once the tutorial is
  // done.
  if (m_eNextScene != eSCENE::ALLCLEAR && !tutorialEnd) ShowTapHint(true);
}

void MainHome::ChangeStageTex() {
  // Reads the current m_NowSelNo, not a number kept from the tap, so when several doors are tapped
  // while the plate goes out, the last one is shown.
  if (m_NowSelNo < 1 || static_cast<size_t>(m_NowSelNo) > m_StageSpriteList.size()) return;
  SetPlateSprite(m_NowSelNo);
  if (m_StageName) {
    if (Ref<Animator> plate = m_StageName->GetComponent<Animator>()) plate->SetTrigger("StartTrigger");
  }
}

// Ends ITEM_WAIT. For an ordinary trophy m_eNextScene is not ALLCLEAR, and the step stays as it
// is.
void MainHome::MoveEndItem() {
  if (m_eNextScene == eSCENE::ALLCLEAR) m_eStep = eSTEP_LIST::CLEAR_LOGO;
}

// ---------------------------------------------------------------- taps and scene changes

void MainHome::OnPointerClick(const PointerEventData& data) { OnTap(data.hitObject); }

// Tries the doors, then the gallery area, then the name plate, and the first match ends the tap.
// The first tap on an unlocked door selects it and a second tap on the same door enters; a closed
// door leaves the selection alone.
void MainHome::OnTap(const Ref<GameObject>& tapped) {
  if (m_eStep != eSTEP_LIST::NONE || !tapped || !m_CommonData) return;

  for (const Ref<TouchWindow>& door : m_WindowList) {
    if (!door || door->gameObject() != tapped) continue;
    const int stageNo = door->m_StageNo;
    if (m_CommonData->GetWindowState(stageNo) == eWINDOW::CLOSE) {
      // The sound alone is easy to miss (under the music, or with no sound at all): the door shakes too.
      PlaySE(m_CloseSe);
      door->PlayLocked();
      return;
    }
    if (m_NowSelNo == stageNo) {
      // Stage numbers double as scene numbers, so stage 3 casts straight to scene 3.
      ChangeScene(static_cast<eSCENE>(stageNo));
      PlaySE(m_DecideSe);
    } else {
      if (m_StageName && m_StageName->activeSelf()) {
        // The picture is swapped by ChangeStageTex once the plate has gone out.
        if (Ref<Animator> plate = m_StageName->GetComponent<Animator>()) plate->SetTrigger("EndTrigger");
      } else {
        SetActiveIf(m_StageName, true);
        SetPlateSprite(stageNo);
      }
      m_NowSelNo = stageNo;
      PlaySE(m_SelectSe);
    }
    m_CommonData->m_GetItemNo = -1;
    return;
  }

  if (m_GalleryCol && tapped == m_GalleryCol) {
    SetActiveIf(m_StageName, false);
    m_eNextScene = eSCENE::GALLERY;
    PlaySE(m_DecideSe);
    m_eStep = eSTEP_LIST::FADE_OUT;
    return;
  }

  // The tappable parts of the plate are its children, so the parent is compared. A tap there
  // enters the selected stage as a second tap on its door would; the test for > 0 keeps an unset
  // number from becoming a scene.
  Ref<Transform> parent = tapped->transform()->parent();
  if (m_StageName && parent && parent->gameObject() == m_StageName && m_NowSelNo > 0) {
    ChangeScene(static_cast<eSCENE>(m_NowSelNo));
    PlaySE(m_DecideSe);
  }
}

// Only arms the departure; the fade starts in a later Update. m_IsTutorial is rewritten on each
// call, so it is true just for stage 1 while that is OPEN and the tutorial unfinished, and false
// for another stage or a replay of a cleared stage 1.
void MainHome::ChangeScene(CommonData::eSCENE_LIST no) {
  m_eNextScene = no;
  m_eStep = eSTEP_LIST::FADE_OUT;
  if (!m_CommonData) return;
  m_CommonData->m_IsTutorial = no == eSCENE::STAGE01 && m_CommonData->GetWindowState(1) == eWINDOW::OPEN &&
                               !m_CommonData->m_IsTutorialEnd;
}

void MainHome::GotoEnding() {
  SetActiveIf(m_StageName, false);
  m_eNextScene = eSCENE::ENDING;
  PlaySE(m_EndingSe);
  m_eStep = eSTEP_LIST::FADE_OUT;
}

// ---------------------------------------------------------------- dialogs

void MainHome::ShowDialog() {
  // The path begins with the current language's folder, so the dialog gets that language's
  // picture; the two dialogs below build their paths the same way.
  if (m_ReviewDialog && m_CommonData) m_ReviewDialog->Show(m_CommonData->GetLanguageFolderName() + "Textures/icon/tex_review");
}

void MainHome::RequestReview() { ShowDialog(); }

void MainHome::ShowOmakeDialog() {
  if (m_DialogOk && m_CommonData) m_DialogOk->Show(m_CommonData->GetLanguageFolderName() + "Textures/tex_omake_tutorial");
}

void MainHome::ShowTwitterDialog() {
  if (m_TwitterDialog && m_CommonData) m_TwitterDialog->Show(m_CommonData->GetLanguageFolderName() + "Textures/tex_twitter");
}

void MainHome::OpenUrl() { Device::OpenURL(std::string("market://details?id=") + WR_STORE_PACKAGE_ID); }

void MainHome::ClickEvent() {
  if (!m_ReviewDialog) return;
  // BACK leads on to the omake dialog, so the two can appear one after the other.
  switch (m_ReviewDialog->m_eResult) {
    case DialogReview::eRESULT_LIST::BACK:
      ShowOmakeDialog();
      break;
    case DialogReview::eRESULT_LIST::REVIEW:
      OpenUrl();
      break;
    case DialogReview::eRESULT_LIST::REQUEST:
      Device::OpenURL(WR_SUPPORT_URL);
      break;
    case DialogReview::eRESULT_LIST::NONE:
      break;
  }
}

WR_REGISTER_ENUM(MainHome::eSTEP_LIST, {{"NONE", 0},
                                        {"TITLE_WAIT", 1},
                                        {"START_WAIT", 2},
                                        {"CHANGE_HOME", 3},
                                        {"HOME_START", 4},
                                        {"FADEIN_WAIT", 5},
                                        {"FADE_OUT", 6},
                                        {"WAIT", 7},
                                        {"CHANGE_SCENE", 8},
                                        {"ITEM_WAIT", 9},
                                        {"CLEAR_LOGO", 10},
                                        {"CLEAR_WAIT", 11},
                                        {"LOAD_CHECK", 12}});

// Stage solver: The home screen, outside the stages.
WR_SOLVE_INERT(MainHome);

// The names are strings apart from the members they point to: the spellings m_AFterBGTex and
// m_StarttSe are the registered ones, and renaming a member alone does not change them.
WR_REGISTER_COMPONENT(MainHome) {
  // The stage name on the plate and the tap hint; its dialogs localise themselves.
  t.Localises([](const MainHome& h, LocalisedObjects& objects) {
    objects.Add(h.m_StageNameSprite);
    objects.Add(h.m_HomeTouchAnimator);
  });
  t.Field("m_ItemList", &MainHome::m_ItemList);
  t.Field("m_WindowList", &MainHome::m_WindowList);
  t.Field("m_StageSpriteList", &MainHome::m_StageSpriteList);
  t.Field("m_StageSpriteListEn", &MainHome::m_StageSpriteListEn);
  t.Field("m_NormalBg", &MainHome::m_NormalBg);
  t.Field("m_AfterBg", &MainHome::m_AfterBg);
  t.Field("m_AFterBGTex", &MainHome::m_AFterBGTex);
  t.Field("m_ClearBgEffect", &MainHome::m_ClearBgEffect);
  t.Field("m_Title", &MainHome::m_Title);
  t.Field("m_Home", &MainHome::m_Home);
  t.Field("m_StageName", &MainHome::m_StageName);
  t.Field("m_StageNameSprite", &MainHome::m_StageNameSprite);
  t.Field("m_TitleAnimator", &MainHome::m_TitleAnimator);
  t.Field("m_StartAnimator", &MainHome::m_StartAnimator);
  t.Field("m_HomeTitleAnimator", &MainHome::m_HomeTitleAnimator);
  t.Field("m_HomeRoomAnimator", &MainHome::m_HomeRoomAnimator);
  t.Field("m_HomeTouchAnimator", &MainHome::m_HomeTouchAnimator);
  t.Field("m_AllClear", &MainHome::m_AllClear);
  t.Field("m_AllClearWait", &MainHome::m_AllClearWait);
  t.Field("m_GalleryCol", &MainHome::m_GalleryCol);
  t.Field("m_Mask", &MainHome::m_Mask);
  t.Field("m_StartBGM", &MainHome::m_StartBGM);
  t.Field("m_EndingBGM", &MainHome::m_EndingBGM);
  t.Field("m_OmakeBGM", &MainHome::m_OmakeBGM);
  t.Field("m_StarttSe", &MainHome::m_StarttSe);
  t.Field("m_SelectSe", &MainHome::m_SelectSe);
  t.Field("m_ItemSe", &MainHome::m_ItemSe);
  t.Field("m_DecideSe", &MainHome::m_DecideSe);
  t.Field("m_EndingSe", &MainHome::m_EndingSe);
  t.Field("m_CloseSe", &MainHome::m_CloseSe);
  t.Field("m_ReviewDialog", &MainHome::m_ReviewDialog);
  t.Field("m_DialogOk", &MainHome::m_DialogOk);
  t.Field("m_TwitterDialog", &MainHome::m_TwitterDialog);
  // TITLE_WAIT, START_WAIT and ITEM_WAIT have no exit in Update; they depend on ClickTitleStart,
  // ClickStart and MoveEndItem being called through these ops.
  t.Op("ClickTitleStart", &MainHome::ClickTitleStart);
  t.Op("ClickStart", &MainHome::ClickStart);
  t.Op("MoveEndHome", &MainHome::MoveEndHome);
  t.Op("EndHomeTitle", &MainHome::EndHomeTitle);
  t.Op("ChangeStageTex", &MainHome::ChangeStageTex);
  t.Op("MoveEndItem", &MainHome::MoveEndItem);
  t.Op("RequestReview", &MainHome::RequestReview);
  t.Op("GotoEnding", &MainHome::GotoEnding);
}

}  // namespace wr
