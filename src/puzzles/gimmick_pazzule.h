#pragma once
// GimmickPazzule: eight tiles on a 3 x 3 board with a gap. A tapped tile next to the gap glides
// into it; at the end of the glide the place snaps back and the pictures of the cells are
// re-assigned, so the nine place objects never move for good. Solved when cells 0..7 hold tiles
// 0..7 in reading order.

#include <array>
#include <vector>

#include "platform/pointer.h"
#include "platform/types.h"
#include "puzzles/gimmick_base.h"

namespace wr {

class SpriteRenderer;

class GimmickPazzule : public GimmickBase, public IPointerClick {
 public:
  enum class ePZLSTEP_LIST { NONE = 0, START = 1, WAIT = 2, END = 3 };
  // The order in which the neighbours of a cell are examined.
  enum class eDIR_LIST { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3, MAX = 4 };

  // Authored.
  std::vector<Ref<GameObject>> m_PazzuleList;       // the nine places, cell order
  std::vector<SpriteRef> m_SpriteList;              // tile i is picture i
  std::vector<Ref<SpriteRenderer>> m_InitList;      // mirror of the board
  std::vector<Ref<SpriteRenderer>> m_MiniInitList;  // second mirror
  std::vector<SpriteRef> m_InitSpriteList;          // starting picture of each cell
  float m_MoveTime = 0;
  AudioClipRef m_MoveSe;
  Ref<GameObject> m_ResetButton;

  // Run time.
  ePZLSTEP_LIST m_ePazzuleStep = ePZLSTEP_LIST::NONE;
  int m_NowIndex = 0;
  Vector3 m_StartPos;
  Vector3 m_NextPos;
  float m_PazzuleTime = 0;
  std::vector<Ref<SpriteRenderer>> m_RendererList;
  // [row][column]: the tile each cell shows, -1 for empty.
  std::array<std::array<int, 3>, 3> m_PosList{{{0, 1, 2}, {3, 4, 5}, {6, 7, -1}}};

  void OnPointerClick(const PointerEventData& data) override;

  // The value of cell k (0..8), -1 for an empty cell or one off the board.
  int CellValue(int k) const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  bool IsSuc() override;

  void InitPazzule();
  // The first empty neighbour of pos (up, down, left, right), -1 when none.
  int CheckNextPos(int pos) const;
  void ChangePos(int pos);
  void ChangeTex();
  int GetTouchPos(const Ref<GameObject>& obj) const;
};

}  // namespace wr
