#include "scenes/touch_ending_door.h"
#include "solver/solve_rule.h"

#include "platform/reflection.h"
#include "platform/world.h"
#include "scenes/main_home.h"
#include "scenes/scene_util.h"
#include "state/common_data.h"

namespace wr {

void TouchEndingDoor::Start() {
  m_MainHome = FindObjectOfType<MainHome>();
  m_CommonData = CommonData::FindCommon();
  if (!m_CommonData) return;
  bool allClear = true;
  for (int n = 1; n <= CommonData::STAGE_MAX; ++n) {
    allClear = allClear && m_CommonData->GetWindowState(n) == CommonData::eWINDOW_STATE_LIST::CLEAR;
  }
  if (allClear && !m_CommonData->IsEndingFlag()) SetActiveIf(m_Clear, true);
}

void TouchEndingDoor::OnPointerClick(const PointerEventData&) { Touch(); }

void TouchEndingDoor::Touch() {
  // While the room is leaving (or still on its title) a tap must not redirect it to the ending.
  if (m_MainHome && m_MainHome->m_eStep != MainHome::eSTEP_LIST::NONE) return;
  if (m_Clear && m_Clear->activeSelf()) {
    if (m_MainHome) m_MainHome->GotoEnding();
    if (m_CommonData) m_CommonData->SetEndingFlag();
    Destroy(gameObject());
  } else {
    PlaySEIf(m_CloseSE);
    ShakeLocked(gameObject());
  }
}

// Stage solver: The home screen's ending door, outside the stages.
WR_SOLVE_INERT(TouchEndingDoor);

WR_REGISTER_COMPONENT(TouchEndingDoor) {
  t.Field("m_Clear", &TouchEndingDoor::m_Clear);
  t.Field("m_CloseSE", &TouchEndingDoor::m_CloseSE);
  t.Op("Touch", &TouchEndingDoor::Touch);
}

}  // namespace wr
