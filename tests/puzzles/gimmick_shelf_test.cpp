// The six drawers: the opening order, the locked sixth drawer, closing the open one.

#include "puzzles/gimmick_shelf.h"

#include <gtest/gtest.h>

#include "puzzle_fixture.h"

namespace wr {
namespace {

// Checks a six-drawer puzzle that is solved by opening the drawers in order, with at most one open
// at a time. Build wires a fresh shelf and clears the counters, so it serves both as set-up and as
// a restart between table cases. Open taps drawers, and OpenDrawer reads the result back from the
// open pictures' active flags. m_NowIndex holds how many drawers of the order have been opened
// correctly.
class GimmickShelfTest : public test::PuzzleFixture {
 protected:
  void SetUp() override {
    PuzzleFixture::SetUp();
    Build();
  }
  // A fresh shelf, every drawer shut.
  void Build() {
    if (shelf) Destroy(shelf->gameObject());
    // Plays counts sounds that are still playing, and the test clips outlast a test, so sounds
    // left from the previous case would be counted again.
    StopSounds();
    solved = 0;
    shelf = MakeInactive<GimmickShelf>("Shelf");
    for (int d = 0; d < 6; ++d) {
      shelf->m_ColList.push_back(Obj("Drawer" + std::to_string(d + 1), shelf->gameObject()));
      Ref<GameObject> open = Obj("Open" + std::to_string(d + 1), shelf->gameObject());
      open->SetActive(false);
      // Both lists run in parallel: index d holds the drawer to tap and the object shown while it
      // is open.
      shelf->m_OpenList.push_back(open);
    }
    shelf->m_OpenSe = openSe;
    shelf->m_CloseSe = closeSe;
    shelf->m_NoOpenSe = lockedSe;
    shelf->m_Events.AddListener([this] { ++solved; });
    shelf->gameObject()->SetActive(true);
    RunFrames(1);
  }
  // Taps drawers by number (1..6).
  void Open(std::initializer_list<int> drawers) {
    for (int d : drawers) Tap(shelf, shelf->m_ColList.at(d - 1));
    RunFrames(1);
  }
  // The open drawer's number, 0 when all are shut, -1 when several are open.
  int OpenDrawer() const {
    int open = 0;
    for (int d = 0; d < 6; ++d) {
      if (!shelf->m_OpenList[d]->activeSelf()) continue;
      if (open) return -1;
      open = d + 1;
    }
    return open;
  }

  Ref<GimmickShelf> shelf;
  AudioClipRef openSe = Clip("open"), closeSe = Clip("close"), lockedSe = Clip("locked");
  int solved = 0;
};

TEST_F(GimmickShelfTest, Sequences) {
  struct Case {
    const char* name;
    std::vector<int> drawers;
    int count;
    int open;
    int opens, closes, locked;
  };
  // Columns after the taps: final count, open drawer, then open, close and locked sounds. Opening
  // another drawer shuts the previous one without a close sound, so {1, 2, 1} gives three opens
  // and no closes. Its last tap resets the count to 0 and doesn't count as a new first step, which
  // is why a following 2 still leaves 0.
  const Case cases[] = {
      {"one to six solves", {1, 2, 3, 4, 5, 6}, 6, 6, 6, 0, 0},
      {"a drawer out of order resets", {1, 2, 1}, 0, 1, 3, 0, 0},
      {"the out-of-order drawer does not restart the count", {1, 2, 1, 2}, 0, 2, 4, 0, 0},
      {"tapping the open drawer closes it and keeps the count", {1, 2, 2}, 2, 0, 2, 1, 0},
      {"opening it once more resets the count", {1, 2, 2, 2}, 0, 2, 3, 1, 0},
      {"the sixth is locked before the five", {1, 2, 6}, 2, 0, 2, 0, 1},
      {"the locked drawer keeps the count", {1, 2, 6, 3, 4, 5, 6}, 6, 6, 6, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build();
    // One call per drawer gives each tap its own frame.
    for (int d : c.drawers) Open({d});
    EXPECT_EQ(shelf->m_NowIndex, c.count);
    EXPECT_EQ(OpenDrawer(), c.open);
    EXPECT_EQ(Plays(openSe), c.opens);
    EXPECT_EQ(Plays(closeSe), c.closes);
    EXPECT_EQ(Plays(lockedSe), c.locked);
    EXPECT_EQ(solved, c.count == 6 ? 1 : 0);
  }
}

TEST_F(GimmickShelfTest, TheLockedDrawerClosesWhateverWasOpen) {
  Open({1});
  ASSERT_EQ(OpenDrawer(), 1);
  Open({6});
  EXPECT_EQ(OpenDrawer(), 0);
  EXPECT_EQ(shelf->m_NowIndex, 1);
}

TEST_F(GimmickShelfTest, OnceSolvedEveryDrawerOpensAndClosesFreely) {
  Open({1, 2, 3, 4, 5, 6});
  ASSERT_EQ(solved, 1);
  Open({6});
  EXPECT_EQ(OpenDrawer(), 0);
  Open({6});
  EXPECT_EQ(OpenDrawer(), 6);
  // Before the solution, opening drawer 3 or 1 at this point would have reset the count; now it
  // stays at 6.
  Open({3, 1});
  EXPECT_EQ(OpenDrawer(), 1);
  EXPECT_EQ(shelf->m_NowIndex, 6);
  EXPECT_EQ(Plays(lockedSe), 0);
}

TEST_F(GimmickShelfTest, ATapBesideTheDrawersClosesTheOpenOne) {
  Open({1});
  // The shelf's own object is not in m_ColList, so the tap matches no drawer.
  Tap(shelf, shelf->gameObject());
  EXPECT_EQ(OpenDrawer(), 0);
  EXPECT_EQ(shelf->m_NowIndex, 1);
}

}  // namespace
}  // namespace wr
