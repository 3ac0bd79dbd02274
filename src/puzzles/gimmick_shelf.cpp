#include "puzzles/gimmick_shelf.h"
#include "solver/solve_rule.h"

#include "platform/reflection.h"
#include "platform/world.h"

namespace wr {

namespace {
constexpr int kDrawers = 6;
}

void GimmickShelf::Start() {
  GimmickBase::Start();
  m_NowIndex = 0;
}

void GimmickShelf::OnPointerClick(const PointerEventData& data) {
  // At most one drawer is open after any tap: close them all, remembering the open one.
  int open = -1;
  for (size_t k = 0; k < m_OpenList.size(); ++k) {
    if (!m_OpenList[k]) continue;
    if (m_OpenList[k]->activeSelf()) open = static_cast<int>(k);
    m_OpenList[k]->SetActive(false);
  }
  const int d = puzzles::IndexOf(m_ColList, data.hitObject);
  if (d < 0) return;
  if (d == LOCKED_DRAWER && m_NowIndex != LOCKED_DRAWER && !IsSuc()) {
    PlaySe(m_NoOpenSe);
    return;
  }
  if (d == open) {
    PlaySe(m_CloseSe);
    return;
  }
  if (d < static_cast<int>(m_OpenList.size()) && m_OpenList[d]) m_OpenList[d]->SetActive(true);
  if (!IsSuc()) m_NowIndex = d == m_NowIndex ? m_NowIndex + 1 : 0;
  PlaySe(m_OpenSe);
}

bool GimmickShelf::IsSuc() {
  return m_NowIndex == kDrawers;
}

// One "solve" once the puzzle can be reached; its answer is the play scripts' business.
WR_SOLVE_RULE(GimmickShelf, c, b) {
  c.DescribeSolve(b);
}

WR_REGISTER_COMPONENT(GimmickShelf) {
  t.Base<GimmickBase>();
  t.Field("m_ColList", &GimmickShelf::m_ColList);
  t.Field("m_OpenList", &GimmickShelf::m_OpenList);
  t.Field("m_OpenSe", &GimmickShelf::m_OpenSe);
  t.Field("m_CloseSe", &GimmickShelf::m_CloseSe);
  t.Field("m_NoOpenSe", &GimmickShelf::m_NoOpenSe);
}

}  // namespace wr
