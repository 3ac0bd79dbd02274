#pragma once
// GimmickDolphin: rings thrown at targets by tapping them. Five targets hit in order without a
// miss raise m_Events; the base's success never runs (IsSuc is always false), so every further
// correct throw of the run raises the event again.

#include <vector>

#include "platform/pointer.h"
#include "puzzles/gimmick_base.h"

namespace wr {

class Animator;

class GimmickDolphin : public GimmickBase, public IPointerClick {
 public:
  // Correct throws in a row that count as the solution.
  static constexpr int SUC_NUM = 5;

  // Authored.
  std::vector<Ref<GameObject>> m_PointColList;  // targets' tap areas, answer order
  std::vector<Ref<GameObject>> m_PointList;     // targets' throw animations, same order
  AudioClipRef m_ThrowSe;
  AudioClipRef m_ThrowSucSe;
  Ref<GameObject> m_CommonBack;  // the view's back control, hidden during a throw

  // Run time.
  std::vector<Ref<Animator>> m_AnimatorList;
  int m_Input = 0;  // consecutive correct throws

  // Animation events.
  void DispCommnBack();
  void PlaySucSE();

  void OnPointerClick(const PointerEventData& data) override;

 protected:
  void Start() override;
  void OnDisable() override;
  bool IsSuc() override;
};

}  // namespace wr
