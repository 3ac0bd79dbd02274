#pragma once
// GimmickColorButton: a four-button code lock. Each button is a picture-cycling tap object whose
// event calls Judge(its index). Opens when the pictures form m_AnsNo and the buttons were set
// first to last, the last tap on the fourth button.

#include <vector>

#include "platform/pointer.h"
#include "puzzles/gimmick_base.h"

namespace wr {

class TouchChangeTex;

class GimmickColorButton : public GimmickBase, public IPointerClick {
 public:
  // Authored.
  std::vector<Ref<TouchChangeTex>> m_ChangeTexList;  // answer order
  int m_AnsNo = 0;                                   // b0 * 1000 + b1 * 100 + b2 * 10 + b3
  Ref<GameObject> m_ResetBtn;

  // Run time: -1 before any button, 0..3 buttons set in order so far, 100 order broken.
  int m_NowIndex = -1;

  // Run by each button's event with that button's index.
  void Judge(int color);

  void OnPointerClick(const PointerEventData& data) override;

 protected:
  void Awake() override;
  void Start() override;
  bool IsSuc() override;
};

}  // namespace wr
