/*
 * Counts pushes on three animals and lets the base class poll the totals. A tap is matched to an
 * animal through its animator's object, dropped while that animator is in its busy state, and
 * otherwise adds one to that animal's count. IsSuc compares the counts with the answers, and
 * OnDisable clears them for a fresh try.
 */
#include "puzzles/gimmick_animal.h"
#include "solver/solve_rule.h"

#include "platform/animator.h"
#include "platform/reflection.h"
#include "platform/world.h"

namespace wr {

void GimmickAnimal::Start() {
  GimmickBase::Start();
  m_RabitState = Animator::StringToHash(RABIT_BUSY_STATE);
  m_FrogState = Animator::StringToHash(FROG_BUSY_STATE);
  m_DuckState = Animator::StringToHash(DUCK_BUSY_STATE);
}

void GimmickAnimal::OnPointerClick(const PointerEventData& data) {
  // Freezes the counts once they match, so a further tap cannot push one past its answer.
  if (IsSuc()) return;
  const Ref<GameObject>& hit = data.hitObject;
  if (!hit) return;
  struct Animal {
    // References, so the increment in the loop below changes the member itself and not a copy.
    Ref<Animator>& animator;
    int& count;
    int busyState;
  };
  Animal animals[] = {{m_RabitAnimator, m_RabitCnt, m_RabitState},
                      {m_FrogAnimator, m_FrogCnt, m_FrogState},
                      {m_DuckAnimator, m_DuckCnt, m_DuckState}};
  for (Animal& animal : animals) {
    if (!animal.animator || hit != animal.animator->gameObject()) continue;
    // A push during the busy animation neither counts nor sounds.
    if (animal.animator->GetCurrentAnimatorStateInfo(0).fullPathHash == animal.busyState) return;
    PlaySe(m_PushSe);
    animal.animator->SetTrigger("IsPush");
    animal.count += 1;
    return;
  }
}

bool GimmickAnimal::IsSuc() {
  // Equality, not "at least": with an answer of 2, a third push breaks the match, and since no
  // push lowers a count, OnDisable is the way back.
  return m_RabitCnt == m_AnsRabit && m_FrogCnt == m_AnsFrog && m_DuckCnt == m_AnsDuck;
}

void GimmickAnimal::OnDisable() {
  m_RabitCnt = 0;
  m_FrogCnt = 0;
  m_DuckCnt = 0;
}

// One "solve" once the puzzle can be reached; its answer is the play scripts' business.
WR_SOLVE_RULE(GimmickAnimal, c, b) {
  c.DescribeSolve(b);
}

WR_REGISTER_COMPONENT(GimmickAnimal) {
  t.Base<GimmickBase>();
  t.Field("m_RabitAnimator", &GimmickAnimal::m_RabitAnimator);
  t.Field("m_FrogAnimator", &GimmickAnimal::m_FrogAnimator);
  t.Field("m_DuckAnimator", &GimmickAnimal::m_DuckAnimator);
  t.Field("m_AnsRabit", &GimmickAnimal::m_AnsRabit);
  t.Field("m_AnsFrog", &GimmickAnimal::m_AnsFrog);
  t.Field("m_AnsDuck", &GimmickAnimal::m_AnsDuck);
  t.Field("m_PushSe", &GimmickAnimal::m_PushSe);
}

}  // namespace wr
