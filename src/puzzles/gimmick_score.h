#pragma once
// GimmickScore: three columns of notes, each moved up or down (wrapping) by a pair of buttons.
// Solved when the note positions form the three-digit answer (left, centre, right).

#include <vector>

#include "platform/pointer.h"
#include "puzzles/gimmick_base.h"

namespace wr {

class GimmickScore : public GimmickBase, public IPointerClick {
 public:
  enum class eBUTTON_LIST { LD = 0, LU = 1, CD = 2, CU = 3, RD = 4, RU = 5 };

  // Authored.
  std::vector<Ref<GameObject>> m_ButtonList;    // eBUTTON_LIST order
  std::vector<Ref<GameObject>> m_NoteLeftList;  // note positions, top first
  std::vector<Ref<GameObject>> m_NoteCenterList;
  std::vector<Ref<GameObject>> m_NoteRightList;
  int m_Ans = 0;  // hundreds left, tens centre, units right

  // Run time: position in the left, centre and right column.
  std::vector<int> m_BtnStatusList;

  void OnPointerClick(const PointerEventData& data) override;

 protected:
  void Start() override;
  bool IsSuc() override;

  void SetNote();

 private:
  std::vector<Ref<GameObject>>& Column(int column);
};

}  // namespace wr
