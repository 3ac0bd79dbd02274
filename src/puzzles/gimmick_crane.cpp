#include "puzzles/gimmick_crane.h"
#include "solver/solve_rule.h"

#include "platform/animator.h"
#include "platform/collider2d.h"
#include "platform/reflection.h"
#include "platform/sprite_renderer.h"
#include "platform/time.h"
#include "platform/world.h"

namespace wr {

void GimmickCrane::Start() {
  GimmickBase::Start();
  for (const auto& look : m_LeverList) {
    if (!look) continue;
    if (Ref<SpriteRenderer> renderer = look->GetComponent<SpriteRenderer>()) m_SpriteList.push_back(renderer);
  }
  MoveLever(static_cast<int>(eLEVER_LIST::DEFAULT));
  m_eLeverStep = eLEVERSTEP_LIST::NONE;
}

void GimmickCrane::MoveLever(int eDir) {
  for (const auto& renderer : m_SpriteList) {
    if (renderer) renderer->SetEnabled(false);
  }
  if (eDir >= 0 && eDir <= static_cast<int>(eLEVER_LIST::RIGHT) && eDir < static_cast<int>(m_SpriteList.size()) &&
      m_SpriteList[eDir]) {
    m_SpriteList[eDir]->SetEnabled(true);
  }
}

void GimmickCrane::OnPointerClick(const PointerEventData& data) {
  if (IsSuc() || m_eLeverStep != eLEVERSTEP_LIST::NONE) return;
  const int i = puzzles::IndexOf(m_LeverList, data.hitObject);
  if (i < 0) return;
  MoveLever(i);
  // Only the latest pushes count, so no reset is needed after a wrong one.
  m_InputList.push_back(i);
  if (m_InputList.size() > m_AnsList.size()) m_InputList.erase(m_InputList.begin());
  m_eLeverStep = eLEVERSTEP_LIST::MOVE;
  PlaySe(m_LeverSe);
}

void GimmickCrane::Update() {
  GimmickBase::Update();
  switch (m_eLeverStep) {
    case eLEVERSTEP_LIST::MOVE:
      m_LeverTime = m_LeverWaitTime;
      m_eLeverStep = eLEVERSTEP_LIST::WAIT;
      break;
    case eLEVERSTEP_LIST::WAIT:
      m_LeverTime -= Time::deltaTime();
      if (m_LeverTime < 0) {
        MoveLever(static_cast<int>(eLEVER_LIST::DEFAULT));
        m_eLeverStep = eLEVERSTEP_LIST::END;
      }
      break;
    case eLEVERSTEP_LIST::END:
      m_eLeverStep = eLEVERSTEP_LIST::NONE;
      break;
    case eLEVERSTEP_LIST::NONE:
    case eLEVERSTEP_LIST::MAX:
      break;
  }
}

void GimmickCrane::OnDisable() {
  // The push step is kept: a tilt interrupted by leaving the view finishes on return.
  MoveLever(static_cast<int>(eLEVER_LIST::DEFAULT));
  m_InputList.clear();
}

bool GimmickCrane::IsSuc() {
  // Matched only once the lever is back in the middle.
  return m_eLeverStep == eLEVERSTEP_LIST::NONE && m_InputList == m_AnsList;
}

void GimmickCrane::ExecSuc() {
  if (m_BoatAnimator) m_BoatAnimator->SetTrigger("IsMove");
  // The base has just reactivated them; the player waits for the boat.
  SetListActive(m_SucInvalidList, false, "m_SucInvalidList");
}

void GimmickCrane::MoveEndBoat() {
  if (m_PieceColider) m_PieceColider->SetEnabled(true);
  SetListActive(m_SucInvalidList, true, "m_SucInvalidList");
}

WR_REGISTER_ENUM(GimmickCrane::eLEVER_LIST,
                 {{"DEFAULT", 0}, {"UP", 1}, {"DOWN", 2}, {"LEFT", 3}, {"RIGHT", 4}, {"MAX", 5}});
WR_REGISTER_ENUM(GimmickCrane::eLEVERSTEP_LIST, {{"NONE", 0}, {"MOVE", 1}, {"WAIT", 2}, {"END", 3}, {"MAX", 4}});

// After the base's steps the boat sails (its animation to the end); its arrival calls
// MoveEndBoat, which lets the piece be taken and brings the locked controls back.
WR_SOLVE_RULE(GimmickCrane, c, b) {
  using solve::ObjId;
  const std::string where = "GimmickCrane on " + World::PathOf(c.Owner());
  const ObjId piece = c.m_PieceColider ? b.Obj(c.m_PieceColider->gameObject()) : solve::kNoObj;
  const std::vector<ObjId> invalid = b.Objs(c.m_SucInvalidList);
  b.AddOp(c, "MoveEndBoat", [piece, invalid](solve::State& s, const solve::OpArgs&) {
    s.SetHitArea(piece, true);
    for (ObjId o : invalid) s.SetActive(o, true);
  });
  solve::Effect boat = b.FireTrigger(c.m_BoatAnimator, "IsMove", where);
  c.DescribeSolve(b, {}, [invalid, boat](solve::State& s) {
    for (ObjId o : invalid) s.SetActive(o, false);
    if (boat) boat(s);
  });
}

WR_REGISTER_COMPONENT(GimmickCrane) {
  t.Base<GimmickBase>();
  t.Field("m_LeverList", &GimmickCrane::m_LeverList);
  t.Field("m_BoatAnimator", &GimmickCrane::m_BoatAnimator);
  t.Field("m_PieceColider", &GimmickCrane::m_PieceColider);
  t.Field("m_AnsList", &GimmickCrane::m_AnsList);
  t.Field("m_LeverWaitTime", &GimmickCrane::m_LeverWaitTime);
  t.Field("m_LeverSe", &GimmickCrane::m_LeverSe);
  t.Op("MoveEndBoat", &GimmickCrane::MoveEndBoat);
}

}  // namespace wr
