/*
 * Polls a list of objects until all of them have been destroyed, then keeps a second list switched
 * off. A leaf that is merely inactive still counts as present, in Update and in the solver rule
 * alike.
 */
#include "stage/check_leaves.h"
#include "solver/solve_rule.h"

#include <algorithm>

#include "platform/reflection.h"
#include "stage/stage_helpers.h"

namespace wr {

// An empty m_LeaveList counts as all gone, so hiding starts with the first frame.
void CheckLeaves::Update() {
  // A destroyed leaf reads as an empty entry: gone.
  const bool anyLeft = std::any_of(m_LeaveList.begin(), m_LeaveList.end(),
                                   [](const Ref<GameObject>& leaf) { return static_cast<bool>(leaf); });
  if (anyLeft) return;
  // The call must stay on the left of the &&: on the right it would be skipped once the warning
  // had been given.
  if (stage::SetActiveAll(m_EraseObj, false) > 0 && !m_WarnedEmpty) {
    m_WarnedEmpty = true;
    stage::Warn(*this, "m_EraseObj has empty entries");
  }
}

// Once every leaf is gone the listed objects are hidden, every frame.
WR_SOLVE_RULE(CheckLeaves, c, b) {
  using solve::ObjId;
  const ObjId self = b.Self(c);
  const std::vector<ObjId> leaves = b.Objs(c.m_LeaveList);
  const std::vector<ObjId> erase = b.Objs(c.m_EraseObj);
  b.AddWatcher(
      c,
      [self, leaves](const solve::State& s) {
        if (!s.ActiveInHierarchy(self)) return false;
        for (ObjId o : leaves) {
          if (s.Exists(o)) return false;
        }
        return true;
      },
      [erase](solve::State& s) {
        for (ObjId o : erase) s.SetActive(o, false);
      });
}

WR_REGISTER_COMPONENT(CheckLeaves) {
  t.Base<Component>();
  t.Field("m_LeaveList", &CheckLeaves::m_LeaveList);
  t.Field("m_EraseObj", &CheckLeaves::m_EraseObj);
}

}  // namespace wr
