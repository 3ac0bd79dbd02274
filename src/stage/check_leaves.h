#pragma once
// CheckLeaves: once every watched object is gone, hides further objects (every frame from then on).

#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"

namespace wr {

class CheckLeaves : public Component {
 public:
  // Authored.
  std::vector<Ref<GameObject>> m_LeaveList;
  std::vector<Ref<GameObject>> m_EraseObj;

 protected:
  void Update() override;

 private:
  bool m_WarnedEmpty = false;  // the check repeats every frame; say it once
};

}  // namespace wr
