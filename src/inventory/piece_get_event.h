#pragma once
// PieceGetEvent: on the cat-piece pick-up effect. Its animation calls AddNum at the moment the
// piece lands; the last piece also starts the celebration effect.

#include "platform/component.h"
#include "platform/game_object.h"

namespace wr {

class CatPieceManager;

class PieceGetEvent : public Component {
 public:
  Ref<CatPieceManager> m_CatPieceManager;  // set by the item bar
  int m_No = 0;                            // piece number (item type - CAT_PIECE1); set by the item bar
  float m_DestroyTime = 1.0f;              // authored: the effect lives this long after its piece
  Ref<GameObject> m_AllPieceGetEffect;     // authored: celebration at the last piece

  void AddNum();
};

}  // namespace wr
