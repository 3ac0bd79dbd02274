/*
 * Holds one note position per column in m_BtnStatusList and shows the note at that index. Start
 * takes the positions from the notes that are active in the scene. A tap steps one column's
 * position, then SetNote switches every column's notes to match. IsSuc reads the answer's decimal
 * digits as the three positions and locks the buttons once they agree.
 */
#include "puzzles/gimmick_score.h"
#include "solver/solve_rule.h"

#include "platform/log.h"
#include "platform/reflection.h"
#include "platform/world.h"

namespace wr {

namespace {
constexpr int kColumns = 3;
}

std::vector<Ref<GameObject>>& GimmickScore::Column(int column) {
  switch (column) {
    case 0:
      return m_NoteLeftList;
    case 1:
      return m_NoteCenterList;
    default:
      return m_NoteRightList;
  }
}

void GimmickScore::Start() {
  GimmickBase::Start();
  m_BtnStatusList.clear();
  for (int c = 0; c < kColumns; ++c) {
    const auto& notes = Column(c);
    // Stays -1 when no note is active; the first tap on the down button then gives position 0.
    int first = -1;
    for (size_t i = 0; i < notes.size(); ++i) {
      if (notes[i] && notes[i]->activeSelf()) {
        first = static_cast<int>(i);
        break;
      }
    }
    m_BtnStatusList.push_back(first);
  }
}

void GimmickScore::OnPointerClick(const PointerEventData& data) {
  if (IsSuc()) return;
  const int button = puzzles::IndexOf(m_ButtonList, data.hitObject);
  if (button < 0) return;
  if (button <= static_cast<int>(eBUTTON_LIST::RU)) {
    // Buttons come in pairs per column: down (even), up (odd).
    const int column = button / 2;
    const int n = static_cast<int>(Column(column).size());
    if (n == 0) {
      Log::Warning(WarnPrefix() + "column " + std::to_string(column) + " has no notes");
    } else {
      int& pos = m_BtnStatusList.at(column);
      const bool down = button % 2 == 0;
      // Adding n - 1 steps back without going negative: with five notes, up from 0 gives (0 + 4) %
      // 5 = 4, and down from 4 gives 0.
      pos = down ? (pos + 1) % n : (pos + n - 1) % n;
    }
  }
  PlaySe(m_TouchSe);
  SetNote();
}

void GimmickScore::SetNote() {
  for (int c = 0; c < kColumns; ++c) {
    auto& notes = Column(c);
    const int pos = c < static_cast<int>(m_BtnStatusList.size()) ? m_BtnStatusList[c] : -1;
    for (size_t i = 0; i < notes.size(); ++i) {
      // Exactly the note at pos is shown; a position of -1 hides the whole column.
      if (notes[i]) notes[i]->SetActive(static_cast<int>(i) == pos);
    }
  }
}

bool GimmickScore::IsSuc() {
  if (m_BtnStatusList.size() < kColumns) return false;
  // Positions count from 0: an answer of 204 needs left 2, centre 0, right 4. Centre and right can
  // only ask for positions 0 to 9.
  return m_Ans / 100 == m_BtnStatusList[0] && (m_Ans % 100) / 10 == m_BtnStatusList[1] &&
         m_Ans % 10 == m_BtnStatusList[2];
}

WR_REGISTER_ENUM(GimmickScore::eBUTTON_LIST, {{"LD", 0}, {"LU", 1}, {"CD", 2}, {"CU", 3}, {"RD", 4}, {"RU", 5}});

// One "solve" once the puzzle can be reached; its answer is the play scripts' business.
WR_SOLVE_RULE(GimmickScore, c, b) {
  c.DescribeSolve(b);
}

WR_REGISTER_COMPONENT(GimmickScore) {
  t.Base<GimmickBase>();
  t.Field("m_ButtonList", &GimmickScore::m_ButtonList);
  t.Field("m_NoteLeftList", &GimmickScore::m_NoteLeftList);
  t.Field("m_NoteCenterList", &GimmickScore::m_NoteCenterList);
  t.Field("m_NoteRightList", &GimmickScore::m_NoteRightList);
  t.Field("m_Ans", &GimmickScore::m_Ans);
}

}  // namespace wr
