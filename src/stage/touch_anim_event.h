#pragma once
// TouchAnimEvent: a touch event that also fires an animation trigger, and refuses taps while any of
// a group of related animated objects is animating.

#include <string>
#include <vector>

#include "stage/touch_event.h"

namespace wr {

class Animator;

class TouchAnimEvent : public TouchEvent {
 public:
  // Authored.
  Ref<Animator> m_Animator;  // the object's own when empty
  std::string m_TriggerName;
  std::vector<Ref<TouchAnimEvent>> m_CheckAnimList;

  // Set by a passing tap; only authored events clear it (SetIsAnim).
  bool m_IsAnim = false;
  bool IsAnim() const { return m_IsAnim; }
  void SetIsAnim(bool isAnim) { m_IsAnim = isAnim; }

  void OnTap() override;

 protected:
  void Start() override;
};

}  // namespace wr
