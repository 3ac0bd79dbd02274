#include "stage/check_leaves.h"

#include <algorithm>

#include "platform/reflection.h"
#include "stage/stage_helpers.h"

namespace wr {

void CheckLeaves::Update() {
  // A destroyed leaf reads as an empty entry: gone.
  const bool anyLeft = std::any_of(m_LeaveList.begin(), m_LeaveList.end(),
                                   [](const Ref<GameObject>& leaf) { return static_cast<bool>(leaf); });
  if (anyLeft) return;
  if (stage::SetActiveAll(m_EraseObj, false) > 0 && !m_WarnedEmpty) {
    m_WarnedEmpty = true;
    stage::Warn(*this, "m_EraseObj has empty entries");
  }
}

WR_REGISTER_COMPONENT(CheckLeaves) {
  t.Base<Component>();
  t.Field("m_LeaveList", &CheckLeaves::m_LeaveList);
  t.Field("m_EraseObj", &CheckLeaves::m_EraseObj);
}

}  // namespace wr
