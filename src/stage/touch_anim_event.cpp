#include "stage/touch_anim_event.h"
#include "solver/solve_rule.h"

#include "platform/animator.h"
#include "platform/reflection.h"
#include "platform/world.h"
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

// The touch event's check and recipe, then the animation to its end; a related object that is
// still animating blocks the tap (its flag is cleared by the animation's own events).
WR_SOLVE_RULE(TouchAnimEvent, e, b) {
  using solve::ObjId;
  const std::string where = "TouchAnimEvent on " + World::PathOf(e.Owner());
  const int32_t need = e.SolveNeededItem(b);
  const int animating = b.NewFlag(where + " animating");
  b.model().startFlags.push_back([animating, on = e.m_IsAnim](solve::State& s) { s.SetFlag(animating, on); });
  // The flags of the related objects are known once every rule has been read.
  auto related = std::make_shared<std::vector<int>>();
  b.model().animFlags[&e] = animating;
  std::vector<const TouchAnimEvent*> others;
  for (const Ref<TouchAnimEvent>& other : e.m_CheckAnimList) {
    if (other) others.push_back(other.Get());
  }
  b.AfterRules([related, others, model = &b.model()] {
    for (const TouchAnimEvent* o : others) {
      if (auto it = model->animFlags.find(o); it != model->animFlags.end()) related->push_back(it->second);
    }
  });
  b.AddOp(e, "SetIsAnim", [animating](solve::State& s, const solve::OpArgs& a) { s.SetFlag(animating, a.arg.AsBool()); });
  solve::Effect recipe = e.SolveRecipe(b);
  Ref<Animator> animator = e.m_Animator ? e.m_Animator : e.GetComponent<Animator>();
  solve::Effect animation = b.FireTrigger(animator, e.m_TriggerName, where);
  const solve::Guard passes = e.SolvePasses();
  b.AddTap(
      e, b.Self(e), need,
      [passes, related](const solve::State& s) {
        for (int f : *related) {
          if (s.Flag(f)) return false;
        }
        return passes(s);
      },
      [need, recipe, animation, animating](solve::State& s) {
        if (need) s.UseItem(need);
        recipe(s);
        s.SetFlag(animating, true);
        if (animation) animation(s);
      });
}

WR_REGISTER_COMPONENT(TouchAnimEvent) {
  t.Base<TouchEvent>();
  t.Field("m_Animator", &TouchAnimEvent::m_Animator);
  t.Field("m_TriggerName", &TouchAnimEvent::m_TriggerName);
  t.Field("m_CheckAnimList", &TouchAnimEvent::m_CheckAnimList);
  t.Op("SetIsAnim", &TouchAnimEvent::SetIsAnim);
}

}  // namespace wr
