#pragma once
// GimmickFlowerPot: a row of pots; a tapped pot swaps with its right-hand neighbour (the last with
// the first) in a short glide, then the pots snap back and their pictures are exchanged. A small
// copy of the row on the wider view always shows the same order. Solved when plant j is at place j.

#include <vector>

#include "platform/pointer.h"
#include "platform/types.h"
#include "puzzles/gimmick_base.h"

namespace wr {

class SpriteRenderer;

class GimmickFlowerPot : public GimmickBase, public IPointerClick {
 public:
  enum class ePOTSTEP_LIST { NONE = 0, START = 1, WAIT = 2, END = 3 };

  // Authored.
  std::vector<Ref<GameObject>> m_PotList;          // place 0 first; pot j shows plant j
  std::vector<Ref<SpriteRenderer>> m_MiniPotList;  // the small copy, one per place
  std::vector<SpriteRef> m_MiniPotSpriteList;      // small picture of plant j
  float m_MoveTime = 0;

  // Run time.
  std::vector<SpriteRef> m_TexList;
  std::vector<Ref<SpriteRenderer>> m_RenderList;
  std::vector<int> m_InitPosList;
  std::vector<int> m_PosList;  // plant at each place
  ePOTSTEP_LIST m_ePotStep = ePOTSTEP_LIST::NONE;
  int m_NowIndex = 0;
  int m_NextIndex = 0;
  Vector3 m_StartPos;
  Vector3 m_NextPos;
  float m_PotTime = 0;

  void OnPointerClick(const PointerEventData& data) override;

 protected:
  void Start() override;
  void Update() override;
  bool IsSuc() override;

  void ChangeTex(int pos1, int pos2);

 private:
  void ShowPlant(int place);
  // Both pots of the running swap still exist (a warning names the missing one).
  bool SwapPotsPresent() const;
};

}  // namespace wr
