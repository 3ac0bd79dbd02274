/*
 * Polls the item bar and swaps the instruction panels as the player opens, selects and closes
 * things. Update moves m_eStep forward by at most one step a frame, from NO01 to NO05, where it
 * rests. The two tishi prompts run beside this: Start holds the first back while a title card
 * stands, Update brings it back, and showTishi7 replaces it with the second. Without an item
 * manager Update does nothing, and a waiting prompt stays hidden too.
 */
#include "scenes/tutorial_main.h"
#include "solver/solve_rule.h"

#include "inventory/item_manager.h"
#include "inventory/item_window.h"
#include "platform/reflection.h"
#include "platform/world.h"
#include "scenes/scene_util.h"
#include "scenes/stage_name.h"
#include "state/common_data.h"

namespace wr {

void TutorialMain::Start() {
  m_CommonData = CommonData::FindCommon();
  if (m_CommonData) SetActiveIf(m_Gate, !m_CommonData->m_IsTutorial);
  m_ItemManager = FindObjectOfType<ItemManager>();
  m_TitleCard = FindObjectOfType<StageName>();
  // Only a prompt that is switched on is held back. One that is already off stays off, since
  // m_IsTitleWait is then not set.
  if (m_TitleCard && tishi6 && tishi6->activeSelf()) {
    tishi6->SetActive(false);
    m_IsTitleWait = true;
  }
}

void TutorialMain::ShowFirstPromptAfterTitle() {
  // The reference tests empty once the card's object is destroyed, so StageName need not report
  // the end of its fade.
  if (!m_IsTitleWait || m_TitleCard) return;
  m_IsTitleWait = false;
  SetActiveIf(tishi6, true);
}

void TutorialMain::Update() {
  if (!m_ItemManager) return;
  ShowFirstPromptAfterTitle();
  const bool windowOpen = m_ItemManager->m_ItemWindow && m_ItemManager->m_ItemWindow->Owner().activeSelf();
  switch (m_eStep) {
    case eSTEP_LIST::NO01:
      if (windowOpen) m_eStep = eSTEP_LIST::NO02;
      break;
    case eSTEP_LIST::NO02:
      // Comes before the selection test, so when the window is closed and an item is selected in
      // the same frame, the hide below wins. Selecting while the window is still open skips this
      // panel.
      if (!windowOpen) SetActiveIf(m_Tutorial01Visible, true);
      if (m_ItemManager->GetSelect()) {
        SetActiveIf(m_Tutorial02Visible, true);
        SetActiveIf(m_Tutorial01Visible, false);
        m_eStep = eSTEP_LIST::NO03;
      }
      break;
    case eSTEP_LIST::NO03:
      if (m_ItemManager->IsDetailWindow(m_ItemManager->GetSelect())) {
        SetActiveIf(m_Tutorial03Visible, true);
        SetActiveIf(m_Tutorial02Visible, false);
        m_eStep = eSTEP_LIST::NO04;
      }
      break;
    case eSTEP_LIST::NO04:
      // Asks about the item selected now; the one that brought the step here is not remembered.
      if (!m_ItemManager->IsDetailWindow(m_ItemManager->GetSelect())) {
        SetActiveIf(m_Tutorial04Visible, true);
        SetActiveIf(m_Tutorial03Visible, false);
        m_eStep = eSTEP_LIST::NO05;
      }
      break;
    case eSTEP_LIST::NO05:
      break;
  }
}

void TutorialMain::showTishi7() {
  m_IsTitleWait = false;  // the key is picked up: the first prompt has had its say
  SetActiveIf(tishi6, false);
  SetActiveIf(tishi7, true);
}

void TutorialMain::SaveTutorialEnd() {
  // Covers a state object that did not exist yet when Start looked for it.
  if (!m_CommonData) m_CommonData = CommonData::FindCommon();
  if (m_CommonData) m_CommonData->SaveTutorialEnd();
}

WR_REGISTER_ENUM(TutorialMain::eSTEP_LIST, {{"NO01", 0}, {"NO02", 1}, {"NO03", 2}, {"NO04", 3}, {"NO05", 4}});

// Stage solver: The tutorial's panels.
WR_SOLVE_INERT(TutorialMain);

WR_REGISTER_COMPONENT(TutorialMain) {
  t.Field("m_Gate", &TutorialMain::m_Gate);
  t.Field("m_Tutorial01Visible", &TutorialMain::m_Tutorial01Visible);
  t.Field("m_Tutorial02Visible", &TutorialMain::m_Tutorial02Visible);
  t.Field("m_Tutorial03Visible", &TutorialMain::m_Tutorial03Visible);
  t.Field("m_Tutorial04Visible", &TutorialMain::m_Tutorial04Visible);
  t.Field("tishi6", &TutorialMain::tishi6);
  t.Field("tishi7", &TutorialMain::tishi7);
  t.Op("showTishi7", &TutorialMain::showTishi7);
  t.Op("SaveTutorialEnd", &TutorialMain::SaveTutorialEnd);
}

}  // namespace wr
