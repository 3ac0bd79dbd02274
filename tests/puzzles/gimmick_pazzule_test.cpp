// The sliding-tile puzzle: slides into the gap, the order between two gaps, the reset, the answer.

#include "puzzles/gimmick_pazzule.h"

#include <gtest/gtest.h>

#include <vector>

#include "puzzle_fixture.h"

namespace wr {
namespace {

using Board = std::vector<int>;
using Slide = GimmickPazzule::ePZLSTEP_LIST;

class GimmickPazzuleTest : public test::PuzzleFixture {
 protected:
  void SetUp() override {
    PuzzleFixture::SetUp();
    for (int i = 0; i < 9; ++i) tiles.push_back(Pic("tile" + std::to_string(i)));
  }

  // Builds the board with tiles 0..7 as the solved pictures and `start` as the starting pictures
  // (tile numbers; -1 for a picture that is not one of the tiles).
  void Build(const std::vector<int>& start) {
    puzzle = MakeInactive<GimmickPazzule>("Pazzule");
    Ref<GameObject> root = puzzle->gameObject();
    for (int k = 0; k < 9; ++k) {
      Ref<SpriteRenderer> place = Renderer("Place" + std::to_string(k), {}, root);
      place->transform()->SetLocalPosition({static_cast<float>(k % 3), -static_cast<float>(k / 3), 0});
      puzzle->m_PazzuleList.push_back(place->gameObject());
      puzzle->m_InitList.push_back(Renderer("Mirror" + std::to_string(k)));
      puzzle->m_MiniInitList.push_back(Renderer("Mini" + std::to_string(k)));
    }
    puzzle->m_SpriteList.assign(tiles.begin(), tiles.begin() + 8);
    for (int t : start) puzzle->m_InitSpriteList.push_back(t >= 0 ? tiles[t] : Pic("stranger"));
    puzzle->m_MoveTime = 0.1f;
    puzzle->m_MoveSe = move;
    puzzle->m_ResetButton = Obj("Reset", root);
    puzzle->m_Events.AddListener([this] { ++solvedEvents; });
    puzzle->gameObject()->SetActive(true);
    RunFrames(1);
  }
  Board Cells() const {
    Board b;
    for (int k = 0; k < 9; ++k) b.push_back(puzzle->CellValue(k));
    return b;
  }
  Ref<GameObject> Place(int k) const { return puzzle->m_PazzuleList.at(k); }
  // Taps a cell and lets the slide run to its end.
  void SlideCell(int k) {
    Tap(puzzle, Place(k));
    RunSeconds(0.2f);
  }
  // Every mirror shows what its cell shows.
  void ExpectPicturesMatch() const {
    for (int k = 0; k < 9; ++k) {
      const int v = puzzle->CellValue(k);
      const SpriteRef want = v >= 0 ? tiles[v] : SpriteRef();
      EXPECT_EQ(Place(k)->GetComponent<SpriteRenderer>()->sprite, want) << "cell " << k;
      EXPECT_EQ(puzzle->m_InitList[k]->sprite, want) << "mirror " << k;
      EXPECT_EQ(puzzle->m_MiniInitList[k]->sprite, want) << "mini mirror " << k;
    }
  }

  std::vector<SpriteRef> tiles;
  AudioClipRef move = Clip("move");
  Ref<GimmickPazzule> puzzle;
  int solvedEvents = 0;
};

// Three slides away from the solution (a solvable arrangement with the gap bottom right).
const std::vector<int> kNearlySolved = {0, 1, 2, 3, 5, 7, 6, 4};

TEST_F(GimmickPazzuleTest, StartsFromTheListWithTheBottomRightCellEmpty) {
  Build({0, 1, 2, 3, 5, 7, 6, 4, 2});  // a ninth entry is overruled
  EXPECT_EQ(Cells(), (Board{0, 1, 2, 3, 5, 7, 6, 4, -1}));
  ExpectPicturesMatch();
  EXPECT_EQ(solvedEvents, 0);
}

TEST_F(GimmickPazzuleTest, SlidesAlongAndSolves) {
  Build(kNearlySolved);
  SlideCell(5);  // tile 7 down into the gap
  EXPECT_EQ(Cells(), (Board{0, 1, 2, 3, 5, -1, 6, 4, 7}));
  SlideCell(4);  // tile 5 right
  SlideCell(7);  // tile 4 up
  EXPECT_EQ(solvedEvents, 0);
  SlideCell(8);  // tile 7 left
  EXPECT_EQ(Cells(), (Board{0, 1, 2, 3, 4, 5, 6, 7, -1}));
  ExpectPicturesMatch();
  EXPECT_EQ(solvedEvents, 1);
  EXPECT_EQ(Plays(move), 4);
}

TEST_F(GimmickPazzuleTest, TheTileGlidesTowardTheGapAndThePlaceSnapsBack) {
  Build(kNearlySolved);
  const Vector3 start = Place(5)->transform()->localPosition();
  const Vector3 gap = Place(8)->transform()->localPosition();
  Tap(puzzle, Place(5));
  EXPECT_EQ(puzzle->m_ePazzuleStep, Slide::START);
  RunFrames(4);  // START, then three frames of the slide
  const Vector3 mid = Place(5)->transform()->localPosition();
  EXPECT_LT(mid.y, start.y);
  EXPECT_GT(mid.y, gap.y);
  // The board changes only when the slide ends.
  EXPECT_EQ(puzzle->CellValue(5), 7);
  RunSeconds(0.2f);
  EXPECT_EQ(puzzle->m_ePazzuleStep, Slide::NONE);
  EXPECT_EQ(Place(5)->transform()->localPosition(), start);
  EXPECT_EQ(puzzle->CellValue(8), 7);
  ExpectPicturesMatch();
}

TEST_F(GimmickPazzuleTest, TapsThatCannotSlideDoNothing) {
  Build(kNearlySolved);
  Ref<GameObject> elsewhere = Obj("Elsewhere", puzzle->gameObject());
  for (const Ref<GameObject>& target : {Place(8), Place(0), elsewhere, puzzle->gameObject()}) {
    Tap(puzzle, target);
    EXPECT_EQ(puzzle->m_ePazzuleStep, Slide::NONE) << target->Name();
  }
  RunFrames(2);
  EXPECT_EQ(Cells(), (Board{0, 1, 2, 3, 5, 7, 6, 4, -1}));
  EXPECT_EQ(Plays(move), 0);
}

TEST_F(GimmickPazzuleTest, TapsDuringASlideAreIgnoredIncludingTheReset) {
  Build(kNearlySolved);
  Tap(puzzle, Place(5));
  RunFrames(2);
  Tap(puzzle, puzzle->m_ResetButton);
  Tap(puzzle, Place(7));
  RunSeconds(0.2f);
  EXPECT_EQ(Cells(), (Board{0, 1, 2, 3, 5, -1, 6, 4, 7}));
  EXPECT_EQ(Plays(move), 1);
}

TEST_F(GimmickPazzuleTest, ResetRestoresTheStartWithTheGapBottomRight) {
  Build(kNearlySolved);
  SlideCell(5);
  SlideCell(4);
  ASSERT_EQ(puzzle->CellValue(4), -1);
  StopSounds();
  Tap(puzzle, puzzle->m_ResetButton);
  EXPECT_EQ(Cells(), (Board{0, 1, 2, 3, 5, 7, 6, 4, -1}));
  ExpectPicturesMatch();
  EXPECT_EQ(Plays(move), 0);
}

TEST_F(GimmickPazzuleTest, AStrangePictureMakesASecondGapAndUpDownLeftRightDecides) {
  Build({0, 1, 2, 3, 4, 5, -1, 7});
  EXPECT_EQ(Cells(), (Board{0, 1, 2, 3, 4, 5, -1, 7, -1}));
  ExpectPicturesMatch();
  // Tile 7 borders both gaps; left comes before right.
  SlideCell(7);
  EXPECT_EQ(Cells(), (Board{0, 1, 2, 3, 4, 5, 7, -1, -1}));
}

TEST_F(GimmickPazzuleTest, ASolvedStartIsSolvedOnTheFirstFrameAndThenIgnoresTaps) {
  Build({0, 1, 2, 3, 4, 5, 6, 7});
  EXPECT_EQ(solvedEvents, 1);
  Tap(puzzle, Place(7));
  Tap(puzzle, puzzle->m_ResetButton);
  EXPECT_EQ(puzzle->m_ePazzuleStep, Slide::NONE);
  EXPECT_EQ(Plays(move), 0);
}

}  // namespace
}  // namespace wr
