/*
 * Runs the cat on a countdown and a tap counter that drive the animator's "Sleep" integer. Update
 * counts m_Time down and puts the cat to sleep; SetStatus, reached from taps and from OnEnable,
 * refills the countdown or works off m_SleepNum until the cat wakes. Once the item manager reports
 * all pieces, Update swaps the looks, and OnEnable handles the sound and the clear objects.
 * OnDisable leaves a note in m_IsAnimRestart that Update acts on later.
 */
#include "stage/chara_manager.h"
#include "solver/solve_rule.h"

#include "inventory/item_manager.h"
#include "platform/animator.h"
#include "platform/random.h"
#include "platform/reflection.h"
#include "platform/time.h"
#include "platform/world.h"
#include "stage/stage_helpers.h"

namespace wr {

namespace {
constexpr const char* kSleep = "Sleep";
constexpr int kAwake = 0;
constexpr int kFallAsleep = 1;
constexpr int kStir = 2;
}  // namespace

void CharaManager::Start() {
  m_ItemManager = FindObjectOfType<ItemManager>();
  if (m_Default) {
    m_CharaAnimator = m_Default->GetComponent<Animator>();
    m_Time = m_SleepTime;
  }
}

bool CharaManager::IsAllPiece() const {
  return m_ItemManager && m_ItemManager->IsGetAllCatPiece();
}

// Coming back into view counts as a tap: it goes through SetStatus and can take one off a sleeping
// cat's count.
void CharaManager::OnEnable() {
  // On the first activation this runs before Start, so nothing is known yet and nothing happens.
  if (m_CharaAnimator) SetStatus();
  if (!m_ItemManager || !IsAllPiece()) return;

  // The partner's flag is read but not set, so for one sound per pair, whichever cat comes first,
  // each must refer to the other.
  if (!m_IsPlayHappySE) {
    if (!m_CharaManager || !m_CharaManager->m_IsPlayHappySE) {
      stage::PlaySE(m_HappySE);
      m_IsPlayHappySE = true;
    }
  }
  if (m_DefaultSt4) {
    m_DefaultSt4->SetActive(false);
    if (m_ClearSt4) m_ClearSt4->SetActive(true);
    // Dropping the reference makes the swap happen once; later activations skip this block.
    m_DefaultSt4.Reset();
  }
  stage::SetActiveRequired(*this, "m_ClearVisibleObj", m_ClearVisibleObj, true);
}

// Stays false if only this component is switched off while the look remains active, since the
// animator then keeps its state.
void CharaManager::OnDisable() {
  m_IsAnimRestart = m_CharaAnimator && !m_CharaAnimator->gameObject()->activeInHierarchy();
}

void CharaManager::Update() {
  // After the swap to the happy look m_Default is inactive, so this line also ends all further
  // work here.
  if (!m_ItemManager || !m_Default || !m_Default->activeSelf()) return;
  if (IsAllPiece()) {
    m_Default->SetActive(false);
    if (m_Happy) m_Happy->SetActive(true);
    return;
  }
  // Done here rather than on activation: the animator may restart after this component's own
  // activation step, wiping what was set there.
  if (m_IsAnimRestart && m_CharaAnimator && m_CharaAnimator->gameObject()->activeInHierarchy()) {
    m_IsAnimRestart = false;
    if (m_IsSleep) {
      StartCharaIdle();
      m_CharaAnimator->SetInteger(kSleep, kFallAsleep);
    }
  }
  // While m_IsNotSleep is set the countdown stands still and resumes from the same value.
  if (m_IsNotSleep || m_IsSleep) return;

  m_Time -= Time::deltaTime();
  if (m_Time < 0) {
    if (m_CharaAnimator) m_CharaAnimator->SetInteger(kSleep, kFallAsleep);
    m_IsSleep = true;
    // The remainder 0, 1 or 2 becomes 2, 4 or 6: a draw of 47 leaves 2 and gives 6.
    m_SleepNum = (Random::Range(0, 100) % 3) * 2 + 2;
  }
}

void CharaManager::EventTouch() {
  SetStatus();
}

// With m_SleepNum at 4, three calls stir the cat (3, 2, 1) and the fourth reaches 0 and wakes it.
// While the look is inactive a call changes nothing, the count included.
void CharaManager::SetStatus() {
  if (!m_CharaAnimator || !m_CharaAnimator->gameObject()->activeInHierarchy()) return;
  if (m_IsSleep) {
    --m_SleepNum;
    if (m_SleepNum > 0) {
      m_CharaAnimator->SetInteger(kSleep, kStir);
      return;
    }
    m_CharaAnimator->SetTrigger("SleepEndTrigger");
    m_CharaAnimator->SetInteger(kSleep, kAwake);
    m_IsSleep = false;
    // Without the refill m_Time would still be below zero and the next Update would send the cat
    // straight back to sleep.
    m_Time = m_SleepTime;
    return;
  }
  m_CharaAnimator->SetInteger(kSleep, kAwake);
  m_Time = m_SleepTime;
}

void CharaManager::StartCharaIdle() {
  if (m_CharaAnimator && m_CharaAnimator->gameObject()->activeInHierarchy())
    m_CharaAnimator->SetTrigger("StartTrigger");
}

// The cat's sleep is timing, not progress. With every piece collected its normal look gives way
// to the happy one every frame, and each time its object becomes active it shows the clear
// objects (and once swaps the stage's replaced object).
WR_SOLVE_RULE(CharaManager, c, b) {
  using solve::ObjId;
  for (const char* op : {"EventTouch", "SetStatus", "StartCharaIdle", "SetIsNotSleep"}) b.AddInertOp(c, op);
  // With no item manager IsAllPiece stays false, so there is nothing to model.
  if (!c.m_ItemManager && !FindObjectOfType<ItemManager>()) return;  // looked up at start
  const ObjId def = b.Obj(c.m_Default);
  const ObjId happy = b.Obj(c.m_Happy);
  if (def >= 0) {
    // The effect makes its own condition false by hiding the normal look, so it does not repeat.
    b.AddWatcher(c, [def](const solve::State& s) { return s.AllPieces() && s.ActiveInHierarchy(def); },
                 [def, happy](solve::State& s) {
                   s.SetActive(def, false);
                   s.SetActive(happy, true);
                 });
  }
  const ObjId st4 = b.Obj(c.m_DefaultSt4);
  const ObjId clearSt4 = b.Obj(c.m_ClearSt4);
  // Stands in for the reference that OnEnable clears: the model keeps the swap in its state and
  // leaves the component untouched.
  const int swapped = b.NewFlag("CharaManager st4 swapped");
  const std::vector<ObjId> clearVisible = b.Objs(c.m_ClearVisibleObj);
  b.AddOnEnable(c, b.Self(c), [=](solve::State& s) {
    if (!s.AllPieces()) return;
    if (st4 >= 0 && !s.Flag(swapped)) {
      s.SetActive(st4, false);
      s.SetActive(clearSt4, true);
      s.SetFlag(swapped, true);
    }
    for (ObjId o : clearVisible) s.SetActive(o, true);
  });
}

WR_REGISTER_COMPONENT(CharaManager) {
  t.Base<Component>();
  t.Field("m_Default", &CharaManager::m_Default);
  t.Field("m_Happy", &CharaManager::m_Happy);
  t.Field("m_SleepTime", &CharaManager::m_SleepTime);
  t.Field("m_HappySE", &CharaManager::m_HappySE);
  t.Field("m_DefaultSt4", &CharaManager::m_DefaultSt4);
  t.Field("m_ClearSt4", &CharaManager::m_ClearSt4);
  t.Field("m_ClearVisibleObj", &CharaManager::m_ClearVisibleObj);
  t.Field("m_CharaManager", &CharaManager::m_CharaManager);
  t.Op("EventTouch", &CharaManager::EventTouch);
  t.Op("SetStatus", &CharaManager::SetStatus);
  t.Op("StartCharaIdle", &CharaManager::StartCharaIdle);
  t.Op("SetIsNotSleep", &CharaManager::SetIsNotSleep);
}

}  // namespace wr
