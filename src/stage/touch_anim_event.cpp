#include "stage/touch_anim_event.h"

#include "platform/animator.h"
#include "platform/reflection.h"
#include "stage/bg_changer.h"

namespace wr {

void TouchAnimEvent::Start() {
  TouchEvent::Start();
  if (!m_Animator) m_Animator = GetComponent<Animator>();
}

void TouchAnimEvent::OnTap() {
  if (m_BgChanger && m_BgChanger->IsChange()) return;
  // A related object still animating blocks the tap before anything is checked or used up.
  for (const Ref<TouchAnimEvent>& other : m_CheckAnimList) {
    if (other && other->m_IsAnim) return;
  }
  if (!IsCheck()) return;

  ExecEvent();
  if (!m_TriggerName.empty() && m_Animator) m_Animator->SetTrigger(m_TriggerName);
  m_IsAnim = true;
}

WR_REGISTER_COMPONENT(TouchAnimEvent) {
  t.Base<TouchEvent>();
  t.Field("m_Animator", &TouchAnimEvent::m_Animator);
  t.Field("m_TriggerName", &TouchAnimEvent::m_TriggerName);
  t.Field("m_CheckAnimList", &TouchAnimEvent::m_CheckAnimList);
  t.Op("SetIsAnim", &TouchAnimEvent::SetIsAnim);
}

}  // namespace wr
