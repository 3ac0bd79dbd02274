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

// Each drawer opens on a tap (the open one closes; the locked drawer only once the puzzle is
// solved); the order that solves it is the play scripts' business.
WR_SOLVE_RULE(GimmickShelf, c, b) {
  using solve::ObjId;
  const int solved = c.DescribeSolve(b);
  const std::vector<ObjId> looks = b.Objs(c.m_OpenList);
  for (size_t d = 0; d < c.m_ColList.size(); ++d) {
    const ObjId area = b.Obj(c.m_ColList[d]);
    const ObjId look = d < c.m_OpenList.size() ? b.Obj(c.m_OpenList[d]) : solve::kNoObj;
    const bool locked = static_cast<int>(d) == GimmickShelf::LOCKED_DRAWER;
    b.AddTap(c, area, 0, {}, [looks, look, locked, solved](solve::State& s) {
      bool wasOpen = false;
      for (ObjId o : looks) {
        if (o == look && s.ActiveSelf(o)) wasOpen = true;
        s.SetActive(o, false);
      }
      if (locked && !s.Flag(solved)) return;
      if (!wasOpen) s.SetActive(look, true);
    });
  }
}

// The drawers' run is complete, as the right order leaves it.
WR_SOLVE_FORCE(GimmickShelf, c) { c.SolveNow(); c.SetRunComplete(); }

WR_REGISTER_COMPONENT(GimmickShelf) {
  t.Base<GimmickBase>();
  t.Field("m_ColList", &GimmickShelf::m_ColList);
  t.Field("m_OpenList", &GimmickShelf::m_OpenList);
  t.Field("m_OpenSe", &GimmickShelf::m_OpenSe);
  t.Field("m_CloseSe", &GimmickShelf::m_CloseSe);
  t.Field("m_NoOpenSe", &GimmickShelf::m_NoOpenSe);
}

}  // namespace wr
