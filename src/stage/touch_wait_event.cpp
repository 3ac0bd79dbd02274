#include "stage/touch_wait_event.h"

#include <algorithm>

#include "platform/reflection.h"
#include "platform/time.h"
#include "stage/bg_changer.h"
#include "stage/stage_helpers.h"

namespace wr {

void TouchWaitEvent::OnTap() {
  if (m_BgChanger && m_BgChanger->IsChange()) return;
  if (!IsCheck()) return;

  stage::SetActiveAll(m_PrevErasePartObj, false);
  stage::SetActiveAll(m_PrevVisiblePartObj, true);

  // A destroyed check object counts as inactive.
  const bool allVisible = std::all_of(m_CheckVisiblePartObj.begin(), m_CheckVisiblePartObj.end(),
                                      [](const Ref<GameObject>& obj) { return obj && obj->activeSelf(); });
  stage::PlaySE(m_PreUseSe);

  if (!allVisible) {
    m_eWaitStep = eSTEP_LIST::EXEC;
    return;
  }
  stage::SetActiveRequired(*this, "m_InvalidList", m_InvalidList, false);
  m_Time = m_WaitTime;
  m_eWaitStep = eSTEP_LIST::WAIT;
}

void TouchWaitEvent::Update() {
  switch (m_eWaitStep) {
    case eSTEP_LIST::WAIT:
      m_Time -= Time::deltaTime();
      if (m_Time < 0) m_eWaitStep = eSTEP_LIST::EXEC;
      break;
    case eSTEP_LIST::EXEC:
      stage::SetActiveRequired(*this, "m_InvalidList", m_InvalidList, true);
      ExecEvent();
      m_eWaitStep = eSTEP_LIST::NONE;
      break;
    default:
      break;
  }
}

WR_REGISTER_ENUM(TouchWaitEvent::eSTEP_LIST, {{"NONE", 0}, {"START", 1}, {"WAIT", 2}, {"EXEC", 3}});

WR_REGISTER_COMPONENT(TouchWaitEvent) {
  t.Base<TouchEvent>();
  t.Field("m_PrevErasePartObj", &TouchWaitEvent::m_PrevErasePartObj);
  t.Field("m_PrevVisiblePartObj", &TouchWaitEvent::m_PrevVisiblePartObj);
  t.Field("m_WaitTime", &TouchWaitEvent::m_WaitTime);
  t.Field("m_PreUseSe", &TouchWaitEvent::m_PreUseSe);
  t.Field("m_CheckVisiblePartObj", &TouchWaitEvent::m_CheckVisiblePartObj);
  t.Field("m_InvalidList", &TouchWaitEvent::m_InvalidList);
}

}  // namespace wr
