/*
 * Carries out numbered room changes on request and describes the same changes to the stage solver.
 * EventTrigger acts on the live objects, while the solve rule looks up object ids once and adds an
 * operation of the same name that edits only the state passed to it. The two switches must stay in
 * step, or the solver searches a room that behaves differently from the played one.
 */
#include "stage/anim_event.h"
#include "solver/solve_rule.h"

#include "platform/animator.h"
#include "platform/collider2d.h"
#include "platform/reflection.h"
#include "platform/sprite_renderer.h"
#include "platform/world.h"
#include "stage/stage_helpers.h"

namespace wr {

// An unlisted type does nothing. Type 4 swaps the parts as type 0 does but keeps the owner.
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

// What each type of EventTrigger does to the room; sprite, sound and animator switches are only
// seen or heard.
WR_SOLVE_RULE(AnimEvent, c, b) {
  using solve::ObjId;
  const std::string where = "AnimEvent on " + World::PathOf(c.Owner());
  const ObjId self = b.Self(c);
  const std::vector<ObjId> erase = b.Objs(c.m_ErasePartObj);
  const std::vector<ObjId> visible = b.Objs(c.m_VisiblePartObj);
  std::vector<ObjId> hitAreas;
  // Inactive children are gathered too, because a later state may have them active; the operation
  // filters them when it runs.
  for (const Ref<BoxCollider2D>& box : c.Owner().GetComponentsInChildren<BoxCollider2D>(true)) {
    if (box) hitAreas.push_back(b.Obj(box->gameObject()));
  }
  solve::Effect events = b.Raise(c.m_Events, where + ": m_Events");
  // Captures by value, since the operation runs after these locals are gone.
  b.AddOp(c, "EventTrigger", [=](solve::State& s, const solve::OpArgs& a) {
    switch (a.arg.AsInt()) {
      case 0:
        s.Destroy(self);
        [[fallthrough]];
      case 4:
        for (ObjId o : erase) s.SetActive(o, false);
        for (ObjId o : visible) s.SetActive(o, true);
        break;
      case 2:
        for (ObjId o : hitAreas) {
          // Activity is tested per state, so type 2 skips children that are inactive at that
          // moment, as the game's search does.
          if (s.ActiveInHierarchy(o)) s.SetHitArea(o, true);
        }
        break;
      case 3:
        s.SetActive(self, false);
        break;
      case 5:
        if (events) events(s);
        break;
      default:
        break;
    }
  });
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
