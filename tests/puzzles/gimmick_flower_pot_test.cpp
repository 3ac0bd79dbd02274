// The flower pots: swaps with the right-hand neighbour, the small copy, the answer.

#include "puzzles/gimmick_flower_pot.h"

#include <gtest/gtest.h>

#include <vector>

#include "puzzle_fixture.h"

namespace wr {
namespace {

using Swap = GimmickFlowerPot::ePOTSTEP_LIST;

// Builds a row of three pots and its small copy. The pots stay in their places and a finished swap
// exchanges their pictures, so m_PosList holds the plant number shown at each place, and the
// answer is 0, 1, 2.
class GimmickFlowerPotTest : public test::PuzzleFixture {
 protected:
  // start[k] is the plant at place k.
  void Build(const std::vector<int>& start) {
    pots = MakeInactive<GimmickFlowerPot>("Pots");
    for (int j = 0; j < 3; ++j) {
      plants.push_back(Pic("plant" + std::to_string(j)));
      minis.push_back(Pic("mini" + std::to_string(j)));
    }
    for (int k = 0; k < 3; ++k) {
      Ref<SpriteRenderer> pot = Renderer("Pot" + std::to_string(k), plants[k], pots->gameObject());
      pot->transform()->SetLocalPosition({static_cast<float>(k) * 2.0f, 0.0f, -1.0f});
      pots->m_PotList.push_back(pot->gameObject());
      // The small copy alone receives the start. The large pots are created showing plants 0, 1,
      // 2, so they can match another start only if the puzzle reads it from the small pictures.
      pots->m_MiniPotList.push_back(Renderer("Mini" + std::to_string(k), minis[start[k]]));
    }
    pots->m_MiniPotSpriteList = minis;
    pots->m_MoveTime = 0.1f;
    pots->m_TouchSe = touch;
    pots->m_Events.AddListener([this] { ++solved; });
    pots->gameObject()->SetActive(true);
    RunFrames(1);
  }
  Ref<GameObject> Pot(int k) const { return pots->m_PotList.at(k); }
  void Swap(int k) {
    Tap(pots, Pot(k));
    // Twice the move time of 0.1 s, so the swap is complete on return.
    RunSeconds(0.2f);
  }
  // The close-up and the small copy both show the arrangement.
  void ExpectShows(const std::vector<int>& order) const {
    // A failed ASSERT leaves just this helper; the calling test goes on.
    ASSERT_EQ(pots->m_PosList, order);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(Pot(k)->GetComponent<SpriteRenderer>()->sprite, plants[order[k]]) << "pot " << k;
      EXPECT_EQ(pots->m_MiniPotList[k]->sprite, minis[order[k]]) << "small pot " << k;
    }
  }

  Ref<GimmickFlowerPot> pots;
  std::vector<SpriteRef> plants, minis;
  AudioClipRef touch = Clip("pot");
  int solved = 0;
};

TEST_F(GimmickFlowerPotTest, TheSmallCopyGivesTheStartingArrangement) {
  Build({2, 0, 1});
  ExpectShows({2, 0, 1});
  EXPECT_EQ(solved, 0);
}

TEST_F(GimmickFlowerPotTest, SwapsWithTheRightHandNeighbourAndSolves) {
  Build({2, 0, 1});
  // Place 0 trades with place 1, turning 2, 0, 1 into 0, 2, 1. The next swap trades places 1 and 2
  // and reaches 0, 1, 2.
  Swap(0);
  ExpectShows({0, 2, 1});
  EXPECT_EQ(solved, 0);
  Swap(1);
  ExpectShows({0, 1, 2});
  EXPECT_EQ(solved, 1);
  EXPECT_EQ(Plays(touch), 2);
}

TEST_F(GimmickFlowerPotTest, TheLastPotTravelsAcrossTheRowToTheFirst) {
  Build({2, 0, 1});
  const Vector3 first = Pot(0)->transform()->localPosition();
  const Vector3 last = Pot(2)->transform()->localPosition();
  // The last pot has no right-hand neighbour, so its partner is pot 0 and 2, 0, 1 becomes 1, 0, 2.
  Tap(pots, Pot(2));
  RunFrames(4);
  ASSERT_EQ(pots->m_ePotStep, Swap::WAIT);
  const Vector3 moving = Pot(2)->transform()->localPosition();
  const Vector3 other = Pot(0)->transform()->localPosition();
  EXPECT_LT(moving.x, last.x);
  EXPECT_GT(moving.x, first.x);
  EXPECT_GT(other.x, first.x);
  EXPECT_FLOAT_EQ(moving.z, -5.0f);  // the tapped pot passes in front
  // The partner is moved behind the resting depth of -1, so the two cannot overlap at the same
  // depth as they cross.
  EXPECT_FLOAT_EQ(other.z, -0.1f);
  // The answer check never sees a half-done swap.
  EXPECT_EQ(pots->m_PosList, (std::vector<int>{2, 0, 1}));

  // Taps on any pot are ignored while the swap runs.
  Tap(pots, Pot(1));
  RunSeconds(0.2f);
  EXPECT_EQ(pots->m_ePotStep, Swap::NONE);
  // Both objects are back where they began, and the exchange is seen in their pictures.
  EXPECT_EQ(Pot(2)->transform()->localPosition(), last);
  EXPECT_EQ(Pot(0)->transform()->localPosition(), first);
  ExpectShows({1, 0, 2});
  EXPECT_EQ(Plays(touch), 1);
}

TEST_F(GimmickFlowerPotTest, AfterTheSolutionThePotsStillSwapButNothingMoreHappens) {
  Build({1, 0, 2});
  Swap(0);
  ASSERT_EQ(solved, 1);
  RunSeconds(1.2f);
  Swap(1);
  ExpectShows({0, 2, 1});
  // Undoes the swap before it and brings 0, 1, 2 about a second time, which must not raise the
  // event again.
  Swap(1);
  RunSeconds(1.2f);
  EXPECT_EQ(solved, 1);
}

TEST_F(GimmickFlowerPotTest, AnArrangementAlreadyInOrderIsSolvedOnTheFirstFrame) {
  Build({0, 1, 2});
  EXPECT_EQ(solved, 1);
}

TEST_F(GimmickFlowerPotTest, APotDestroyedDuringASwapDropsThatSwapWithAWarningAndTheOthersStillWork) {
  Build({2, 0, 1});
  Tap(pots, Pot(0));
  RunFrames(3);
  ASSERT_EQ(pots->m_ePotStep, Swap::WAIT);
  // Capturing starts before the pot is destroyed so that the warning falls inside it.
  LogCapture log;
  // Pot 1 is the partner of the tapped pot 0, so the running swap loses one of its two pots and
  // the arrangement must stay as it was.
  Destroy(Pot(1));
  RunFrames(2);
  EXPECT_EQ(pots->m_ePotStep, Swap::NONE);
  EXPECT_TRUE(log.Contains("m_PotList[1] is gone"));
  EXPECT_EQ(pots->m_PosList, (std::vector<int>{2, 0, 1}));
  // The row is not stuck: the last pot still swaps with the first.
  Swap(2);
  EXPECT_EQ(pots->m_PosList, (std::vector<int>{1, 0, 2}));
}

TEST_F(GimmickFlowerPotTest, TapsBesideThePotsDoNothing) {
  Build({2, 0, 1});
  Tap(pots, pots->gameObject());
  // The small pots are there to be looked at and are not tap targets.
  Tap(pots, pots->m_MiniPotList[0]->gameObject());
  EXPECT_EQ(pots->m_ePotStep, Swap::NONE);
  EXPECT_EQ(Plays(touch), 0);
}

}  // namespace
}  // namespace wr
