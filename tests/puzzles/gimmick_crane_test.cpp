// The crane lever: pushes, the spring back, matching the latest pushes, and the boat.

#include "puzzles/gimmick_crane.h"

#include <gtest/gtest.h>

#include "platform/collider2d.h"
#include "puzzle_fixture.h"

namespace wr {
namespace {

using Lever = GimmickCrane::eLEVERSTEP_LIST;
// The values serve both as indices into m_LeverList and as the numbers recorded in m_InputList, so
// the order must match the list that Build fills.
enum Look { kMiddle = 0, kUp = 1, kDown = 2, kLeft = 3, kRight = 4 };

// Builds a crane whose answer is up, up, down, with short waits to keep the tests quick. Five
// looks of the lever are tap targets, and one of them is drawn at a time.
class GimmickCraneTest : public test::PuzzleFixture {
 protected:
  void Build(bool withBoat = true) {
    crane = MakeInactive<GimmickCrane>("Crane");
    for (int i = 0; i < 5; ++i)
      crane->m_LeverList.push_back(
          Renderer("Look" + std::to_string(i), Pic("lever"), crane->gameObject())->gameObject());
    if (withBoat) crane->m_BoatAnimator = Anim("Boat");
    crane->m_PieceColider = Obj("Piece")->AddComponent<BoxCollider2D>();
    // Starts disabled, so finding it enabled later proves that the arrival call opened it.
    crane->m_PieceColider->SetEnabled(false);
    crane->m_AnsList = {kUp, kUp, kDown};
    crane->m_LeverWaitTime = 0.1f;
    crane->m_LeverSe = lever;
    crane->m_WaitTime = 0.1f;
    back = Obj("Back");
    crane->m_SucInvalidList = {back};
    crane->m_Events.AddListener([this] { ++solved; });
    crane->gameObject()->SetActive(true);
    RunFrames(1);
  }
  bool Drawn(int look) const { return crane->m_LeverList.at(look)->GetComponent<SpriteRenderer>()->enabled(); }
  // Returns the index of the one drawn look, -1 if none is drawn and -2 if several are. Comparing
  // the result with one look therefore also proves that the others are hidden.
  int DrawnLook() const {
    int found = -1;
    for (int i = 0; i < 5; ++i) {
      if (Drawn(i)) {
        if (found >= 0) return -2;  // more than one
        found = i;
      }
    }
    return found;
  }
  void Push(int look) {
    Tap(crane, crane->m_LeverList.at(look));
    // Twice the lever's wait of 0.1 s, so the lever is back in the middle and takes the next push.
    RunSeconds(0.2f);
  }

  Ref<GimmickCrane> crane;
  Ref<GameObject> back;
  AudioClipRef lever = Clip("lever");
  int solved = 0;
};

TEST_F(GimmickCraneTest, APushTiltsTheLeverUntilItSpringsBack) {
  Build();
  EXPECT_EQ(DrawnLook(), kMiddle);
  Tap(crane, crane->m_LeverList[kLeft]);
  EXPECT_EQ(DrawnLook(), kLeft);
  EXPECT_EQ(Plays(lever), 1);
  // Taps while tilted, on any look, are ignored and not recorded.
  Tap(crane, crane->m_LeverList[kUp]);
  RunFrames(3);
  Tap(crane, crane->m_LeverList[kDown]);
  EXPECT_EQ(crane->m_InputList, (std::vector<int>{kLeft}));
  EXPECT_EQ(Plays(lever), 1);
  RunSeconds(0.2f);
  EXPECT_EQ(crane->m_eLeverStep, Lever::NONE);
  EXPECT_EQ(DrawnLook(), kMiddle);
  // The looks stay active and tappable whichever is drawn.
  for (const auto& look : crane->m_LeverList) EXPECT_TRUE(look->activeSelf());
}

TEST_F(GimmickCraneTest, TheMiddleLookRecordsZeroAndStillBlocksInput) {
  Build();
  Tap(crane, crane->m_LeverList[kMiddle]);
  EXPECT_EQ(DrawnLook(), kMiddle);
  // The drawn look does not change for this push, so the step is what shows that the lever is
  // busy.
  EXPECT_EQ(crane->m_eLeverStep, Lever::MOVE);
  Tap(crane, crane->m_LeverList[kUp]);
  EXPECT_EQ(crane->m_InputList, (std::vector<int>{kMiddle}));
}

TEST_F(GimmickCraneTest, OnlyTheLatestPushesCountAndOnlyOnceTheLeverIsBack) {
  Build();
  // The extra push is there to be dropped: left, up, up, down is four entries against an answer of
  // three, so the record keeps up, up, down.
  Push(kLeft);
  Push(kUp);
  Push(kUp);
  Tap(crane, crane->m_LeverList[kDown]);
  EXPECT_EQ(crane->m_InputList, (std::vector<int>{kUp, kUp, kDown}));
  RunFrames(3);
  EXPECT_EQ(solved, 0);  // still tilted
  RunSeconds(0.2f);
  EXPECT_EQ(solved, 1);
  // Solved: further pushes are ignored.
  Tap(crane, crane->m_LeverList[kLeft]);
  // An accepted tap would have set the step to MOVE at once.
  EXPECT_EQ(crane->m_eLeverStep, Lever::NONE);
}

TEST_F(GimmickCraneTest, LeavingTheViewForgetsEarlierPushes) {
  Build();
  Push(kUp);
  Push(kUp);
  // Completes the answer while the lever is still tilted. Leaving at this moment must clear the
  // record, or the crane would be solved on return.
  Tap(crane, crane->m_LeverList[kDown]);
  crane->gameObject()->SetActive(false);
  EXPECT_TRUE(crane->m_InputList.empty());
  EXPECT_EQ(DrawnLook(), kMiddle);
  crane->gameObject()->SetActive(true);
  RunSeconds(0.3f);
  // The interrupted tilt has finished on return.
  EXPECT_EQ(crane->m_eLeverStep, Lever::NONE);
  EXPECT_EQ(solved, 0);
  // All three pushes are needed again, since nothing from before was kept.
  Push(kUp);
  Push(kUp);
  Push(kDown);
  EXPECT_EQ(solved, 1);
}

TEST_F(GimmickCraneTest, TheBoatSailsInAndItsArrivalOpensThePiece) {
  Build();
  Push(kUp);
  Push(kUp);
  Push(kDown);
  ASSERT_EQ(solved, 1);
  EXPECT_FALSE(back->activeSelf());
  RunSeconds(0.2f);  // the base's wait and change step
  EXPECT_TRUE(InState(crane->m_BoatAnimator, "IsMove"));
  EXPECT_FALSE(back->activeSelf());  // the player waits for the boat
  EXPECT_FALSE(crane->m_PieceColider->enabled());
  // Called by hand in place of the boat's arrival. This call, not the solved event, opens the
  // piece and gives the controls back.
  crane->MoveEndBoat();
  EXPECT_TRUE(crane->m_PieceColider->enabled());
  EXPECT_TRUE(back->activeSelf());
}

TEST_F(GimmickCraneTest, WithoutABoatThePieceWaitsForTheArrivalCall) {
  Build(false);
  Push(kUp);
  Push(kUp);
  Push(kDown);
  // Long enough for the success sequence to finish, so the piece is closed because the arrival
  // call has not come and not because time is short.
  RunSeconds(0.5f);
  EXPECT_EQ(solved, 1);
  EXPECT_FALSE(crane->m_PieceColider->enabled());
  crane->MoveEndBoat();
  EXPECT_TRUE(crane->m_PieceColider->enabled());
}

}  // namespace
}  // namespace wr
