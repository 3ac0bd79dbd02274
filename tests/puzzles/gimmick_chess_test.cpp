// The chess board: selecting, placing, the answer, and the reset on leaving the view.

#include "puzzles/gimmick_chess.h"

#include <gtest/gtest.h>

#include "puzzle_fixture.h"

namespace wr {
namespace {

class GimmickChessTest : public test::PuzzleFixture {
 protected:
  // Builds a board with two pieces and three squares. Entry i of the answer is the square number
  // for piece i. The board is activated last, and the frame after it lets the pieces record their
  // starting positions, which the reset depends on.
  void Build(const std::vector<int>& answer) {
    chess = MakeInactive<GimmickChess>("Chess");
    Ref<GameObject> root = chess->gameObject();
    for (int i = 0; i < 2; ++i) {
      Ref<GameObject> obj = Obj(std::string("Piece") + char('A' + i), root);
      // Inactive while its component is filled in, so the piece does not start with unset objects.
      obj->SetActive(false);
      Ref<ChessData> piece = obj->AddComponent<ChessData>();
      piece->m_Object = Obj("Normal", obj);
      piece->m_SelObject = Obj("Sel", obj);
      piece->m_SelObject->SetActive(false);
      // Piece 0 starts at (-2, -3, -1) and piece 1 at (-1, -3, -2). The different z values make it
      // visible when a move changes the depth.
      const Vector3 start{-2.0f + i, -3.0f, -1.0f - i};
      piece->m_Object->transform()->SetPosition(start);
      piece->m_SelObject->transform()->SetPosition(start);
      obj->SetActive(true);
      chess->m_ChessDataList.push_back(piece);
    }
    for (int n = 0; n < 3; ++n) {
      Ref<GameObject> square = Obj("Square" + std::to_string(n), root);
      square->transform()->SetPosition({static_cast<float>(n), 1.0f, 0.0f});
      chess->m_PosColList.push_back(square);
    }
    chess->m_AnsPosList = answer;
    chess->m_SelSe = sel;
    chess->m_MoveSe = move;
    chess->m_Events.AddListener([this] { ++solved; });
    chess->gameObject()->SetActive(true);
    RunFrames(1);
  }
  Ref<ChessData> Piece(int i) const { return chess->m_ChessDataList.at(i); }
  Ref<GameObject> Square(int n) const { return chess->m_PosColList.at(n); }
  // Taps the normal object, which is hidden while selected, so the piece must not be selected
  // beforehand.
  void Place(int piece, int square) {
    Tap(chess, Piece(piece)->m_Object);
    Tap(chess, Square(square));
  }

  Ref<GimmickChess> chess;
  AudioClipRef sel = Clip("sel"), move = Clip("move");
  int solved = 0;
};

TEST_F(GimmickChessTest, TappingAPieceSelectsItAndTappingItAgainDeselects) {
  Build({0, 1});
  Tap(chess, Piece(0)->m_Object);
  EXPECT_TRUE(Piece(0)->m_IsSelect);
  EXPECT_FALSE(Piece(0)->m_Object->activeSelf());
  EXPECT_TRUE(Piece(0)->m_SelObject->activeSelf());
  EXPECT_EQ(chess->m_NowSelectChess, Piece(0));
  EXPECT_EQ(Plays(sel), 1);
  // Selecting hid the normal object, so the second tap has to hit the selected one.
  Tap(chess, Piece(0)->m_SelObject);
  EXPECT_FALSE(Piece(0)->m_IsSelect);
  EXPECT_TRUE(Piece(0)->m_Object->activeSelf());
  EXPECT_FALSE(chess->m_NowSelectChess);
  // Putting a piece down where it stood uses the move sound, not the selection sound.
  EXPECT_EQ(Plays(move), 1);
}

TEST_F(GimmickChessTest, TappingAnotherPieceMovesTheSelection) {
  Build({0, 1});
  Tap(chess, Piece(0)->m_Object);
  Tap(chess, Piece(1)->m_Object);
  EXPECT_FALSE(Piece(0)->m_IsSelect);
  EXPECT_TRUE(Piece(0)->m_Object->activeSelf());
  EXPECT_TRUE(Piece(1)->m_IsSelect);
  EXPECT_EQ(chess->m_NowSelectChess, Piece(1));
  EXPECT_EQ(Plays(sel), 2);
  // The first piece is deselected silently; only the two selections are heard.
  EXPECT_EQ(Plays(move), 0);
}

TEST_F(GimmickChessTest, ASquareWithNothingSelectedDoesNothing) {
  Build({0, 1});
  Tap(chess, Square(1));
  // A position of -1 means the piece is off the board.
  EXPECT_EQ(Piece(0)->m_Pos, -1);
  EXPECT_EQ(Plays(move) + Plays(sel), 0);
}

TEST_F(GimmickChessTest, APlacedPieceTakesTheSquaresXAndYAndKeepsItsZ) {
  Build({0, 1});
  Place(1, 2);
  EXPECT_EQ(Piece(1)->m_Pos, 2);
  EXPECT_FALSE(Piece(1)->m_IsSelect);
  EXPECT_FALSE(chess->m_NowSelectChess);
  // x and y come from square 2 at (2, 1, 0), z from piece 1, which started at -2.
  EXPECT_EQ(Piece(1)->m_Object->transform()->position(), (Vector3{2.0f, 1.0f, -2.0f}));
  // Both objects move together; otherwise the piece would jump when selected again.
  EXPECT_EQ(Piece(1)->m_SelObject->transform()->position(), (Vector3{2.0f, 1.0f, -2.0f}));
  EXPECT_EQ(Plays(move), 1);
}

TEST_F(GimmickChessTest, AnswerCheck) {
  struct Case {
    const char* name;
    std::vector<int> answer;
    std::vector<std::pair<int, int>> moves;  // piece, square
    bool solved;
  };
  // Only final positions count. In the last case piece 0 stands on its square 0 for a while but
  // ends on 1, so the board fails although piece 1 is right. In the case with answer {1}, piece 1
  // has no entry and may stay off the board.
  const Case cases[] = {
      {"each on its square", {2, 0}, {{0, 2}, {1, 0}}, true},
      {"two pieces may share a square", {1, 1}, {{0, 1}, {1, 1}}, true},
      {"a piece never placed fails", {0, 2}, {{0, 0}}, false},
      {"a wrong square fails", {0, 2}, {{0, 0}, {1, 1}}, false},
      {"pieces beyond the answer are not examined", {1}, {{0, 1}}, true},
      {"a piece moved on from its square fails", {0, 2}, {{0, 0}, {0, 1}, {1, 2}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The counter belongs to the fixture and outlives each board, so it starts again for each
    // case.
    solved = 0;
    Build(c.answer);
    for (auto [piece, square] : c.moves) Place(piece, square);
    RunFrames(1);
    EXPECT_EQ(solved, c.solved ? 1 : 0);
    Destroy(chess->gameObject());
    // Completes the destruction before the next board is built.
    RunFrames(1);
  }
}

TEST_F(GimmickChessTest, LeavingTheViewSendsEveryPieceBackOffTheBoard) {
  Build({2, 2});
  const Vector3 startA = Piece(0)->m_Object->transform()->position();
  Place(0, 2);
  // One piece is placed and the other selected when the view closes, so the reset is tested from
  // both states.
  Tap(chess, Piece(1)->m_Object);
  chess->gameObject()->SetActive(false);
  chess->gameObject()->SetActive(true);
  RunFrames(1);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Piece(i)->m_Pos, -1);
    EXPECT_FALSE(Piece(i)->m_IsSelect);
    EXPECT_TRUE(Piece(i)->m_Object->activeSelf());
    EXPECT_FALSE(Piece(i)->m_SelObject->activeSelf());
  }
  EXPECT_EQ(Piece(0)->m_Object->transform()->position(), startA);
  EXPECT_EQ(Piece(0)->m_SelObject->transform()->position(), startA);
  // Silences the sounds of the earlier moves, so the last check hears only the tap below.
  StopSounds();
  // Piece 1 was selected before leaving. If the board still remembered it, this tap would put it
  // on square 2.
  Tap(chess, Square(2));
  EXPECT_EQ(Piece(1)->m_Pos, -1);
  EXPECT_EQ(Plays(move), 0);
}

TEST_F(GimmickChessTest, AViewHiddenBeforeTheFirstFrameLeavesThePiecesWhereTheyWereAuthored) {
  Build({0, 1});
  Destroy(chess->gameObject());
  RunFrames(1);
  // Built again, shown and hidden before any frame: no piece has recorded its start yet.
  chess = MakeInactive<GimmickChess>("Chess");
  // Assembled by hand because Build runs a frame, and that would record the start position.
  Ref<GameObject> obj = Obj("Piece", chess->gameObject());
  obj->SetActive(false);
  Ref<ChessData> piece = obj->AddComponent<ChessData>();
  piece->m_Object = Obj("Normal", obj);
  piece->m_SelObject = Obj("Sel", obj);
  piece->m_Object->transform()->SetPosition({1.5f, 2.5f, -1.0f});
  obj->SetActive(true);
  chess->m_ChessDataList = {piece};
  chess->gameObject()->SetActive(true);
  // The reset runs without a recorded start. It must leave the position alone rather than move the
  // piece to some default point.
  chess->gameObject()->SetActive(false);
  EXPECT_EQ(piece->m_Object->transform()->position(), (Vector3{1.5f, 2.5f, -1.0f}));
  EXPECT_EQ(piece->m_Pos, -1);
  // The selected object was never hidden during assembly, so the component itself must have hidden
  // it.
  EXPECT_FALSE(piece->m_SelObject->activeSelf());
}

TEST_F(GimmickChessTest, CheckBoardHidesTheBackOnlyWhenEveryCheckedObjectIsActive) {
  Build({0, 1});
  chess->m_BackObj = Obj("Back");
  Ref<GameObject> a = Obj("A"), b = Obj("B");
  b->SetActive(false);
  chess->m_CheckList = {a, b};
  // Object b is inactive, so one active object out of two is not enough and the back stays
  // visible.
  chess->CheckBoard();
  EXPECT_TRUE(chess->m_BackObj->activeSelf());
  b->SetActive(true);
  chess->CheckBoard();
  EXPECT_FALSE(chess->m_BackObj->activeSelf());
}

}  // namespace
}  // namespace wr
