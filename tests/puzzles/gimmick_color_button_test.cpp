// The four-button code lock: the order rules, the reset, and the lock once solved.

#include "puzzles/gimmick_color_button.h"

#include <gtest/gtest.h>

#include <vector>

#include "puzzle_fixture.h"
#include "stage/touch_change_tex.h"

namespace wr {
namespace {

// Stands for the reset button in a list of taps. It is negative so that it cannot be mistaken for
// a button index.
constexpr int kReset = -1;

// Builds a lock of four picture buttons wired as a scene would wire them: tapping a button turns
// its picture and raises its own event, which passes the button's index to Judge. The reset is
// tapped through the lock itself.
class GimmickColorButtonTest : public test::PuzzleFixture {
 protected:
  void Build(int answer) {
    lock = MakeInactive<GimmickColorButton>("Lock");
    for (int i = 0; i < 4; ++i) {
      Ref<GameObject> obj = Obj("Button" + std::to_string(i), lock->gameObject());
      // The button stays inactive until its renderer, its pictures and its listener are set.
      obj->SetActive(false);
      obj->AddComponent<SpriteRenderer>();
      Ref<TouchChangeTex> button = obj->AddComponent<TouchChangeTex>();
      for (int p = 0; p < 4; ++p) button->m_NumTexList.push_back(Pic("colour" + std::to_string(p)));
      // The listener captures this copy instead of the fixture's member, because lock is given a
      // new object by each Build and the old button must keep calling its own lock.
      Ref<GimmickColorButton> target = lock;
      button->m_Events.AddListener([target, i] { target->Judge(i); });
      obj->SetActive(true);
      lock->m_ChangeTexList.push_back(button);
    }
    lock->m_AnsNo = answer;
    lock->m_ResetBtn = Obj("Reset", lock->gameObject());
    lock->m_Events.AddListener([this] { ++solved; });
    lock->gameObject()->SetActive(true);
    RunFrames(1);
  }
  void Press(const std::vector<int>& taps) {
    for (int t : taps) {
      if (t == kReset) {
        Tap(lock, lock->m_ResetBtn);
      } else {
        lock->m_ChangeTexList.at(t)->OnTap();
      }
      RunFrames(1);
    }
  }
  // Packs the picture numbers into decimal digits, button 0 first. A leading zero vanishes, so
  // pictures 0, 1, 1, 1 read as 111.
  int Pictures() const {
    int n = 0;
    for (const auto& b : lock->m_ChangeTexList) n = n * 10 + b->m_NowNo;
    return n;
  }

  Ref<GimmickColorButton> lock;
  int solved = 0;
};

// One row of the order table. Because answer equals the pictures that the taps leave, the picture
// check is met in each row and the order of the taps alone decides solved.
struct OrderCase {
  const char* name;
  std::vector<int> taps;
  int answer;  // the pictures the taps leave, written as the answer number
  bool solved;
};

TEST_F(GimmickColorButtonTest, OrderRules) {
  const OrderCase cases[] = {
      {"repeats of a button keep the order", {0, 0, 1, 2, 2, 2, 3}, 2131, true},
      {"a skipped button breaks the order", {0, 2, 3}, 1011, false},
      {"a broken order waits for button 0", {0, 2, 3, 3, 3, 3, 3}, 1011, false},
      {"button 0 restarts a broken order", {0, 2, 0, 1, 2, 3}, 2121, true},
      {"button 0 again restarts the count", {0, 1, 0, 2, 3}, 2111, false},
      {"after a restart 1, 2, 3 must follow", {0, 1, 0, 1, 2, 3}, 2211, true},
      {"the first tap on button 1 is out of order", {1, 2, 3}, 111, false},
      {"the reset counts as button 0 set", {0, 3, kReset, 1, 2, 3}, 111, true},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    solved = 0;
    Build(c.answer);
    Press(c.taps);
    // Guards the table itself: a row with a mistyped answer would be unsolved for the wrong
    // reason. For example, taps 0, 2, 0, 1, 2, 3 touch buttons 0 and 2 twice and the others once,
    // giving 2121.
    ASSERT_EQ(Pictures(), c.answer);
    EXPECT_EQ(solved, c.solved ? 1 : 0);
    Destroy(lock->gameObject());
    RunFrames(1);
  }
}

TEST_F(GimmickColorButtonTest, TheFourthButtonCanBeTurnedOnUntilItsPictureIsRight) {
  Build(1113);
  Press({0, 1, 2, 3});
  EXPECT_EQ(Pictures(), 1111);
  EXPECT_EQ(solved, 0);
  // Repeating button 3 keeps the completed order, so its picture can go from 1 to 3 without
  // starting again from button 0.
  Press({3});
  EXPECT_EQ(solved, 0);
  Press({3});
  EXPECT_EQ(solved, 1);
}

TEST_F(GimmickColorButtonTest, ResetShowsTheFirstPictureEverywhere) {
  Build(2222);
  // Leaves pictures 2, 1, 0, 1 and an order broken by skipping button 2, so the reset has both to
  // clear.
  Press({0, 0, 1, 3});
  Press({kReset});
  EXPECT_EQ(Pictures(), 0);
  EXPECT_EQ(lock->m_NowIndex, 0);
  for (const auto& b : lock->m_ChangeTexList) {
    EXPECT_EQ(b->gameObject()->GetComponent<SpriteRenderer>()->sprite->name, "colour0");
  }
}

TEST_F(GimmickColorButtonTest, OnceSolvedTheButtonsAndTheResetNoLongerReact) {
  Build(1111);
  Press({0, 1, 2, 3});
  ASSERT_EQ(solved, 1);
  for (const auto& b : lock->m_ChangeTexList) EXPECT_FALSE(b->enabled());
  // OnTap is called directly on the disabled buttons, so the unchanged pictures show that a
  // disabled button ignores even that call.
  Press({0, 2, kReset});
  EXPECT_EQ(Pictures(), 1111);
  EXPECT_EQ(lock->m_NowIndex, 3);
}

TEST_F(GimmickColorButtonTest, AnIndexOutsideTheListChangesNothingButStillChecks) {
  Build(1111);
  // Sets up a solved position by hand, with matching pictures and the order at its last step, so
  // that nothing but a check is still needed.
  for (const auto& b : lock->m_ChangeTexList) b->SetNo(1);
  lock->m_NowIndex = 3;
  lock->Judge(7);
  EXPECT_EQ(lock->m_NowIndex, 3);
  // Index 7 moved nothing, yet the buttons are now disabled, which shows that the check ran and
  // found the lock solved.
  for (const auto& b : lock->m_ChangeTexList) EXPECT_FALSE(b->enabled());
  lock->m_NowIndex = 1;
  lock->Judge(-1);
  EXPECT_EQ(lock->m_NowIndex, 1);
}

}  // namespace
}  // namespace wr
