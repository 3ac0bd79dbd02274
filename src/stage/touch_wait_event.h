#pragma once
// TouchWaitEvent: a touch event that first shows a preliminary state (a lid lifting), waits, and
// only then runs the touch-event recipe.

#include <cstdint>
#include <vector>

#include "stage/touch_event.h"

namespace wr {

class TouchWaitEvent : public TouchEvent {
 public:
  enum class eSTEP_LIST : int32_t { NONE = 0, START = 1, WAIT = 2, EXEC = 3 };

  // Authored.
  std::vector<Ref<GameObject>> m_PrevErasePartObj;
  std::vector<Ref<GameObject>> m_PrevVisiblePartObj;
  float m_WaitTime = 0;  // seconds
  AudioClipRef m_PreUseSe;
  std::vector<Ref<GameObject>> m_CheckVisiblePartObj;  // the wait happens only when all are active
  std::vector<Ref<GameObject>> m_InvalidList;          // off during the wait

  // Run time.
  eSTEP_LIST m_eWaitStep = eSTEP_LIST::NONE;
  float m_Time = 0;

  void OnTap() override;

 protected:
  // Replaces the touch event's fade-out steps.
  void Update() override;
};

}  // namespace wr
