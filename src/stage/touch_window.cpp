/*
 * Switches a door's two look objects according to the state CommonData holds for its stage. Start
 * shows a stored OPEN as closed, and a later PlayAnim call turns it to the opened look, while a
 * cleared door gets its look in Start. Stored progress is read here but not changed.
 */
#include "stage/touch_window.h"
#include "solver/solve_rule.h"

#include "platform/animator.h"
#include "platform/reflection.h"
#include "platform/world.h"
#include "scenes/main_home.h"
#include "scenes/scene_util.h"
#include "stage/stage_helpers.h"

namespace wr {

void TouchWindow::Start() {
  m_MainHome = FindObjectOfType<MainHome>();
  m_CommonData = CommonData::FindCommon();
  m_Animator = GetComponent<Animator>();
  if (!m_CommonData) {
    stage::Warn(*this, "no CommonData; the window keeps its authored look");
    return;
  }

  using eState = CommonData::eWINDOW_STATE_LIST;
  // An opened window starts closed; PlayAnim opens it once the title sequence is over.
  switch (m_CommonData->GetWindowState(m_StageNo)) {
    case eState::CLOSE:
    case eState::OPEN:
      ForceChangeState(eState::CLOSE);
      break;
    case eState::CLEAR:
      ForceChangeState(eState::CLEAR);
      break;
  }
  // After the ending the bonus record decides and overrides the look chosen above: with stage 3
  // cleared but its bonus stage not, the door is first set to CLEAR and then to OPEN.
  if (m_CommonData->IsEndingFlag()) {
    ForceChangeState(m_CommonData->IsOmakeStageClear(m_StageNo) ? eState::CLEAR : eState::OPEN);
  }
}

void TouchWindow::ForceChangeState(CommonData::eWINDOW_STATE_LIST eState) {
  bool clear = false;
  bool open = false;
  switch (eState) {
    case CommonData::eWINDOW_STATE_LIST::CLEAR:
      clear = true;
      break;
    case CommonData::eWINDOW_STATE_LIST::OPEN:
      open = true;
      break;
    case CommonData::eWINDOW_STATE_LIST::CLOSE:
      break;
    default:
      return;
  }
  // Both objects are set together, so going from CLEAR to OPEN also switches the cleared look off.
  if (m_Clear) m_Clear->SetActive(clear);
  if (m_Open) m_Open->SetActive(open);
}

void TouchWindow::PlayAnim() {
  // Looks again because Start may have found no CommonData. A stored CLOSE or CLEAR leaves the
  // present look alone.
  if (!m_CommonData) m_CommonData = CommonData::FindCommon();
  if (!m_CommonData) return;
  if (m_CommonData->GetWindowState(m_StageNo) == CommonData::eWINDOW_STATE_LIST::OPEN) {
    ForceChangeState(CommonData::eWINDOW_STATE_LIST::OPEN);
  }
}

void TouchWindow::PlayLocked() { ShakeLocked(gameObject()); }

// Stage solver: A home screen door, outside the stages.
WR_SOLVE_INERT(TouchWindow);

WR_REGISTER_COMPONENT(TouchWindow) {
  t.Base<Component>();
  t.Field("m_StageNo", &TouchWindow::m_StageNo);
  t.Field("m_Clear", &TouchWindow::m_Clear);
  t.Field("m_Open", &TouchWindow::m_Open);
  t.Op("ForceChangeState", &TouchWindow::ForceChangeStateNo);
  t.Op("PlayAnim", &TouchWindow::PlayAnim);
  t.Op("PlayLocked", &TouchWindow::PlayLocked);
}

}  // namespace wr
