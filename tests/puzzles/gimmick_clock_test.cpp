// The two clocks: the pull cords with their sliding record, and the hands set by push buttons.

#include "puzzles/gimmick_clock.h"

#include <gtest/gtest.h>

#include <cmath>

#include "puzzle_fixture.h"
#include "puzzles/gimmick_clock_rot.h"

namespace wr {
namespace {

using Pull = GimmickClock::ePULL_LIST;

// Builds one clock with two cords and the five-pull answer green, green, red, green, red. The
// clock is created inactive and activated last, so the cords, the answer and the listener are
// already in place when activation runs. Tests drive it through taps and through the end events
// that the pull animations would raise.
class GimmickClockTest : public test::PuzzleFixture {
 protected:
  void SetUp() override {
    PuzzleFixture::SetUp();
    clock = MakeInactive<GimmickClock>("Clock");
    clock->m_GreenAnimator = Anim("Green", "anim/Puzzle", clock->gameObject());
    clock->m_RedAnimator = Anim("Red", "anim/Puzzle", clock->gameObject());
    clock->m_eAnswerList = {Pull::GREEN, Pull::GREEN, Pull::RED, Pull::GREEN, Pull::RED};
    clock->m_PullSE = pull;
    clock->m_Events.AddListener([this] { ++solved; });
    clock->gameObject()->SetActive(true);
    RunFrames(1);
  }
  Ref<GameObject> Cord(Pull p) const {
    return (p == Pull::GREEN ? clock->m_GreenAnimator : clock->m_RedAnimator)->gameObject();
  }
  // A pull and its animation's end event.
  void PullCord(Pull p) {
    // The tap records the pull and the end event frees the cord again. Without that second step
    // the next tap on the same cord would be ignored.
    Tap(clock, Cord(p));
    RunFrames(1);
    if (p == Pull::GREEN) {
      clock->EndAnimGreen();
    } else {
      clock->EndAnimRed();
    }
  }

  Ref<GimmickClock> clock;
  AudioClipRef pull = Clip("pull");
  int solved = 0;
};

TEST_F(GimmickClockTest, TheLatestFivePullsSolveIt) {
  // Six pulls are made in all: red, green, green, red, green, then red. After five the record does
  // not match and drops its oldest entry, leaving green, green, red, green. The sixth pull
  // completes green, green, red, green, red, which is the answer.
  const Pull pulls[] = {Pull::RED, Pull::GREEN, Pull::GREEN, Pull::RED, Pull::GREEN};
  for (Pull p : pulls) PullCord(p);
  EXPECT_EQ(clock->m_ePullList.size(), 4u);  // the record slides while unsolved
  EXPECT_EQ(solved, 0);
  PullCord(Pull::RED);
  // PullCord ends with the end event, so this gives the clock one more frame before the event
  // count is read.
  RunFrames(1);
  EXPECT_EQ(solved, 1);
  EXPECT_EQ(Plays(pull), 6);
  // Later pulls are still animated and recorded; the record no longer slides.
  PullCord(Pull::GREEN);
  PullCord(Pull::GREEN);
  // The five pulls that solved it stay in the record and the two later ones are added, giving 7.
  EXPECT_EQ(clock->m_ePullList.size(), 7u);
}

TEST_F(GimmickClockTest, ACordTakesNoNewPullUntilItsAnimationEnds) {
  Tap(clock, Cord(Pull::GREEN));
  RunFrames(1);
  EXPECT_TRUE(InState(clock->m_GreenAnimator, "IsPull"));
  Tap(clock, Cord(Pull::GREEN));
  EXPECT_EQ(clock->m_ePullList, (std::vector<Pull>{Pull::GREEN}));
  EXPECT_EQ(Plays(pull), 1);
  // The other cord can be pulled meanwhile.
  Tap(clock, Cord(Pull::RED));
  EXPECT_EQ(clock->m_ePullList, (std::vector<Pull>{Pull::GREEN, Pull::RED}));
  // The end event alone frees the cord: no frame runs between it and the next tap, and that tap is
  // recorded as the third entry.
  clock->EndAnimGreen();
  Tap(clock, Cord(Pull::GREEN));
  EXPECT_EQ(clock->m_ePullList.size(), 3u);
}

TEST_F(GimmickClockTest, LeavingTheViewFreesBothCordsAndKeepsTheRecord) {
  Tap(clock, Cord(Pull::GREEN));
  Tap(clock, Cord(Pull::RED));
  // Both cords are still in mid-pull here and neither end event has been raised, so the taps below
  // can succeed only because leaving and returning freed them. The first two entries must survive
  // the same step.
  clock->gameObject()->SetActive(false);
  clock->gameObject()->SetActive(true);
  Tap(clock, Cord(Pull::GREEN));
  Tap(clock, Cord(Pull::RED));
  EXPECT_EQ(clock->m_ePullList, (std::vector<Pull>{Pull::GREEN, Pull::RED, Pull::GREEN, Pull::RED}));
}

TEST_F(GimmickClockTest, TapsBesideTheCordsRecordNothing) {
  // The clock's own object is neither cord, so the tap must leave no record and no sound.
  Tap(clock, clock->gameObject());
  EXPECT_TRUE(clock->m_ePullList.empty());
  EXPECT_EQ(Plays(pull), 0);
}

// ---- the hand clock

// An angle in 0..360.
float Norm(float a) {
  // fmod keeps the sign of its first argument: -30 stays -30 here and becomes 330 on the next
  // line, while 390 becomes 30.
  float r = std::fmod(a, 360.0f);
  return r < 0 ? r + 360.0f : r;
}

// Builds a hand clock with two buttons and two copies of each hand. Presses are counted from zero
// and turn the hands on from the starting time.
class GimmickClockRotTest : public test::PuzzleFixture {
 protected:
  // The answers are numbers of presses, not a time to be shown. hour and minute set just the
  // starting position of the hands.
  void Build(int hour, int minute, int ansHour, int ansMinute, bool red = false) {
    clock = MakeInactive<GimmickClockRot>("HandClock");
    clock->m_HourAnimator = Anim("HourButton", "anim/Puzzle", clock->gameObject());
    clock->m_MinuteAnimator = Anim("MinuteButton", "anim/Puzzle", clock->gameObject());
    clock->m_ButtonHour = clock->m_HourAnimator->gameObject();
    clock->m_ButtonMinute = clock->m_MinuteAnimator->gameObject();
    clock->m_InitHour = hour;
    clock->m_InitMinute = minute;
    clock->m_IsRed = red;
    // The clock is drawn twice: in the close-up and on the wider view.
    clock->m_HourHandList = {Obj("Hour"), Obj("SmallHour")};
    clock->m_MinuteHandList = {Obj("Minute"), Obj("SmallMinute")};
    clock->m_AnsHour = ansHour;
    clock->m_AnsMinute = ansMinute;
    clock->m_TouchSe = push;
    clock->m_Events.AddListener([this] { ++solved; });
    clock->gameObject()->SetActive(true);
    RunFrames(1);
  }
  // Runs no frames. A test that expects the solved event or an animator state has to run one after
  // the presses.
  void Press(const Ref<GameObject>& button, int times) {
    for (int i = 0; i < times; ++i) Tap(clock, button);
  }
  // Angles are given clockwise from mark 0, whereas a positive z rotation turns counterclockwise,
  // hence the minus sign: 300 is expected as z = 60. Every copy of a hand must agree.
  void ExpectHands(float hourAngle, float minuteAngle) const {
    for (const auto& hand : clock->m_HourHandList) {
      EXPECT_NEAR(Norm(hand->transform()->eulerAngles().z), Norm(-hourAngle), 1e-3) << hand->Name();
    }
    for (const auto& hand : clock->m_MinuteHandList) {
      EXPECT_NEAR(Norm(hand->transform()->eulerAngles().z), Norm(-minuteAngle), 1e-3) << hand->Name();
    }
  }

  Ref<GimmickClockRot> clock;
  AudioClipRef push = Clip("push");
  int solved = 0;
};

TEST_F(GimmickClockRotTest, TheHandsShowTheStartAdvancedByThePresses) {
  Build(10, 50, 5, 5);
  ExpectHands(300, 300);
  Press(clock->m_ButtonHour, 3);
  Press(clock->m_ButtonMinute, 2);
  // (10 + 3) mod 12 = mark 1; (50 + 10) / 5 mod 12 = mark 0; the hour hand does not follow.
  ExpectHands(30, 0);
  EXPECT_EQ(Plays(push), 5);
  RunFrames(1);
  EXPECT_TRUE(InState(clock->m_HourAnimator, "PushTrigger"));
  EXPECT_TRUE(InState(clock->m_MinuteAnimator, "PushTrigger"));
}

TEST_F(GimmickClockRotTest, DialTables) {
  // Indexed by mark, so entry 10 is expected for hour 10 as well as for minute 50. The red dial's
  // marks are unevenly spaced, the other dial's are 30 degrees apart.
  const float red[] = {0, 51.5f, 73.5f, 90, 105, 128.5f, 180, 231.5f, 255, 270, 286.5f, 308.5f};
  for (int mark = 0; mark < 12; ++mark) {
    SCOPED_TRACE(mark);
    // Answers of 11 keep an untouched clock unsolved, since zero presses would already match
    // answers of zero.
    Build(mark, mark * 5, 11, 11, true);
    ExpectHands(red[mark], red[mark]);
    Destroy(clock->gameObject());
    Build(mark, mark * 5, 11, 11, false);
    ExpectHands(30.0f * mark, 30.0f * mark);
    Destroy(clock->gameObject());
  }
}

TEST_F(GimmickClockRotTest, AMinuteBetweenMarksShowsTheMarkBelow) {
  Build(0, 52, 5, 5);
  // 52 / 5 is 10 in whole numbers, so the hand stands at mark 10, or 300 degrees, and not at 312.
  ExpectHands(0, 300);
}

TEST_F(GimmickClockRotTest, PressesCountModuloTwelve) {
  Build(3, 0, 2, 3);
  // 15 presses count as 15 mod 12 = 3, the minute answer, but the hour count is still 0 instead of
  // 2. The two hour presses below complete it, whatever time the hands then show.
  Press(clock->m_ButtonMinute, 15);
  RunFrames(1);
  EXPECT_EQ(solved, 0);
  Press(clock->m_ButtonHour, 2);
  RunFrames(1);
  EXPECT_EQ(solved, 1);
}

TEST_F(GimmickClockRotTest, BothAnswersZeroIsSolvedAtOnceAndTheButtonsGoDead) {
  Build(7, 35, 0, 0);
  // No presses already equal answers of zero, so the single frame run by Build raises the event.
  EXPECT_EQ(solved, 1);
  Press(clock->m_ButtonHour, 1);
  Press(clock->m_ButtonMinute, 1);
  EXPECT_EQ(clock->m_HourNum, 0);
  EXPECT_EQ(clock->m_MinuteNum, 0);
  EXPECT_EQ(Plays(push), 0);
  RunFrames(1);
  EXPECT_TRUE(InState(clock->m_HourAnimator, "Idle"));
  // The hands remain at the start: hour 7 and minute 35 both mean mark 7, or 210 degrees.
  ExpectHands(210, 210);
}

}  // namespace
}  // namespace wr
