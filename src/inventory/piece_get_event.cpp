/*
 * Adds a landed piece to the counter, starts the celebration if the set is now complete, and
 * schedules its own object's removal.
 */
#include "inventory/piece_get_event.h"
#include "solver/solve_rule.h"

#include "inventory/cat_piece_manager.h"
#include "platform/reflection.h"
#include "platform/world.h"

namespace wr {

void PieceGetEvent::AddNum() {
  if (!m_CatPieceManager) return;
  m_CatPieceManager->Add(m_No);
  // Asked after Add so that the piece just landed counts. The celebration hangs under the counter,
  // not under this short-lived object.
  if (m_CatPieceManager->IsGetAllPiece() && m_AllPieceGetEffect) {
    World::Current().Instantiate(*m_AllPieceGetEffect, m_CatPieceManager->transform(), true);
  }
  Destroy(gameObject(), m_DestroyTime);
}

// Stage solver: The flight of a piece to its counter.
WR_SOLVE_INERT(PieceGetEvent);

WR_REGISTER_COMPONENT(PieceGetEvent) {
  t.Field("m_DestroyTime", &PieceGetEvent::m_DestroyTime);
  t.Field("m_AllPieceGetEffect", &PieceGetEvent::m_AllPieceGetEffect);
  t.Op("AddNum", &PieceGetEvent::AddNum);
}

}  // namespace wr
