// The three animals: pushes counted outside their busy animation, reset on leaving the view.

#include "puzzles/gimmick_animal.h"

#include <gtest/gtest.h>

#include "puzzle_fixture.h"

namespace wr {
namespace {

class GimmickAnimalTest : public test::PuzzleFixture {
 protected:
  // The object stays inactive until the animators, answers and listener are set, so its first
  // frame already sees them. With answers of 0, 0, 0 that frame solves the puzzle, and a listener
  // added later would miss the event.
  void Build(int rabit, int frog, int duck) {
    animals = MakeInactive<GimmickAnimal>("Animals");
    animals->m_RabitAnimator = Anim("Rabbit", "anim/Rabit", animals->gameObject());
    animals->m_FrogAnimator = Anim("Frog", "anim/Frog", animals->gameObject());
    animals->m_DuckAnimator = Anim("Duck", "anim/Duck", animals->gameObject());
    animals->m_AnsRabit = rabit;
    animals->m_AnsFrog = frog;
    animals->m_AnsDuck = duck;
    animals->m_PushSe = push;
    animals->m_Events.AddListener([this] { ++solved; });
    animals->gameObject()->SetActive(true);
    RunFrames(1);
  }
  // A push, then time for the busy animation to end.
  void Push(const Ref<Animator>& animal, int times = 1) {
    for (int i = 0; i < times; ++i) {
      Tap(animals, animal->gameObject());
      // Longer than the busy animation, so the next push in the loop counts.
      RunSeconds(0.6f);
    }
  }

  Ref<GimmickAnimal> animals;
  AudioClipRef push = Clip("push");
  int solved = 0;
};

TEST_F(GimmickAnimalTest, APushDuringTheBusyAnimationNeitherCountsNorSounds) {
  Build(3, 3, 3);
  Tap(animals, animals->m_FrogAnimator->gameObject());
  // The animator needs a frame to enter the busy state that blocks the second tap.
  RunFrames(1);
  ASSERT_TRUE(InState(animals->m_FrogAnimator, "an_stg03_04_key_b"));
  Tap(animals, animals->m_FrogAnimator->gameObject());
  EXPECT_EQ(animals->m_FrogCnt, 1);
  EXPECT_EQ(Plays(push), 1);
  // Another animal is free meanwhile.
  Tap(animals, animals->m_DuckAnimator->gameObject());
  // Busy is judged for each animal separately, so the frog's animation does not block the duck.
  EXPECT_EQ(animals->m_DuckCnt, 1);
  RunSeconds(0.6f);
  Tap(animals, animals->m_FrogAnimator->gameObject());
  EXPECT_EQ(animals->m_FrogCnt, 2);
}

TEST_F(GimmickAnimalTest, EachAnimalPushedItsNumberOfTimesSolves) {
  // The duck's number is 0, so leaving it alone is part of the answer: rabbit 1 and frog 1 is not
  // enough, rabbit 1 and frog 2 solves.
  Build(1, 2, 0);
  Push(animals->m_RabitAnimator);
  Push(animals->m_FrogAnimator);
  EXPECT_EQ(solved, 0);
  Push(animals->m_FrogAnimator);
  EXPECT_EQ(solved, 1);
  Tap(animals, animals->m_DuckAnimator->gameObject());
  EXPECT_EQ(animals->m_DuckCnt, 0);  // solved: taps are ignored
}

TEST_F(GimmickAnimalTest, OnePushTooManyNeedsTheViewLeftAndReentered) {
  Build(1, 1, 0);
  // The count must equal the answer, not just reach it: 2 against 1 fails, and further pushes only
  // move it further away.
  Push(animals->m_RabitAnimator, 2);
  Push(animals->m_FrogAnimator);
  EXPECT_EQ(solved, 0);
  animals->gameObject()->SetActive(false);
  // Read before the view is shown again, so the reset belongs to leaving it, not to entering.
  EXPECT_EQ(animals->m_RabitCnt, 0);
  EXPECT_EQ(animals->m_FrogCnt, 0);
  animals->gameObject()->SetActive(true);
  RunFrames(1);
  EXPECT_EQ(solved, 0);
  Push(animals->m_RabitAnimator);
  Push(animals->m_FrogAnimator);
  EXPECT_EQ(solved, 1);
}

TEST_F(GimmickAnimalTest, NoPushesNeededIsSolvedOnTheFirstFrame) {
  Build(0, 0, 0);
  EXPECT_EQ(solved, 1);
}

}  // namespace
}  // namespace wr
