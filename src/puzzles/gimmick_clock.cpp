#include "puzzles/gimmick_clock.h"
#include "solver/solve_rule.h"

#include "platform/animator.h"
#include "platform/reflection.h"
#include "platform/world.h"

namespace wr {

namespace {
constexpr size_t kAnswerLength = 5;
}

void GimmickClock::OnPointerClick(const PointerEventData& data) {
  const Ref<GameObject>& hit = data.hitObject;
  if (hit && m_GreenAnimator && hit == m_GreenAnimator->gameObject()) {
    if (!m_IsGreenAnim) {
      m_GreenAnimator->SetTrigger("IsPull");
      m_ePullList.push_back(ePULL_LIST::GREEN);
      PlaySe(m_PullSE);
      m_IsGreenAnim = true;
    }
  } else if (hit && m_RedAnimator && hit == m_RedAnimator->gameObject()) {
    if (!m_IsRedAnim) {
      m_RedAnimator->SetTrigger("IsPull");
      m_ePullList.push_back(ePULL_LIST::RED);
      PlaySe(m_PullSE);
      m_IsRedAnim = true;
    }
  }
  // Slide while unsolved; once the latest five match, the list stops sliding.
  if (m_ePullList.size() > kAnswerLength - 1 && !IsSuc()) m_ePullList.erase(m_ePullList.begin());
}

bool GimmickClock::IsSuc() {
  if (m_ePullList.size() < kAnswerLength || m_eAnswerList.size() < kAnswerLength) return false;
  for (size_t i = 0; i < kAnswerLength; ++i) {
    if (m_ePullList[i] != m_eAnswerList[i]) return false;
  }
  return true;
}

void GimmickClock::EndAnimGreen() {
  m_IsGreenAnim = false;
}

void GimmickClock::EndAnimRed() {
  m_IsRedAnim = false;
}

void GimmickClock::OnDisable() {
  // The end event may never come for an animation cut short by leaving the view.
  m_IsGreenAnim = false;
  m_IsRedAnim = false;
}

WR_REGISTER_ENUM(GimmickClock::ePULL_LIST, {{"NONE", 0}, {"GREEN", 1}, {"RED", 2}});

// One "solve" once the puzzle can be reached; its answer is the play scripts' business.
WR_SOLVE_RULE(GimmickClock, c, b) {
  b.AddInertOp(c, "EndAnimRed");
  b.AddInertOp(c, "EndAnimGreen");
  c.DescribeSolve(b);
}

WR_REGISTER_COMPONENT(GimmickClock) {
  t.Base<GimmickBase>();
  t.Field("m_GreenAnimator", &GimmickClock::m_GreenAnimator);
  t.Field("m_RedAnimator", &GimmickClock::m_RedAnimator);
  t.Field("m_eAnswerList", &GimmickClock::m_eAnswerList);
  t.Field("m_PullSE", &GimmickClock::m_PullSE);
  t.Op("EndAnimGreen", &GimmickClock::EndAnimGreen);
  t.Op("EndAnimRed", &GimmickClock::EndAnimRed);
}

}  // namespace wr
