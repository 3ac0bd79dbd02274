#pragma once
// GimmickClock: a clock with a green and a red pull cord. Each accepted pull is recorded; solved
// when the latest five pulls match the answer. A cord takes a new pull only after its animation's
// end event (or after the view was left).

#include <vector>

#include "platform/pointer.h"
#include "puzzles/gimmick_base.h"

namespace wr {

class Animator;

class GimmickClock : public GimmickBase, public IPointerClick {
 public:
  enum class ePULL_LIST { NONE = 0, GREEN = 1, RED = 2 };

  // Authored.
  Ref<Animator> m_GreenAnimator;  // its object is the green cord's tap target
  Ref<Animator> m_RedAnimator;
  std::vector<ePULL_LIST> m_eAnswerList;  // 5 entries, first pull first
  AudioClipRef m_PullSE;

  // Run time.
  std::vector<ePULL_LIST> m_ePullList;  // latest pulls, oldest first
  bool m_IsGreenAnim = false;
  bool m_IsRedAnim = false;

  // End events of the cords' pull animations.
  void EndAnimGreen();
  void EndAnimRed();

  void OnPointerClick(const PointerEventData& data) override;

 protected:
  void OnDisable() override;
  bool IsSuc() override;
};

}  // namespace wr
