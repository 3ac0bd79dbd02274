#pragma once
// OptionMain: the options and hint menu, scene "Option", loaded on top of the running scene. Sets
// the two volumes (saved only when the menu is closed), leads home, and inside a stage reveals
// hint 1, then hint 2, each after a confirmed and completed rewarded video. The game's time stands
// still while the menu is open.

#include <cstdint>

#include "dialogs/back_key.h"
#include "platform/component.h"
#include "platform/game_object.h"

namespace wr {

class Canvas;
class CommonData;
class DialogYesNo;
class HintManager;
class Slider;
class SoundManager;
class Text;

class OptionMain : public Component, public IBackKey {
 public:
  enum class eSTEP_LIST : int32_t { NONE = 0, START = 1, FADEOUT = 2, END = 3, MAX = 4 };
  enum class eDIALOGSTATE_LIST : int32_t { NONE = 0, HINT1_CHECK = 1, HINT2_CHECK = 2, GOTO_HOME = 3 };

  static constexpr const char* OPTION_SCENE = "Option";
  static constexpr const char* AD_LOADED_LOG = "加载广告";
  // A rewarded video that has not loaded this long after the request (no fill, an error, no
  // network) is given up: the player sees the error dialog instead of waiting in silence.
  static constexpr float kAdLoadTimeout = 10.0f;

  // ---- authored
  Ref<Slider> m_SliderBgm;
  Ref<Slider> m_SliderSe;
  Ref<GameObject> m_ButtonGotoHome;
  Ref<GameObject> m_ButtonHint1;
  Ref<GameObject> m_ButtonHint2;
  Ref<GameObject> m_HintData1;
  Ref<GameObject> m_HintData2;
  Ref<Canvas> m_MainCanvas;
  Ref<Canvas> m_DialogCanvas;
  Ref<DialogYesNo> m_Dialog;
  Ref<DialogYesNo> m_DialogOk;
  Ref<GameObject> m_Mask;

  // ---- run time
  Ref<CommonData> m_CommonData;
  Ref<SoundManager> m_SoundManager;
  Ref<HintManager> m_HintManager;
  Ref<Text> m_HintText1;
  Ref<Text> m_HintText2;
  eDIALOGSTATE_LIST m_eDialogState = eDIALOGSTATE_LIST::NONE;
  eSTEP_LIST m_eStep = eSTEP_LIST::NONE;
  float m_AdWaitTime = -1;  // unscaled seconds left for the requested video to load; < 0: none asked

  // ---- bound to the menu's controls
  void CloseOption();
  void ChangeVolumeBgm();
  void ChangeVolumeSe();
  void ClickButtonGotoHome();
  void ClickButtonHint1();
  void ClickButtonHint2();
  void ShowErrorDialog();

  // ---- dialog callbacks and hint display
  void ClickEvent();
  void ClickEventOk() {}
  void ShowHint();
  void ChangeButton(int hintNo);
  void SetHintTex(int hintNo);

  // The back key closes the menu as its close button does (not while it leads home).
  bool IsBackKeyOpen() const override { return m_eStep == eSTEP_LIST::NONE; }
  void OnBackKey() override { CloseOption(); }
  int BackKeyOrder() const override;

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  std::string Folder() const;
  // Reveals the hint that was asked for (`asked`: HINT1_CHECK or HINT2_CHECK).
  void ShowHintFor(eDIALOGSTATE_LIST asked);
  // The question for a hint: a video first where the platform can show one, else the plain one.
  void AskForHint(eDIALOGSTATE_LIST asked);
  void RequestVideoFor(eDIALOGSTATE_LIST asked);
  void WaitForVideo();
};

}  // namespace wr
