#pragma once
// CatPieceManager: the cat-piece display under the item bar. Draws the collected pieces onto a cat
// outline and shows the collected count and the total with two digit pictures.

#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"

namespace wr {

class NumTex;

class CatPieceManager : public Component {
 public:
  // Authored.
  Ref<GameObject> m_CatBase;                 // collected pieces are placed under it
  std::vector<Ref<GameObject>> m_PieceList;  // piece pictures by piece number 0..4
  Ref<GameObject> m_Piece4;                  // piece number 3 when the stage has five pieces
  Ref<NumTex> m_MaxPieceNum;                 // shows m_Max
  Ref<NumTex> m_NowPieceNum;                 // shows m_NowNum

  // Run time.
  int m_Max = 0;
  int m_NowNum = 0;

  void SetMax(int num);
  // Places piece number `no` on the cat and counts it.
  void Add(int no);
  void SetNumMax();
  bool IsGetAllPiece() const { return m_Max == m_NowNum; }
  bool IsGetLast1Piece() const { return m_Max == m_NowNum + 1; }
};

}  // namespace wr
