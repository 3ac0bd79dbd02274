/*
 * Reacts to the menu's controls and to dialog answers, and finishes the slower actions over
 * several frames. A button click records its question in m_eDialogState and opens a dialog. The
 * dialog's callback lands in ClickEvent, which reads that state and reveals a hint, requests a
 * video or starts the way home. Update then runs two independent pieces of waiting: the video
 * countdown in m_AdWaitTime and the steps START, FADEOUT, END in m_eStep. HintManager keeps which
 * hints are open, so Start can rebuild the panels when the menu is opened again.
 */
#include "options/option_main.h"
#include "solver/solve_rule.h"

#include "audio/sound_manager.h"
#include "dialogs/dialog_yes_no.h"
#include "hints/hint_manager.h"
#include "platform/log.h"
#include "platform/reflection.h"
#include "platform/scene_manager.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "presentation/fade_board.h"
#include "publisher/orvanta_sdk.h"
#include "scenes/main_stage01.h"
#include "scenes/scene_util.h"
#include "scenes/stage_name.h"
#include "state/common_data.h"

namespace wr {

using com::orvanta::sdk::IAdsListener;
using com::orvanta::sdk::OrvantaSDK;
using eHINT = HintManager::eHINTSTATE_LIST;

namespace {

// An unset object or one without a Button is passed over, so callers need no check of their own.
void SetInteractable(const Ref<GameObject>& obj, bool interactable) {
  if (!obj) return;
  if (Ref<Button> button = obj->GetComponentInChildren<Button>(true)) button->interactable = interactable;
}

Ref<Text> FirstText(const Ref<GameObject>& obj) {
  return obj ? obj->GetComponentInChildren<Text>(true) : Ref<Text>();
}

}  // namespace

// Prefix for the dialog pictures. Without common data it is empty and the path starts directly at
// "Textures/".
std::string OptionMain::Folder() const { return m_CommonData ? m_CommonData->GetLanguageFolderName() : std::string(); }

// The order matters: managers and hint texts are looked up before ChangeButton uses them, and
// buttons are hidden after ChangeButton has switched some on.
void OptionMain::Start() {
  m_CommonData = CommonData::FindCommon();

  m_SoundManager = FindObjectOfType<SoundManager>();
  if (m_SoundManager) {
    if (m_SliderBgm) m_SliderBgm->SetValue(m_SoundManager->GetBGMVolume());
    if (m_SliderSe) m_SliderSe->SetValue(m_SoundManager->GetSEVolume());
    const auto lang = m_CommonData ? m_CommonData->m_eLang : CommonData::eLANG_LIST::ENGLISH;
    // English is the starting value, so a language without a branch below, or missing common data,
    // keeps these labels.
    const char* bgmLabel = "BGM Volume";
    const char* seLabel = "SE Volume";
    if (lang == CommonData::eLANG_LIST::CHINA_HAN) {
      bgmLabel = "音樂的音量";
      seLabel = "效果音的音量";
    } else if (lang == CommonData::eLANG_LIST::CHINA_KAN) {
      bgmLabel = "音乐的音量";
      seLabel = "效果音的音量";
    } else if (lang == CommonData::eLANG_LIST::JAPANESE) {
      bgmLabel = "BGMの音量";
      seLabel = "効果音の音量";
    } else if (lang == CommonData::eLANG_LIST::HANGUL) {
      bgmLabel = "배경음악 볼륨";
      seLabel = "효과음 볼륨";
    }
    if (m_SliderBgm) {
      if (Ref<Text> label = FirstText(m_SliderBgm->gameObject())) label->text = bgmLabel;
    }
    if (m_SliderSe) {
      if (Ref<Text> label = FirstText(m_SliderSe->gameObject())) label->text = seLabel;
    }
  }

  m_HintManager = FindObjectOfType<HintManager>();
  // Fetched before ChangeButton runs, because SetHintTex writes through these two references and
  // skips one that is not set.
  m_HintText1 = FirstText(m_HintData1);
  m_HintText2 = FirstText(m_HintData2);
  if (m_HintManager) {
    eHINT state = m_HintManager->GetState();
    // An open hint 2 implies an open hint 1, so both are replayed in order: the first call makes
    // the hint 2 button appear, the second disables it.
    if (state == eHINT::HINT2_OPEN) {
      ChangeButton(1);
      ChangeButton(2);
    } else if (state == eHINT::HINT1_OPEN) {
      ChangeButton(1);
    }
  }

  // The callbacks hold a reference to the menu and test it on each click, so an answer that comes
  // after the menu has gone does nothing.
  Ref<OptionMain> self = RefTo(this);
  if (m_Dialog) {
    m_Dialog->m_ClickEvent = [self] {
      if (self) self->ClickEvent();
    };
  }
  if (m_DialogOk) {
    m_DialogOk->m_ClickEvent = [self] {
      if (self) self->ClickEventOk();
    };
  }

  // Without a stage there is nothing to leave and nothing to give hints for. With a StageName
  // present the home button stays and just the hint buttons go. This must follow the ChangeButton
  // calls, which would otherwise show the hint 2 button again.
  if (!FindObjectOfType<MainStage01>(true)) {
    SetActiveIf(m_ButtonGotoHome, false);
    SetActiveIf(m_ButtonHint1, false);
    SetActiveIf(m_ButtonHint2, false);
  } else if (FindObjectOfType<StageName>()) {
    SetActiveIf(m_ButtonHint1, false);
    SetActiveIf(m_ButtonHint2, false);
  }
  if (Ref<GameObject> ex = FindObject("BG_Main_Ex"); ex && ex->activeInHierarchy()) SetActiveIf(m_ButtonHint1, false);

  if (m_CommonData) {
    if (m_MainCanvas) {
      m_MainCanvas->worldCamera = m_CommonData->m_MainCamera;
      m_MainCanvas->planeDistance = 120;
    }
    if (m_DialogCanvas) m_DialogCanvas->worldCamera = m_CommonData->m_MainCamera;
    m_CommonData->ChangeButtonTex("Textures/icon/", m_ButtonGotoHome);
    m_CommonData->ChangeButtonTex("Textures/icon/", m_ButtonHint1);
    m_CommonData->ChangeButtonTex("Textures/icon/", m_ButtonHint2);
  }
  // Stops the game's time. CloseOption, the START step and OnDisable each set it back to 1.
  Time::SetTimeScale(0);
}

// Catches a menu that is switched off without passing through CloseOption; setting 1 a second time
// changes nothing.
void OptionMain::OnDisable() { Time::SetTimeScale(1); }

// Refused once the way home has begun, since unloading this scene would take away the object whose
// Update has to finish the fade. The sliders have so far changed just the SoundManager; here their
// values reach the common data and are saved.
void OptionMain::CloseOption() {
  if (m_eStep != eSTEP_LIST::NONE) return;
  if (m_CommonData) {
    if (m_SliderBgm) m_CommonData->m_BGMVol = m_SliderBgm->value();
    if (m_SliderSe) m_CommonData->m_SEVol = m_SliderSe->value();
    m_CommonData->Save();
  }
  Time::SetTimeScale(1);
  SceneManager::UnloadScene(OPTION_SCENE);
}

void OptionMain::ChangeVolumeBgm() {
  if (m_SoundManager && m_SliderBgm) m_SoundManager->SetBGMVolume(m_SliderBgm->value());
}

void OptionMain::ChangeVolumeSe() {
  if (m_SoundManager && m_SliderSe) m_SoundManager->SetSEVolume(m_SliderSe->value());
}

void OptionMain::ClickButtonGotoHome() {
  if (m_Dialog) m_Dialog->Show(Folder() + "Textures/tex_option_home_modoru");
  // All three questions share one dialog, so this state is what tells ClickEvent which of them was
  // answered.
  m_eDialogState = eDIALOGSTATE_LIST::GOTO_HOME;
}

void OptionMain::ClickButtonHint1() { AskForHint(eDIALOGSTATE_LIST::HINT1_CHECK); }

void OptionMain::ClickButtonHint2() { AskForHint(eDIALOGSTATE_LIST::HINT2_CHECK); }

void OptionMain::AskForHint(eDIALOGSTATE_LIST asked) {
  m_eDialogState = asked;
  // Picks the picture together with the advertising check: HINT1_CHECK gives "tex_option_douga"
  // with advertising and "tex_option_hint1" without.
  const bool first = asked == eDIALOGSTATE_LIST::HINT1_CHECK;
  // Where the platform has no advertising library no video could ever be shown: the question
  // says so and "yes" reveals the hint at once.
  const char* picture = OrvantaSDK::HasAdvertising() ? (first ? "tex_option_douga" : "tex_option_douga2")
                                                     : (first ? "tex_option_hint1" : "tex_option_hint2");
  if (m_Dialog) m_Dialog->Show(Folder() + "Textures/" + picture);
}

// The answer goes to ClickEventOk, which is empty. The video request is not withdrawn, so a reward
// reported later would still open its hint.
void OptionMain::ShowErrorDialog() {
  if (m_DialogOk) m_DialogOk->Show(Folder() + "Textures/tex_option_net_errer");
}

// Called for either answer of the shared dialog. Anything but YES forgets the question, and
// nothing else happens.
void OptionMain::ClickEvent() {
  if (!m_Dialog || m_Dialog->m_eResult != DialogYesNo::eRESULT_LIST::YES) {
    m_eDialogState = eDIALOGSTATE_LIST::NONE;
    return;
  }
  if (m_eDialogState == eDIALOGSTATE_LIST::HINT1_CHECK || m_eDialogState == eDIALOGSTATE_LIST::HINT2_CHECK) {
    if (!OrvantaSDK::HasAdvertising()) {
      ShowHintFor(m_eDialogState);
      return;
    }
    RequestVideoFor(m_eDialogState);
  } else if (m_eDialogState == eDIALOGSTATE_LIST::GOTO_HOME) {
    // Starts the walk in Update and at the same time blocks CloseOption and the back key, which
    // both require NONE.
    m_eStep = eSTEP_LIST::START;
  }
}

void OptionMain::RequestVideoFor(eDIALOGSTATE_LIST asked) {
  // The question is remembered with the request: by the time the video has been watched the
  // menu may have asked another question (or be closed), and the reward must still be the
  // hint that was asked for.
  {
    // Both references are captured because the menu may be gone when the reward arrives; the hint
    // manager is then the remaining way to record it.
    Ref<OptionMain> self = RefTo(this);
    Ref<HintManager> hints = m_HintManager;
    // Set before the request, so a loaded callback that ran inside RewardedVideoAd would not have
    // its -1 overwritten by the full waiting time.
    m_AdWaitTime = kAdLoadTimeout;
    auto listener = std::make_shared<IAdsListener>([self] {
                                                     Log::Info(AD_LOADED_LOG);
                                                     if (self) self->m_AdWaitTime = -1;
                                                   },
                                                   [self, hints, asked] {
                                                     if (self) {
                                                       self->ShowHintFor(asked);
                                                     } else if (hints) {
                                                       // No menu is left to redraw, so just the state is
                                                       // stored; the next Start reads it and rebuilds the
                                                       // panels.
                                                       hints->SetState(asked == eDIALOGSTATE_LIST::HINT1_CHECK
                                                                           ? eHINT::HINT1_OPEN
                                                                           : eHINT::HINT2_OPEN);
                                                     }
                                                   });
    OrvantaSDK::GetInstance()->RewardedVideoAd(listener);
  }
}

// Counts down and reports once. With 10 s left and steps of 0.5 s, the twentieth step leaves 0,
// which still waits; the next gives -0.5 and opens the error dialog. That negative value is also
// the idle mark, so later calls return at once.
void OptionMain::WaitForVideo() {
  if (m_AdWaitTime < 0) return;
  // The menu stops the game's time; the wait for the library runs on the wall clock.
  m_AdWaitTime -= Time::unscaledDeltaTime();
  if (m_AdWaitTime >= 0) return;
  Log::Warning("OptionMain on " + Owner().Name() + ": no video loaded within " +
               std::to_string(static_cast<int>(kAdLoadTimeout)) + " s; the error dialog is shown");
  ShowErrorDialog();
}

void OptionMain::ShowHint() { ShowHintFor(m_eDialogState); }

// Any value other than HINT1_CHECK opens hint 2, so a caller must pass one of the two hint
// questions.
void OptionMain::ShowHintFor(eDIALOGSTATE_LIST asked) {
  eHINT open = eHINT::HINT2_OPEN;
  if (asked == eDIALOGSTATE_LIST::HINT1_CHECK) {
    ChangeButton(1);
    open = eHINT::HINT1_OPEN;
  } else {
    ChangeButton(2);
  }
  if (m_HintManager) m_HintManager->SetState(open);
  SetActiveIf(m_Mask, false);
  // The hint has been granted, so a countdown still running must not end in the error dialog.
  m_AdWaitTime = -1;
}

// Redraws the controls for an opened hint without touching HintManager, which lets Start replay a
// stored state. The hint 2 button becomes visible through hint 1, which keeps the hints in order.
// Numbers other than 1 and 2 do nothing.
void OptionMain::ChangeButton(int hintNo) {
  if (hintNo == 1) {
    SetInteractable(m_ButtonHint1, false);
    SetActiveIf(m_ButtonHint2, true);
    SetActiveIf(m_HintData1, true);
    SetHintTex(1);
  } else if (hintNo == 2) {
    SetInteractable(m_ButtonHint2, false);
    SetActiveIf(m_HintData2, true);
    SetHintTex(2);
  }
}

// The text depends on the checkpoint the player has reached. Without a record for it, or without
// either manager, the panel keeps the text it has.
void OptionMain::SetHintTex(int hintNo) {
  if (!m_HintManager || !m_CommonData) return;
  std::optional<HintData> record = m_CommonData->GetHintData(m_HintManager->GetNowCheckPoint());
  if (!record) return;
  Ref<Text> text = hintNo == 1 ? m_HintText1 : m_HintText2;
  if (text) text->text = hintNo == 1 ? record->m_Hint1 : record->m_Hint2;
}

// Moves at most one step a frame, so the fade is started in one frame and first polled in a later
// one.
void OptionMain::Update() {
  WaitForVideo();
  switch (m_eStep) {
    case eSTEP_LIST::START:
      Time::SetTimeScale(1);
      if (m_SoundManager) m_SoundManager->StopBGM(0.5f);
      if (m_MainCanvas) m_MainCanvas->sortingOrder = 100;
      if (Ref<FadeBoard> board = FadeBoardOf(m_CommonData)) {
        board->Start(FadeBoard::eTYPE_LIST::FADEOUT, FadeBoard::eCOLOR_LIST::BLACK, 1);
      }
      SetActiveIf(m_Mask, true);
      m_eStep = eSTEP_LIST::FADEOUT;
      break;
    case eSTEP_LIST::FADEOUT:
      if (FadeIdle(FadeBoardOf(m_CommonData))) m_eStep = eSTEP_LIST::END;
      break;
    case eSTEP_LIST::END:
      // Reset before the scene change, so that another Update before the menu disappears does not
      // ask for the change twice.
      m_eStep = eSTEP_LIST::NONE;
      if (m_CommonData) {
        m_CommonData->ChangeScene(CommonData::eSCENE_LIST::HOME);
      } else {
        // Without common data there is no ChangeScene to call, so the home scene is loaded
        // directly.
        SceneManager::LoadScene("Home");
      }
      break;
    case eSTEP_LIST::NONE:
    case eSTEP_LIST::MAX:
      break;
  }
}

// Follows the canvas, so raising sortingOrder to 100 on the way home raises this order's input
// too; no canvas counts as 0.
int OptionMain::BackKeyOrder() const {
  return BackKey::CanvasOrder(m_MainCanvas ? m_MainCanvas->sortingOrder : 0);
}

// The names and numbers repeat the enums in the header and have to be changed together with them.
WR_REGISTER_ENUM(OptionMain::eSTEP_LIST, {{"NONE", 0}, {"START", 1}, {"FADEOUT", 2}, {"END", 3}, {"MAX", 4}});
WR_REGISTER_ENUM(OptionMain::eDIALOGSTATE_LIST,
                 {{"NONE", 0}, {"HINT1_CHECK", 1}, {"HINT2_CHECK", 2}, {"GOTO_HOME", 3}});

// Stage solver: The options and hint menu; it changes nothing in a room.
WR_SOLVE_INERT(OptionMain);

WR_REGISTER_COMPONENT(OptionMain) {
  // The slider labels by language, the hint panels from the hint texts, the buttons' faces.
  t.Localises([](const OptionMain& m, LocalisedObjects& objects) {
    objects.Add(m.m_SliderBgm);
    objects.Add(m.m_SliderSe);
    objects.Add(m.m_HintData1);
    objects.Add(m.m_HintData2);
    objects.Add(m.m_ButtonGotoHome);
    objects.Add(m.m_ButtonHint1);
    objects.Add(m.m_ButtonHint2);
  });
  // Registers the authored references and the control operations by name; the run-time members are
  // left out because Start fills them.
  t.Field("m_SliderBgm", &OptionMain::m_SliderBgm);
  t.Field("m_SliderSe", &OptionMain::m_SliderSe);
  t.Field("m_ButtonGotoHome", &OptionMain::m_ButtonGotoHome);
  t.Field("m_ButtonHint1", &OptionMain::m_ButtonHint1);
  t.Field("m_ButtonHint2", &OptionMain::m_ButtonHint2);
  t.Field("m_HintData1", &OptionMain::m_HintData1);
  t.Field("m_HintData2", &OptionMain::m_HintData2);
  t.Field("m_MainCanvas", &OptionMain::m_MainCanvas);
  t.Field("m_DialogCanvas", &OptionMain::m_DialogCanvas);
  t.Field("m_Dialog", &OptionMain::m_Dialog);
  t.Field("m_DialogOk", &OptionMain::m_DialogOk);
  t.Field("m_Mask", &OptionMain::m_Mask);
  t.Op("CloseOption", &OptionMain::CloseOption);
  t.Op("ChangeVolumeBgm", &OptionMain::ChangeVolumeBgm);
  t.Op("ChangeVolumeSe", &OptionMain::ChangeVolumeSe);
  t.Op("ClickButtonGotoHome", &OptionMain::ClickButtonGotoHome);
  t.Op("ClickButtonHint1", &OptionMain::ClickButtonHint1);
  t.Op("ClickButtonHint2", &OptionMain::ClickButtonHint2);
  t.Op("ShowErrorDialog", &OptionMain::ShowErrorDialog);
}

}  // namespace wr
