// The ring throw: runs of correct throws, misses, the event raised again, and refused taps.

#include "puzzles/gimmick_dolphin.h"

#include <gtest/gtest.h>

#include "puzzle_fixture.h"
#include "stage/bg_changer.h"

namespace wr {
namespace {

class GimmickDolphinTest : public test::PuzzleFixture {
 protected:
  void SetUp() override {
    PuzzleFixture::SetUp();
    changer = Make<BgChanger>("BgChanger");
    game = MakeInactive<GimmickDolphin>("Rings");
    for (int i = 0; i < 6; ++i) {
      game->m_PointColList.push_back(Obj("Target" + std::to_string(i), game->gameObject()));
      Ref<GameObject> point = Obj("Throw" + std::to_string(i), game->gameObject());
      Ref<Animator> ring = Anim("Ring", "anim/Puzzle", point);
      ring->gameObject()->AddComponent<SpriteRenderer>();
      ring->gameObject()->SetActive(false);
      game->m_PointList.push_back(point);
    }
    game->m_ThrowSe = throwSe;
    game->m_ThrowSucSe = hitSe;
    game->m_CommonBack = Obj("Back");
    game->m_Events.AddListener([this] { ++events; });
    game->gameObject()->SetActive(true);
    RunFrames(1);
  }
  Ref<Animator> Ring(int i) const { return game->m_AnimatorList.at(i); }
  // A throw at target i; returns the ring's (IsSuc, IsLastSuc), then lets the throw end the way its
  // animation does: the back control returns and the ring hides itself.
  std::pair<bool, bool> Throw(int i) {
    Tap(game, game->m_PointColList.at(i));
    std::pair<bool, bool> shown{Ring(i)->GetBool("IsSuc"), Ring(i)->GetBool("IsLastSuc")};
    RunFrames(1);
    game->DispCommnBack();
    Ring(i)->gameObject()->SetActive(false);
    return shown;
  }

  Ref<BgChanger> changer;
  Ref<GimmickDolphin> game;
  AudioClipRef throwSe = Clip("throw"), hitSe = Clip("hit");
  int events = 0;
};

TEST_F(GimmickDolphinTest, FiveInOrderRaiseTheEventOnTheFifthThrow) {
  ASSERT_EQ(game->m_AnimatorList.size(), 6u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Throw(i), (std::pair<bool, bool>{true, false})) << i;
  }
  EXPECT_EQ(events, 0);
  EXPECT_EQ(Throw(4), (std::pair<bool, bool>{false, true}));
  EXPECT_EQ(events, 1);
  EXPECT_EQ(Plays(throwSe), 5);
  RunSeconds(2.0f);
  EXPECT_EQ(events, 1);  // the base's success never runs
}

TEST_F(GimmickDolphinTest, AThrowShowsTheRingHidesTheBackAndFiresTheThrow) {
  Tap(game, game->m_PointColList[2]);
  EXPECT_TRUE(Ring(2)->gameObject()->activeSelf());
  EXPECT_FALSE(game->m_CommonBack->activeSelf());
  RunFrames(2);  // a freshly shown animator enters its machine on its first frame
  EXPECT_TRUE(InState(Ring(2), "ThrowTrigger"));
  EXPECT_FALSE(Ring(2)->GetBool("IsSuc"));  // target 3 first is a miss
  // Further taps wait until the ring has hidden itself again.
  Tap(game, game->m_PointColList[0]);
  EXPECT_FALSE(Ring(0)->gameObject()->activeSelf());
  EXPECT_EQ(Plays(throwSe), 1);
  game->DispCommnBack();
  EXPECT_TRUE(game->m_CommonBack->activeSelf());
  game->PlaySucSE();
  EXPECT_EQ(Plays(hitSe), 1);
}

TEST_F(GimmickDolphinTest, AMissOrATapBesideTheTargetsResetsTheRun) {
  Throw(0);
  Throw(1);
  EXPECT_EQ(Throw(0), (std::pair<bool, bool>{false, false}));
  EXPECT_EQ(game->m_Input, 0);
  Throw(0);
  Throw(1);
  StopSounds();
  Tap(game, game->gameObject());  // beside the targets: resets, throws nothing
  EXPECT_EQ(game->m_Input, 0);
  EXPECT_EQ(Plays(throwSe), 0);
  EXPECT_TRUE(game->m_CommonBack->activeSelf());
}

TEST_F(GimmickDolphinTest, TheRunGoesOnRaisingTheEventAndARestartRaisesItAgain) {
  for (int i = 0; i < 5; ++i) Throw(i);
  ASSERT_EQ(events, 1);
  EXPECT_EQ(Throw(5), (std::pair<bool, bool>{false, true}));  // the sixth target carries on the run
  EXPECT_EQ(events, 2);
  Throw(2);  // a miss
  EXPECT_EQ(game->m_Input, 0);
  for (int i = 0; i < 5; ++i) Throw(i);
  EXPECT_EQ(events, 3);
}

TEST_F(GimmickDolphinTest, TapsDuringABackgroundChangeAreIgnored) {
  Throw(0);
  changer->m_eStep = BgChanger::eSTEP_LIST::WAIT;
  Tap(game, game->m_PointColList[1]);
  EXPECT_EQ(game->m_Input, 1);
  EXPECT_FALSE(Ring(1)->gameObject()->activeSelf());
}

TEST_F(GimmickDolphinTest, LeavingTheViewResetsTheRun) {
  Throw(0);
  Throw(1);
  game->gameObject()->SetActive(false);
  game->gameObject()->SetActive(true);
  EXPECT_EQ(game->m_Input, 0);
  EXPECT_EQ(Throw(2), (std::pair<bool, bool>{false, false}));
}

}  // namespace
}  // namespace wr
