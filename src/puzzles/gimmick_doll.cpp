/*
 * Handles taps on a doll whose bite is not checked against an answer. OnPointerClick plays the
 * bite, then reacts to each of two optional animators whose object is switched on, and only the
 * m_KurumiAnimator branch raises m_Events. PlayEatAnim is a separate bite with its own sound and
 * no event. The solve rule repeats both paths as state changes, so the hidden part and the event
 * must stay in step with the run-time code.
 */
#include "puzzles/gimmick_doll.h"
#include "solver/solve_rule.h"

#include "platform/animator.h"
#include "platform/reflection.h"
#include "platform/world.h"
#include "puzzles/gimmick_base.h"
#include "stage/bg_changer.h"

namespace wr {

void GimmickDoll::Start() {
  if (!m_BgChanger) m_BgChanger = FindObjectOfType<BgChanger>();
}

void GimmickDoll::OnPointerClick(const PointerEventData& data) {
  if (puzzles::IsChanging(m_BgChanger)) return;
  if (m_DollAnimator) {
    m_DollAnimator->SetTrigger("IsEat");
    if (m_InvisibleObj) m_InvisibleObj->SetActive(false);
  }
  // activeSelf reads the object's own flag, so a walnut not yet placed is skipped. Nothing here
  // remembers that the event was raised: each accepted tap raises it again while the object stays
  // active.
  if (m_KurumiAnimator && m_KurumiAnimator->gameObject()->activeSelf()) {
    puzzles::PlaySe(m_KurumiSE);
    m_KurumiAnimator->SetTrigger("IsEat");
    m_Events.Invoke();
  }
  if (m_OrbAnimator && m_OrbAnimator->gameObject()->activeSelf()) {
    puzzles::PlaySe(m_OrbSE);
    m_OrbAnimator->SetTrigger("IsEat");
  }
}

void GimmickDoll::PlayEatAnim() {
  if (!m_DollAnimator) return;
  m_DollAnimator->SetTrigger("IsEat");
  if (m_InvisibleObj) m_InvisibleObj->SetActive(false);
  puzzles::PlaySe(m_EatSE);
}

// A tap on the doll hides its part when it eats, and raises the event when the walnut is shown;
// the eating animation itself changes nothing the player can reach.
WR_SOLVE_RULE(GimmickDoll, c, b) {
  using solve::ObjId;
  // Without m_DollAnimator the run-time code hides nothing, so the model gets no object to hide
  // either.
  const ObjId invisible = c.m_DollAnimator ? b.Obj(c.m_InvisibleObj) : solve::kNoObj;
  b.AddOp(c, "PlayEatAnim", [invisible](solve::State& s, const solve::OpArgs&) { s.SetActive(invisible, false); });
  const ObjId kurumi = c.m_KurumiAnimator ? b.Obj(c.m_KurumiAnimator->gameObject()) : solve::kNoObj;
  solve::Effect events = b.Raise(c.m_Events, "GimmickDoll on " + World::PathOf(c.Owner()) + ": m_Events");
  b.AddTap(c, b.Self(c), 0, {}, [invisible, kurumi, events](solve::State& s) {
    s.SetActive(invisible, false);
    if (kurumi >= 0 && s.ActiveSelf(kurumi) && events) events(s);
  });
}

WR_REGISTER_COMPONENT(GimmickDoll) {
  t.Field("m_DollAnimator", &GimmickDoll::m_DollAnimator);
  t.Field("m_OrbAnimator", &GimmickDoll::m_OrbAnimator);
  t.Field("m_KurumiAnimator", &GimmickDoll::m_KurumiAnimator);
  t.Field("m_KurumiSE", &GimmickDoll::m_KurumiSE);
  t.Field("m_OrbSE", &GimmickDoll::m_OrbSE);
  t.Field("m_EatSE", &GimmickDoll::m_EatSE);
  t.Field("m_InvisibleObj", &GimmickDoll::m_InvisibleObj);
  t.Field("m_Events", &GimmickDoll::m_Events);
  t.Field("m_BgChanger", &GimmickDoll::m_BgChanger);
  t.Op("PlayEatAnim", &GimmickDoll::PlayEatAnim);
}

}  // namespace wr
