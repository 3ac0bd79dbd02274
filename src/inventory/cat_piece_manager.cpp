#include "inventory/cat_piece_manager.h"
#include "solver/solve_rule.h"

#include <string>

#include "platform/log.h"
#include "platform/reflection.h"
#include "platform/transform_extension.h"
#include "platform/world.h"
#include "presentation/num_tex.h"

namespace wr {

void CatPieceManager::SetMax(int num) {
  m_Max = num;
  if (m_MaxPieceNum) m_MaxPieceNum->SetNo(num);
}

void CatPieceManager::Add(int no) {
  const bool special = no == 3 && m_Max == 5;
  Ref<GameObject> piece;
  if (special) {
    piece = m_Piece4;
  } else if (no >= 0 && no < static_cast<int>(m_PieceList.size())) {
    piece = m_PieceList.at(no);
  }
  if (!piece) {
    // The count still rises: stage events wait on it, the picture is only decoration.
    Log::Warning("CatPieceManager on " + Owner().Name() + ": no picture for piece " + std::to_string(no));
  } else {
    Ref<Transform> base = m_CatBase ? m_CatBase->transform() : Ref<Transform>();
    Ref<GameObject> placed = World::Current().Instantiate(*piece, base, true);
    TransformExtension::SetLocalPositionZ(*placed->transform(), -0.2f);
  }
  m_NowNum += 1;
  if (m_NowPieceNum) m_NowPieceNum->SetNo(m_NowNum);
}

void CatPieceManager::SetNumMax() {
  for (int no = 0; no < m_Max; ++no) Add(no);
}

// Stage solver: Pieces are counted by the model when an item of a piece type is given.
WR_SOLVE_INERT(CatPieceManager);

WR_REGISTER_COMPONENT(CatPieceManager) {
  t.Field("m_CatBase", &CatPieceManager::m_CatBase);
  t.Field("m_PieceList", &CatPieceManager::m_PieceList);
  t.Field("m_Piece4", &CatPieceManager::m_Piece4);
  t.Field("m_MaxPieceNum", &CatPieceManager::m_MaxPieceNum);
  t.Field("m_NowPieceNum", &CatPieceManager::m_NowPieceNum);
  t.Op("SetMax", &CatPieceManager::SetMax);
  t.Op("Add", &CatPieceManager::Add);
  t.Op("SetNumMax", &CatPieceManager::SetNumMax);
}

}  // namespace wr
