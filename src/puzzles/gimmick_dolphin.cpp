/*
 * Runs a ring toss in which OnPointerClick compares the tapped target's index with m_Input, the
 * number of right throws in a row, and starts that target's animation as a miss, a hit or the
 * final hit. The active state of the animators' objects serves as the lock that refuses taps while
 * a throw is shown. A throw hides m_CommonBack and DispCommnBack shows it again; disabling the
 * component drops the run.
 */
#include "puzzles/gimmick_dolphin.h"
#include "solver/solve_rule.h"

#include "platform/animator.h"
#include "platform/log.h"
#include "platform/reflection.h"
#include "platform/sprite_renderer.h"
#include "platform/world.h"

namespace wr {

void GimmickDolphin::Start() {
  GimmickBase::Start();
  m_AnimatorList.clear();
  for (const auto& point : m_PointList) {
    if (!point) continue;
    // The true argument includes inactive children, which is needed because the throw objects are
    // switched off between throws and OnPointerClick switches them on.
    if (Ref<Animator> animator = point->GetComponentInChildren<Animator>(true)) m_AnimatorList.push_back(animator);
  }
  m_Input = 0;
}

bool GimmickDolphin::IsSuc() {
  return false;
}

void GimmickDolphin::OnPointerClick(const PointerEventData& data) {
  if (IsChangeBg()) return;
  // A throw is being shown while any target's controller object is active.
  for (const auto& animator : m_AnimatorList) {
    if (animator && animator->gameObject()->activeInHierarchy()) return;
  }
  const int i = puzzles::IndexOf(m_PointColList, data.hitObject);
  // m_Input doubles as the index of the next target: after two hits only target 2 continues the
  // run and makes it 3. A tap on target 0 at that point resets the count to 0 and is not taken as
  // a new first hit.
  const bool hitNext = i == m_Input;
  // A tap beside the targets also breaks the run.
  m_Input = hitNext ? m_Input + 1 : 0;
  if (i < 0) return;

  if (m_CommonBack) m_CommonBack->SetActive(false);
  if (i < static_cast<int>(m_PointList.size()) && m_PointList[i]) {
    if (Ref<SpriteRenderer> sprite = m_PointList[i]->GetComponentInChildren<SpriteRenderer>(true)) {
      sprite->gameObject()->SetActive(true);
    }
  }
  if (i >= static_cast<int>(m_AnimatorList.size()) || !m_AnimatorList[i]) {
    Log::Warning(WarnPrefix() + "target " + std::to_string(i) + " has no throw animation");
  } else {
    Animator& animator = *m_AnimatorList[i];
    animator.SetTrigger("ThrowTrigger");
    // The count already includes this throw, so the fifth hit in a row is the first to get here.
    // Both bools are written on every throw because an animator keeps its old values otherwise.
    if (m_Input >= SUC_NUM) {
      animator.SetBool("IsSuc", false);
      animator.SetBool("IsLastSuc", true);
    } else {
      animator.SetBool("IsSuc", hitNext);
      animator.SetBool("IsLastSuc", false);
    }
  }
  if (m_Input >= SUC_NUM) m_Events.Invoke();
  PlaySe(m_ThrowSe);
}

void GimmickDolphin::DispCommnBack() {
  if (m_CommonBack) m_CommonBack->SetActive(true);
}

void GimmickDolphin::PlaySucSE() {
  PlaySe(m_ThrowSucSe);
}

void GimmickDolphin::OnDisable() {
  m_Input = 0;
}

// The ring toss never answers the base's check: the last right throw raises the event itself,
// and nothing of the base's swap runs. The throws' pictures come and go with their animations.
WR_SOLVE_RULE(GimmickDolphin, c, b) {
  using solve::ObjId;
  const std::string where = "GimmickDolphin on " + World::PathOf(c.Owner());
  b.AddInertOp(c, "PlaySucSE");
  b.AddInertOp(c, "DispCommnBack");
  const ObjId self = b.Self(c);
  const int done = b.NewFlag(where + " solved");
  solve::Effect events = b.Raise(c.m_Events, where + ": m_Events");
  // The flag lets the model solve this once, although further right throws raise the event again
  // at run time.
  b.AddSolve(c, self, [self, done](const solve::State& s) { return !s.Flag(done) && s.ActiveInHierarchy(self); },
             [done, events](solve::State& s) {
               s.SetFlag(done, true);
               if (events) events(s);
               s.Log().Settle(2.0f);
             });
}

// The last throw's event, without the throws.
WR_SOLVE_FORCE(GimmickDolphin, c) { c.m_Events.Invoke(); }

WR_REGISTER_COMPONENT(GimmickDolphin) {
  t.Base<GimmickBase>();
  t.Field("m_PointColList", &GimmickDolphin::m_PointColList);
  t.Field("m_PointList", &GimmickDolphin::m_PointList);
  t.Field("m_ThrowSe", &GimmickDolphin::m_ThrowSe);
  t.Field("m_ThrowSucSe", &GimmickDolphin::m_ThrowSucSe);
  t.Field("m_CommonBack", &GimmickDolphin::m_CommonBack);
  t.Op("DispCommnBack", &GimmickDolphin::DispCommnBack);
  t.Op("PlaySucSE", &GimmickDolphin::PlaySucSE);
}

}  // namespace wr
