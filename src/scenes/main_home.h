#pragma once
// MainHome: the home scene. The title screen (once per run), then the room with the six stage
// doors, the trophy shelf, the stage name plate, the ending door and the gallery entrance. Builds
// the room from the saved progress, animates a newly earned trophy, routes to the all-clear scene
// after the last bonus trophy and leaves every time through a white fade.
//
// Animation events and UI bindings move the title flow on (ClickTitleStart, ClickStart,
// MoveEndHome, EndHomeTitle, ChangeStageTex, MoveEndItem); the step machine does the fades, the
// timers and the scene change. Taps on the room's objects reach it through its object's children.

#include <cstdint>
#include <vector>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/pointer.h"
#include "state/common_data.h"

namespace wr {

class Animator;
class SpriteRenderer;
class TouchWindow;
class DialogReview;
class DialogYesNo;

class MainHome : public Component, public IPointerClick {
 public:
  enum class eSTEP_LIST : int32_t {
    NONE = 0,
    TITLE_WAIT = 1,
    START_WAIT = 2,
    CHANGE_HOME = 3,
    HOME_START = 4,
    FADEIN_WAIT = 5,
    FADE_OUT = 6,
    WAIT = 7,
    CHANGE_SCENE = 8,
    ITEM_WAIT = 9,
    CLEAR_LOGO = 10,
    CLEAR_WAIT = 11,
    // The frame after a scene change was asked for: still here means it failed, and the room
    // takes its music back (the state object brings the screen back and says why).
    LOAD_CHECK = 12,
  };

  // ---- authored
  std::vector<Ref<GameObject>> m_ItemList;  // trophies: 0..5 stages, 6..11 bonus stages (may be shorter)
  std::vector<Ref<TouchWindow>> m_WindowList;
  std::vector<SpriteRef> m_StageSpriteList;    // Japanese stage names
  std::vector<SpriteRef> m_StageSpriteListEn;  // every other language
  Ref<GameObject> m_NormalBg;
  Ref<GameObject> m_AfterBg;
  SpriteRef m_AFterBGTex;
  Ref<GameObject> m_ClearBgEffect;
  Ref<GameObject> m_Title;
  Ref<GameObject> m_Home;
  Ref<GameObject> m_StageName;  // animator triggers "StartTrigger" / "EndTrigger"
  Ref<SpriteRenderer> m_StageNameSprite;
  Ref<Animator> m_TitleAnimator;
  Ref<Animator> m_StartAnimator;
  Ref<Animator> m_HomeTitleAnimator;
  Ref<Animator> m_HomeRoomAnimator;
  Ref<Animator> m_HomeTouchAnimator;
  Ref<GameObject> m_AllClear;  // template of the all-clear logo
  float m_AllClearWait = 0;
  Ref<GameObject> m_GalleryCol;
  Ref<GameObject> m_Mask;
  AudioClipRef m_StartBGM;
  AudioClipRef m_EndingBGM;
  AudioClipRef m_OmakeBGM;
  AudioClipRef m_StarttSe;
  AudioClipRef m_SelectSe;
  AudioClipRef m_ItemSe;
  AudioClipRef m_DecideSe;
  AudioClipRef m_EndingSe;
  AudioClipRef m_CloseSe;
  Ref<DialogReview> m_ReviewDialog;
  Ref<DialogYesNo> m_DialogOk;
  Ref<DialogYesNo> m_TwitterDialog;

  // ---- run time
  Ref<CommonData> m_CommonData;
  eSTEP_LIST m_eStep = eSTEP_LIST::NONE;
  CommonData::eSCENE_LIST m_eNextScene = CommonData::eSCENE_LIST::HOME;
  int32_t m_AnimItemIndex = -1;
  int32_t m_NowSelNo = 0;
  float m_Time = 0;
  bool m_IsReview = false;

  // ---- bound when the scene is authored
  void ClickTitleStart();
  void ClickStart();
  void MoveEndHome();
  void EndHomeTitle();
  void ChangeStageTex();
  void MoveEndItem();
  void RequestReview();

  // ---- called by code
  void GotoEnding();
  void ChangeScene(CommonData::eSCENE_LIST no);
  void ShowOmakeDialog();
  void ShowTwitterDialog();
  void ShowDialog();
  void OpenUrl();
  void ClickEvent();

  // A tap on one of the room's objects.
  void OnTap(const Ref<GameObject>& tapped);
  void OnPointerClick(const PointerEventData& data) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bool IsAllStageClear() const;
  bool IsOmakeAllClear() const;
  bool IsEnding() const;
  void ShowTrophy(int index, bool cleared);
  void SetPlateSprite(int stageNo);
  void ShowTapHint(bool shown);
  void PlaySE(const AudioClipRef& clip);
  void PlayBGM(const AudioClipRef& clip);
  // The room's music for the progress made: the bonus, the all-clear or the normal loop.
  const AudioClipRef& RoomBGM() const;
  void StopBGM(float fadeoutTime);
};

}  // namespace wr
