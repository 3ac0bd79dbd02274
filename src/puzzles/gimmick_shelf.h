#pragma once
// GimmickShelf: a six-drawer chest, at most one drawer open. Solved when drawers 1 to 5 were
// opened in order and then drawer 6, which stays locked until then. Afterwards every drawer opens
// and closes freely.

#include <vector>

#include "platform/pointer.h"
#include "puzzles/gimmick_base.h"

namespace wr {

class GimmickShelf : public GimmickBase, public IPointerClick {
 public:
  static constexpr int LOCKED_DRAWER = 5;  // the sixth
  // For the stage solver's witnesses: the run of drawers counts as complete.
  void SetRunComplete() { m_NowIndex = 6; }

  // Authored.
  std::vector<Ref<GameObject>> m_ColList;   // drawers' tap areas, drawer 1 first
  std::vector<Ref<GameObject>> m_OpenList;  // open look of each drawer
  AudioClipRef m_OpenSe;
  AudioClipRef m_CloseSe;
  AudioClipRef m_NoOpenSe;

  // Run time: drawers opened in the answer order so far (0..6).
  int m_NowIndex = 0;

  void OnPointerClick(const PointerEventData& data) override;

 protected:
  void Start() override;
  bool IsSuc() override;
};

}  // namespace wr
