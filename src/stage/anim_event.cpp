#include "stage/anim_event.h"

#include "platform/animator.h"
#include "platform/collider2d.h"
#include "platform/reflection.h"
#include "platform/sprite_renderer.h"
#include "platform/world.h"
#include "stage/stage_helpers.h"

namespace wr {

void AnimEvent::EventTrigger(int32_t type) {
  switch (type) {
    case 0:
      Destroy(gameObject());
      stage::SetActiveAll(m_ErasePartObj, false);
      stage::SetActiveAll(m_VisiblePartObj, true);
      break;
    case 1:
      if (Ref<SpriteRenderer> sprite = GetComponent<SpriteRenderer>()) sprite->SetEnabled(false);
      break;
    case 2:
      for (const Ref<BoxCollider2D>& box : Owner().GetComponentsInChildren<BoxCollider2D>(false)) {
        box->SetEnabled(true);
      }
      break;
    case 3:
      Owner().SetActive(false);
      break;
    case 4:
      stage::SetActiveAll(m_ErasePartObj, false);
      stage::SetActiveAll(m_VisiblePartObj, true);
      break;
    case 5:
      m_Events.Invoke();
      break;
    case 6:
      stage::PlaySE(m_PlaySE);
      break;
    case 7:
      if (Ref<Animator> animator = GetComponent<Animator>()) animator->SetEnabled(false);
      break;
    default:
      break;
  }
}

WR_REGISTER_COMPONENT(AnimEvent) {
  t.Base<Component>();
  t.Field("m_ErasePartObj", &AnimEvent::m_ErasePartObj);
  t.Field("m_VisiblePartObj", &AnimEvent::m_VisiblePartObj);
  t.Field("m_Events", &AnimEvent::m_Events);
  t.Field("m_PlaySE", &AnimEvent::m_PlaySE);
  t.Op("EventTrigger", &AnimEvent::EventTrigger);
}

}  // namespace wr
