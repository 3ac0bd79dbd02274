/*
 * Tracks each slider's position as an index in m_PosList and looks up its height in fixed tables.
 * A tap advances one index and moves the close-up slider and its small copy together. IsSuc
 * compares the indices, not the heights, with the answer and ends input once they match.
 */
#include "puzzles/gimmick_slide_box.h"
#include "solver/solve_rule.h"

#include "platform/reflection.h"
#include "platform/transform_extension.h"
#include "platform/world.h"

namespace wr {

namespace {
constexpr int kPositions = 4;
}

void GimmickSlideBox::Start() {
  GimmickBase::Start();
  // The authored sliders stand at position 0.
  m_PosList.assign(m_ButtonList.size(), 0);
}

void GimmickSlideBox::OnPointerClick(const PointerEventData& data) {
  if (IsSuc()) return;
  const int k = puzzles::IndexOf(m_ButtonList, data.hitObject);
  if (k < 0 || k >= static_cast<int>(m_PosList.size())) return;
  int& pos = m_PosList[k];
  // From position 3, (3 + 1) % 4 = 0 returns the slider from y -1.395 to 0.555.
  pos = (pos + 1) % kPositions;
  TransformExtension::SetLocalPositionY(*m_ButtonList[k]->transform(), m_PosTable[pos]);
  // The small copy is optional; it has its own table because its heights differ.
  if (k < static_cast<int>(m_MiniButtonList.size()) && m_MiniButtonList[k]) {
    TransformExtension::SetLocalPositionY(*m_MiniButtonList[k]->transform(), m_MiniPosTable[pos]);
  }
  PlaySe(m_MoveSe);
}

bool GimmickSlideBox::IsSuc() {
  for (size_t k = 0; k < m_AnsPosList.size(); ++k) {
    // A slider missing for an answer entry keeps the puzzle unsolved; sliders beyond the answer
    // are not checked.
    if (k >= m_PosList.size() || m_PosList[k] != m_AnsPosList[k]) return false;
  }
  return true;
}

// One "solve" once the puzzle can be reached; its answer is the play scripts' business.
WR_SOLVE_RULE(GimmickSlideBox, c, b) {
  c.DescribeSolve(b);
}

WR_REGISTER_COMPONENT(GimmickSlideBox) {
  t.Base<GimmickBase>();
  t.Field("m_ButtonList", &GimmickSlideBox::m_ButtonList);
  t.Field("m_MiniButtonList", &GimmickSlideBox::m_MiniButtonList);
  t.Field("m_MoveSe", &GimmickSlideBox::m_MoveSe);
  t.Field("m_AnsPosList", &GimmickSlideBox::m_AnsPosList);
}

}  // namespace wr
