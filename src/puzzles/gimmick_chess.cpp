/*
 * Moves pieces with two taps: one on a piece makes it m_NowSelectChess, and one on a square places
 * it there and ends the selection. ChessData keeps a piece's two looks in step and remembers its
 * square and starting position; GimmickChess holds at most one selected piece and compares the
 * squares with the answer. CheckBoard stands apart from this flow and is registered as an
 * operation to be called by name.
 */
#include "puzzles/gimmick_chess.h"
#include "solver/solve_rule.h"

#include "platform/reflection.h"
#include "platform/transform_extension.h"
#include "platform/world.h"

namespace wr {

// ---- ChessData

void ChessData::Start() {
  m_Pos = -1;
  if (m_Object) {
    // Must be read before the piece first moves. The normal look's position serves both looks,
    // since ResetPos sends the selected one there too.
    m_InitPos = m_Object->transform()->position();
    m_HasInitPos = true;
  }
}

void ChessData::SetSelect(bool isSelect) {
  m_IsSelect = isSelect;
  if (m_Object) m_Object->SetActive(!isSelect);
  if (m_SelObject) m_SelObject->SetActive(isSelect);
}

bool ChessData::IsHitCheck(const Ref<GameObject>& obj) const {
  // The null test keeps an empty hit from matching a look that was left unset.
  return obj && (obj == m_Object || obj == m_SelObject);
}

void ChessData::SetPosition(Vector3 pos) {
  for (const Ref<GameObject>* look : {&m_Object, &m_SelObject}) {
    if (!*look) continue;
    Transform& t = *(*look)->transform();
    TransformExtension::SetPositionX(t, pos.x);
    TransformExtension::SetPositionY(t, pos.y);
  }
}

void ChessData::ResetPos() {
  // A piece that never started still stands where it was authored; there is nothing to go back to.
  if (m_HasInitPos) {
    if (m_Object) m_Object->transform()->SetPosition(m_InitPos);
    if (m_SelObject) m_SelObject->transform()->SetPosition(m_InitPos);
  }
  m_Pos = -1;
  SetSelect(false);
}

// ---- GimmickChess

void GimmickChess::OnPointerClick(const PointerEventData& data) {
  if (IsSuc()) return;
  const Ref<GameObject>& hit = data.hitObject;

  for (const auto& piece : m_ChessDataList) {
    if (!piece || !piece->IsHitCheck(hit)) continue;
    // The earlier piece is selected at this point, so the toggle turns it off and at most one
    // piece stays selected.
    if (m_NowSelectChess && m_NowSelectChess != piece) m_NowSelectChess->SetSelect(!m_NowSelectChess->m_IsSelect);
    if (piece->m_IsSelect) {
      m_NowSelectChess = {};
      PlaySe(m_MoveSe);
    } else {
      m_NowSelectChess = piece;
      PlaySe(m_SelSe);
    }
    // Toggled after the branches above, which need the state from before the tap: a selected piece
    // is put down where it stands, another is picked up.
    piece->SetSelect(!piece->m_IsSelect);
    break;
  }

  const int square = puzzles::IndexOf(m_PosColList, hit);
  // Nothing checks whether the square is taken, so two pieces can share one. Without a selection
  // the tap does nothing.
  if (square >= 0 && m_NowSelectChess) {
    Ref<ChessData> piece = m_NowSelectChess;
    piece->m_Pos = square;
    piece->SetPosition(m_PosColList[square]->transform()->position());
    piece->SetSelect(false);
    m_NowSelectChess = {};
    PlaySe(m_MoveSe);
  }
}

// The answer list sets what is checked: pieces beyond its end may stand anywhere, and an entry of
// -1 asks for a piece off the board. With {12, -1}, piece 0 must be on square 12 and piece 1 not
// placed. An empty list counts as solved.
bool GimmickChess::IsSuc() {
  for (size_t i = 0; i < m_AnsPosList.size(); ++i) {
    if (i >= m_ChessDataList.size() || !m_ChessDataList[i]) return false;
    if (m_ChessDataList[i]->m_Pos != m_AnsPosList[i]) return false;
  }
  return true;
}

void GimmickChess::OnDisable() {
  for (const auto& piece : m_ChessDataList) {
    if (piece) piece->ResetPos();
  }
  // ResetPos has deselected every piece, so a selection kept here would let the next square tap
  // move a piece that looks unselected.
  m_NowSelectChess = {};
}

void GimmickChess::CheckBoard() {
  for (const auto& obj : m_CheckList) {
    // One empty entry is enough to keep m_BackObj as it is, while an empty list hides it at once.
    if (!obj || !obj->activeSelf()) return;
  }
  if (m_BackObj) m_BackObj->SetActive(false);
}

// Stage solver: A chess piece's place: the chess board's answer, the play scripts' business.
WR_SOLVE_INERT(ChessData);

WR_REGISTER_COMPONENT(ChessData) {
  t.Field("m_Object", &ChessData::m_Object);
  t.Field("m_SelObject", &ChessData::m_SelObject);
}

// One "solve" once the puzzle can be reached; its answer is the play scripts' business.
WR_SOLVE_RULE(GimmickChess, c, b) {
  b.AddInertOp(c, "CheckBoard");
  c.DescribeSolve(b);
}

WR_REGISTER_COMPONENT(GimmickChess) {
  t.Base<GimmickBase>();
  t.Field("m_ChessDataList", &GimmickChess::m_ChessDataList);
  t.Field("m_PosColList", &GimmickChess::m_PosColList);
  t.Field("m_AnsPosList", &GimmickChess::m_AnsPosList);
  t.Field("m_SelSe", &GimmickChess::m_SelSe);
  t.Field("m_MoveSe", &GimmickChess::m_MoveSe);
  t.Field("m_BackObj", &GimmickChess::m_BackObj);
  t.Field("m_CheckList", &GimmickChess::m_CheckList);
  t.Op("CheckBoard", &GimmickChess::CheckBoard);
}

}  // namespace wr
