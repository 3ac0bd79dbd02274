#pragma once
// GimmickSlideBox: sliders with four positions; each tap moves one a step down, wrapping to the
// top. The small copy on the wider view follows. Solved when every slider is at its answer.

#include <array>
#include <vector>

#include "platform/pointer.h"
#include "puzzles/gimmick_base.h"

namespace wr {

class GimmickSlideBox : public GimmickBase, public IPointerClick {
 public:
  // Local y of a slider at positions 0..3.
  static constexpr std::array<float, 4> m_PosTable{0.555f, -0.095f, -0.745f, -1.395f};
  static constexpr std::array<float, 4> m_MiniPosTable{-0.85f, -1.23f, -1.61f, -2.0f};

  // Authored.
  std::vector<Ref<GameObject>> m_ButtonList;      // close-up sliders, tap targets
  std::vector<Ref<GameObject>> m_MiniButtonList;  // the same, small
  AudioClipRef m_MoveSe;
  std::vector<int> m_AnsPosList;  // 0..3 per slider

  // Run time.
  std::vector<int> m_PosList;

  void OnPointerClick(const PointerEventData& data) override;

 protected:
  void Start() override;
  bool IsSuc() override;
};

}  // namespace wr
