/*
 * Splits a tap into two parts: OnTap applies the preliminary lists and picks a step, and Update
 * carries that step on to ExecEvent in a later call. m_eWaitStep and m_Time carry the state
 * between them. The solver rule at the end expresses the tap as one state change, where the wait
 * is only a log entry.
 */
#include "stage/touch_wait_event.h"
#include "solver/solve_rule.h"

#include <algorithm>

#include "platform/reflection.h"
#include "platform/time.h"
#include "stage/bg_changer.h"
#include "stage/stage_helpers.h"

namespace wr {

void TouchWaitEvent::OnTap() {
  if (m_BgChanger && m_BgChanger->IsChange()) return;
  if (!IsCheck()) return;

  // Both lists are applied before the check below, so an object that m_PrevVisiblePartObj has just
  // shown already counts as active there.
  stage::SetActiveAll(m_PrevErasePartObj, false);
  stage::SetActiveAll(m_PrevVisiblePartObj, true);

  // A destroyed check object counts as inactive.
  const bool allVisible = std::all_of(m_CheckVisiblePartObj.begin(), m_CheckVisiblePartObj.end(),
                                      [](const Ref<GameObject>& obj) { return obj && obj->activeSelf(); });
  stage::PlaySE(m_PreUseSe);

  // An empty check list makes all_of true, so the wait then takes place. Without the wait the
  // recipe still runs from Update, not from here.
  if (!allVisible) {
    m_eWaitStep = eSTEP_LIST::EXEC;
    return;
  }
  stage::SetActiveRequired(*this, "m_InvalidList", m_InvalidList, false);
  m_Time = m_WaitTime;
  m_eWaitStep = eSTEP_LIST::WAIT;
}

void TouchWaitEvent::Update() {
  switch (m_eWaitStep) {
    case eSTEP_LIST::WAIT:
      // The comparison is strict: a wait of 0.5 with frames of 0.25 leaves 0.25, 0 and then -0.25,
      // so the third call selects EXEC and the fourth runs the recipe.
      m_Time -= Time::deltaTime();
      if (m_Time < 0) m_eWaitStep = eSTEP_LIST::EXEC;
      break;
    case eSTEP_LIST::EXEC:
      // The list comes back before ExecEvent, so a change the recipe makes to one of these objects
      // is not overwritten.
      stage::SetActiveRequired(*this, "m_InvalidList", m_InvalidList, true);
      ExecEvent();
      m_eWaitStep = eSTEP_LIST::NONE;
      break;
    default:
      break;
  }
}

// The touch event's check and recipe, after the preliminary lists; the lists blocked during the
// wait come back active after it.
WR_SOLVE_RULE(TouchWaitEvent, e, b) {
  using solve::ObjId;
  const int32_t need = e.SolveNeededItem(b);
  const ObjId self = b.Self(e);
  const std::vector<ObjId> prevErase = b.Objs(e.m_PrevErasePartObj);
  const std::vector<ObjId> prevVisible = b.Objs(e.m_PrevVisiblePartObj);
  const std::vector<ObjId> check = b.Objs(e.m_CheckVisiblePartObj);
  // If Objs returns fewer ids than the list has entries, the check starts false, in line with
  // OnTap, where an empty Ref counts as inactive.
  const bool checkComplete = check.size() == e.m_CheckVisiblePartObj.size();
  const std::vector<ObjId> invalid = b.Objs(e.m_InvalidList);
  const float wait = e.m_WaitTime;
  solve::Effect recipe = e.SolveRecipe(b);
  b.AddTap(e, self, need, e.SolvePasses(), [=](solve::State& s) {
    if (need) s.UseItem(need);
    for (ObjId o : prevErase) s.SetActive(o, false);
    for (ObjId o : prevVisible) s.SetActive(o, true);
    bool allVisible = checkComplete;
    for (ObjId o : check) allVisible = allVisible && s.Exists(o) && s.ActiveSelf(o);
    if (allVisible) {
      for (ObjId o : invalid) s.SetActive(o, true);
      s.Log().Wait(wait);
    }
    recipe(s);
  });
}

WR_REGISTER_ENUM(TouchWaitEvent::eSTEP_LIST, {{"NONE", 0}, {"START", 1}, {"WAIT", 2}, {"EXEC", 3}});

WR_REGISTER_COMPONENT(TouchWaitEvent) {
  t.Base<TouchEvent>();
  t.Field("m_PrevErasePartObj", &TouchWaitEvent::m_PrevErasePartObj);
  t.Field("m_PrevVisiblePartObj", &TouchWaitEvent::m_PrevVisiblePartObj);
  t.Field("m_WaitTime", &TouchWaitEvent::m_WaitTime);
  t.Field("m_PreUseSe", &TouchWaitEvent::m_PreUseSe);
  t.Field("m_CheckVisiblePartObj", &TouchWaitEvent::m_CheckVisiblePartObj);
  t.Field("m_InvalidList", &TouchWaitEvent::m_InvalidList);
}

}  // namespace wr
