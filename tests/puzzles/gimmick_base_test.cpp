// The common puzzle protocol, driven by a puzzle whose answer the test sets directly.

#include "puzzles/gimmick_base.h"

#include <gtest/gtest.h>

#include "platform/time.h"
#include "puzzle_fixture.h"

namespace wr {
namespace {

// Stands in for a real puzzle: the test sets the answer through solved, and the counters show how
// often the base class asked for it and ran the final action.
class TestPuzzle : public GimmickBase {
 public:
  bool solved = false;
  int asks = 0;
  int execs = 0;
  // Exposes the protected countdown, so tests can see it start, run and freeze.
  float TimeLeft() const { return m_Time; }

 protected:
  bool IsSuc() override {
    ++asks;
    return solved;
  }
  void ExecSuc() override { ++execs; }
};

using Step = GimmickBase::eSTEP_LIST;

class GimmickBaseTest : public test::PuzzleFixture {
 protected:
  void SetUp() override {
    PuzzleFixture::SetUp();
    puzzle = Make<TestPuzzle>("Puzzle");
    puzzle->m_Events.AddListener([this] { ++events; });
    puzzle->m_SucSe = suc;
    puzzle->m_ChangeSe = change;
    control = Obj("Control");
    puzzle->m_SucInvalidList = {control};
    erase = Obj("Erase");
    show = Obj("Show");
    show->SetActive(false);
    // The empty entries in this list and the next check that the finish passes over unset
    // references.
    puzzle->m_ErasePartObj = {erase, {}};
    puzzle->m_VisiblePartObj = {{}, show};
  }
  Ref<TestPuzzle> puzzle;
  Ref<GameObject> control, erase, show;
  AudioClipRef suc = Clip("suc"), change = Clip("change");
  int events = 0;
};

TEST_F(GimmickBaseTest, UnsolvedPuzzleIsAskedEveryFrameAndNothingHappens) {
  RunFrames(5);
  EXPECT_EQ(puzzle->Step(), Step::CHECK);
  // Five frames give five questions, so the very first frame already asks.
  EXPECT_EQ(puzzle->asks, 5);
  EXPECT_EQ(events, 0);
  EXPECT_TRUE(control->activeSelf());
  EXPECT_EQ(Plays(suc), 0);
}

TEST_F(GimmickBaseTest, SuccessLocksControlsPlaysRaisesAndWaits) {
  RunFrames(1);
  puzzle->solved = true;
  RunFrames(1);
  EXPECT_EQ(puzzle->Step(), Step::WAIT);
  EXPECT_FALSE(control->activeSelf());
  EXPECT_EQ(Plays(suc), 1);
  EXPECT_EQ(events, 1);
  EXPECT_FLOAT_EQ(puzzle->TimeLeft(), 1.0f);  // the shared initial wait

  RunSeconds(1.0f);  // 60 frames: 1 - 60 * dt is not yet below 0
  EXPECT_NE(puzzle->Step(), Step::NONE);
  EXPECT_EQ(puzzle->execs, 0);
  // Three frames cover the rest: the countdown falls below 0, the change step runs, and the end
  // step leads to NONE.
  RunFrames(3);
  EXPECT_EQ(puzzle->Step(), Step::NONE);
  EXPECT_EQ(puzzle->execs, 1);
  // The lock on the controls lasts only for the wait; they come back at the finish.
  EXPECT_TRUE(control->activeSelf());
  EXPECT_FALSE(erase->activeSelf());
  EXPECT_TRUE(show->activeSelf());
  EXPECT_EQ(Plays(change), 1);
  EXPECT_EQ(events, 1);
}

TEST_F(GimmickBaseTest, CountdownMustFallStrictlyBelowZero) {
  RunFrames(1);
  // Read after a frame has run, so that it holds a real step; the assertion guards the arithmetic
  // below against a step of 0.
  const float dt = Time::deltaTime();
  ASSERT_GT(dt, 0.0f);
  // A wait of exactly one frame reaches 0 after one frame, which is not yet enough.
  puzzle->m_WaitTime = dt;
  puzzle->solved = true;
  RunFrames(1);  // success
  ASSERT_EQ(puzzle->Step(), Step::WAIT);
  RunFrames(1);  // 0 left
  EXPECT_EQ(puzzle->Step(), Step::WAIT);
  RunFrames(1);  // below 0
  EXPECT_EQ(puzzle->Step(), Step::CHANGE_BG);
  EXPECT_EQ(puzzle->execs, 0);
  RunFrames(1);  // the change step itself
  EXPECT_EQ(puzzle->execs, 1);
  EXPECT_EQ(puzzle->Step(), Step::END);
  RunFrames(1);
  EXPECT_EQ(puzzle->Step(), Step::NONE);
}

TEST_F(GimmickBaseTest, ZeroWaitChangesTwoFramesAfterTheSuccess) {
  // The wait starts at 0, which is not below 0. The next frame subtracts dt and moves on to the
  // change step, and the frame after that runs it.
  puzzle->m_WaitTime = 0;
  RunFrames(1);
  puzzle->solved = true;
  RunFrames(1);
  ASSERT_EQ(puzzle->Step(), Step::WAIT);
  RunFrames(1);
  EXPECT_EQ(puzzle->execs, 0);
  RunFrames(1);
  EXPECT_EQ(puzzle->execs, 1);
}

TEST_F(GimmickBaseTest, InactivePuzzleIsNotAskedAndSeesTheSolutionOnItsFirstActiveFrame) {
  RunFrames(1);
  const int asked = puzzle->asks;
  puzzle->gameObject()->SetActive(false);
  // Solved while hidden: the base class polls the answer and needs no notice of the change, so it
  // finds the solution once it is active again.
  puzzle->solved = true;
  RunFrames(10);
  EXPECT_EQ(puzzle->asks, asked);
  EXPECT_EQ(events, 0);
  puzzle->gameObject()->SetActive(true);
  RunFrames(1);
  EXPECT_EQ(puzzle->Step(), Step::WAIT);
  EXPECT_EQ(events, 1);
}

TEST_F(GimmickBaseTest, ClosingTheViewFreezesTheCountdown) {
  RunFrames(1);
  puzzle->solved = true;
  RunFrames(11);  // success and ten frames of countdown
  const float left = puzzle->TimeLeft();
  EXPECT_LT(left, 1.0f);
  puzzle->gameObject()->SetActive(false);
  // 200 frames are over three seconds at 60 frames a second, while about 0.83 seconds were left; a
  // countdown still running would have ended.
  RunFrames(200);
  EXPECT_FLOAT_EQ(puzzle->TimeLeft(), left);
  EXPECT_EQ(puzzle->Step(), Step::WAIT);
  puzzle->gameObject()->SetActive(true);
  RunFrames(1);
  EXPECT_LT(puzzle->TimeLeft(), left);
  RunSeconds(1.0f);
  EXPECT_EQ(puzzle->execs, 1);
}

TEST_F(GimmickBaseTest, ObjectOnBothLockAndEraseListsEndsHidden) {
  // The control is already on the lock list from SetUp. The finish has to unlock first and erase
  // afterwards; in the reverse order the unlock would show the object again.
  puzzle->m_ErasePartObj = {control};
  RunFrames(1);
  puzzle->solved = true;
  // About 72 frames, enough for the success, a little over 60 frames of countdown, the change and
  // the end.
  RunSeconds(1.2f);
  ASSERT_EQ(puzzle->execs, 1);
  EXPECT_FALSE(control->activeSelf());
}

TEST_F(GimmickBaseTest, NoSecondSuccessAfterTheFinish) {
  RunFrames(1);
  puzzle->solved = true;
  RunSeconds(1.2f);
  ASSERT_EQ(puzzle->Step(), Step::NONE);
  const int asked = puzzle->asks;
  // Going back to unsolved and then solved offers a fresh success, which must be ignored because
  // the finished puzzle no longer asks.
  puzzle->solved = false;
  RunFrames(3);
  puzzle->solved = true;
  RunSeconds(2.0f);
  EXPECT_EQ(puzzle->asks, asked);
  EXPECT_EQ(events, 1);
  EXPECT_EQ(puzzle->execs, 1);
  EXPECT_EQ(Plays(suc), 1);
}

TEST_F(GimmickBaseTest, UnsetSoundsPlayNothingAndEmptyLockEntriesAreSkippedWithAWarning) {
  puzzle->m_SucSe = {};
  puzzle->m_ChangeSe = {};
  // The empty entry comes first, so the control behind it is locked only if the loop continues
  // past the gap.
  puzzle->m_SucInvalidList = {{}, control};
  LogCapture log;
  RunFrames(1);
  puzzle->solved = true;
  RunFrames(1);
  EXPECT_FALSE(control->activeSelf());
  EXPECT_TRUE(log.Contains("m_SucInvalidList[0] is empty"));
  RunSeconds(1.2f);
  EXPECT_EQ(puzzle->execs, 1);
  EXPECT_TRUE(control->activeSelf());
  int playing = 0;
  // There is no clip to look for here, so all audio sources are counted; a reference is tested
  // before it is used.
  for (const auto& source : AudioSource::All()) playing += source && source->isPlaying() ? 1 : 0;
  EXPECT_EQ(playing, 0);
}

}  // namespace
}  // namespace wr
