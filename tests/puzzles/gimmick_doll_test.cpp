// The biting doll: with and without the walnut, the ornament, and the scene-wired bite.

#include "puzzles/gimmick_doll.h"

#include <gtest/gtest.h>

#include "puzzle_fixture.h"
#include "stage/bg_changer.h"

namespace wr {
namespace {

// Builds the doll with a walnut and an ornament that both start hidden. A test puts one of them in
// the mouth by activating its object, and a tap on the doll then decides from what is active which
// sounds and events follow.
class GimmickDollTest : public test::PuzzleFixture {
 protected:
  void SetUp() override {
    PuzzleFixture::SetUp();
    changer = Make<BgChanger>("BgChanger");
    doll = MakeInactive<GimmickDoll>("Doll");
    doll->m_DollAnimator = Anim("DollBody", "anim/Puzzle", doll->gameObject());
    doll->m_KurumiAnimator = Anim("Walnut", "anim/Puzzle", doll->gameObject());
    doll->m_KurumiAnimator->gameObject()->SetActive(false);
    doll->m_OrbAnimator = Anim("Orb", "anim/Puzzle", doll->gameObject());
    doll->m_OrbAnimator->gameObject()->SetActive(false);
    doll->m_KurumiSE = crack;
    doll->m_OrbSE = rattle;
    doll->m_EatSE = bite;
    doll->m_InvisibleObj = Obj("Hint");
    doll->m_Events.AddListener([this] { ++cracked; });
    doll->gameObject()->SetActive(true);
    RunFrames(1);
  }
  // The frame after the tap lets the animator enter the state that the tests look for.
  void TapDoll() {
    Tap(doll, doll->m_DollAnimator->gameObject());
    RunFrames(1);
  }

  Ref<BgChanger> changer;
  Ref<GimmickDoll> doll;
  AudioClipRef crack = Clip("crack"), rattle = Clip("rattle"), bite = Clip("bite");
  int cracked = 0;
};

TEST_F(GimmickDollTest, WithAnEmptyMouthTheDollOnlyBites) {
  TapDoll();
  EXPECT_TRUE(InState(doll->m_DollAnimator, "IsEat"));
  EXPECT_FALSE(doll->m_InvisibleObj->activeSelf());
  EXPECT_EQ(cracked, 0);
  // Counts cannot be negative, so a sum of 0 means that none of the three sounds played. The bite
  // sound belongs to PlayEatAnim and not to a tap.
  EXPECT_EQ(Plays(crack) + Plays(rattle) + Plays(bite), 0);
}

TEST_F(GimmickDollTest, AWalnutInTheMouthIsCrackedOnEveryBite) {
  doll->m_KurumiAnimator->gameObject()->SetActive(true);
  TapDoll();
  EXPECT_EQ(cracked, 1);
  EXPECT_EQ(Plays(crack), 1);
  RunFrames(1);  // a freshly shown animator enters its machine on its first frame
  EXPECT_TRUE(InState(doll->m_KurumiAnimator, "IsEat"));
  RunSeconds(0.6f);
  // The walnut is still active after the first bite, so the second tap raises the event again.
  TapDoll();
  EXPECT_EQ(cracked, 2);
}

TEST_F(GimmickDollTest, TheOrnamentRattlesWithoutRaisingTheEvent) {
  doll->m_OrbAnimator->gameObject()->SetActive(true);
  TapDoll();
  EXPECT_EQ(Plays(rattle), 1);
  RunFrames(1);
  EXPECT_TRUE(InState(doll->m_OrbAnimator, "IsEat"));
  // The event belongs to the walnut; the ornament has its own sound and animation.
  EXPECT_EQ(cracked, 0);
}

TEST_F(GimmickDollTest, ATapDuringABackgroundChangeIsIgnored) {
  doll->m_KurumiAnimator->gameObject()->SetActive(true);
  // The step is set directly and no frame runs before the tap, so the changer cannot move on from
  // it first.
  changer->m_eStep = BgChanger::eSTEP_LIST::FADEIN;
  Tap(doll, doll->m_DollAnimator->gameObject());
  EXPECT_EQ(cracked, 0);
  EXPECT_TRUE(doll->m_InvisibleObj->activeSelf());
}

TEST_F(GimmickDollTest, TheWiredBiteSoundsAndHidesWithoutAWalnutCheck) {
  doll->m_KurumiAnimator->gameObject()->SetActive(true);
  // This entry point goes past the tap handling: even with the walnut in the mouth it plays the
  // bite sound and raises no event.
  doll->PlayEatAnim();
  RunFrames(1);
  EXPECT_TRUE(InState(doll->m_DollAnimator, "IsEat"));
  EXPECT_FALSE(doll->m_InvisibleObj->activeSelf());
  EXPECT_EQ(Plays(bite), 1);
  EXPECT_EQ(cracked, 0);
}

TEST_F(GimmickDollTest, WithoutAnyControllerATapDoesNothing) {
  // The animators are removed after activation, so both the tap and the wired bite run without
  // one. The hint staying active shows that neither got as far as hiding it.
  doll->m_DollAnimator = {};
  doll->m_KurumiAnimator = {};
  doll->m_OrbAnimator = {};
  LogCapture log;
  Tap(doll, doll->gameObject());
  doll->PlayEatAnim();
  EXPECT_TRUE(doll->m_InvisibleObj->activeSelf());
  EXPECT_EQ(cracked, 0);
}

}  // namespace
}  // namespace wr
