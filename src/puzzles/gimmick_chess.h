#pragma once
// GimmickChess: select a piece by tapping it, then tap a square to put it there. No chess rules;
// solved when every piece named in the answer stands on its answer square. Leaving the view
// sends every piece back off the board.

#include <vector>

#include "platform/pointer.h"
#include "platform/types.h"
#include "puzzles/gimmick_base.h"

namespace wr {

// One piece with a normal and a selected look; exactly one look is active.
class ChessData : public Component {
 public:
  // Authored.
  Ref<GameObject> m_Object;     // normal look, a tap target
  Ref<GameObject> m_SelObject;  // selected look, a tap target

  // Run time.
  bool m_IsSelect = false;
  int m_Pos = -1;  // square number, -1 off the board
  Vector3 m_InitPos;

  void SetSelect(bool isSelect);
  bool IsHitCheck(const Ref<GameObject>& obj) const;
  // Moves both looks to pos's x and y; their z stays.
  void SetPosition(Vector3 pos);
  void ResetPos();

 protected:
  void Start() override;

 private:
  bool m_HasInitPos = false;
};

class GimmickChess : public GimmickBase, public IPointerClick {
 public:
  // Authored.
  std::vector<Ref<ChessData>> m_ChessDataList;
  std::vector<Ref<GameObject>> m_PosColList;  // square n is entry n
  std::vector<int> m_AnsPosList;              // square of piece i
  AudioClipRef m_SelSe;
  AudioClipRef m_MoveSe;
  Ref<GameObject> m_BackObj;
  std::vector<Ref<GameObject>> m_CheckList;

  // Run time.
  Ref<ChessData> m_NowSelectChess;

  void OnPointerClick(const PointerEventData& data) override;
  // Hides m_BackObj when every object of m_CheckList is active.
  void CheckBoard();

 protected:
  void OnDisable() override;
  bool IsSuc() override;
};

}  // namespace wr
