// Puzzles authored in a scene file: the registered fields and operations read as the scenes write
// them, and a loaded puzzle plays through its wiring.

#include <gtest/gtest.h>

#include "platform/scene_manager.h"
#include "puzzle_fixture.h"
#include "puzzles/gimmick_clock.h"
#include "puzzles/gimmick_color_button.h"
#include "puzzles/gimmick_mouse_manager.h"
#include "puzzles/gimmick_shelf.h"
#include "stage/touch_change_tex.h"

namespace wr {
namespace {

// Loads a scene holding several puzzles and checks that its authored values, object references and
// event wiring arrive intact. SetUp relies on the base fixture having pointed the asset root at
// the test data, then runs one frame after loading so that the components are running. Tests look
// the components up by type with Find.
class PuzzleContentTest : public test::PuzzleFixture {
 protected:
  void SetUp() override {
    PuzzleFixture::SetUp();
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadNow("Puzzles", false));
    // Anything logged while loading fails the test, so a problem that the loader merely reports
    // does not pass unnoticed.
    for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
    RunFrames(1);
  }
  template <typename T>
  Ref<T> Find() const {
    return FindObjectOfType<T>();
  }
};

TEST_F(PuzzleContentTest, FieldsReadAsAuthored) {
  Ref<GimmickClock> clock = Find<GimmickClock>();
  ASSERT_TRUE(clock);
  using Pull = GimmickClock::ePULL_LIST;
  EXPECT_EQ(clock->m_eAnswerList, (std::vector<Pull>{Pull::GREEN, Pull::GREEN, Pull::RED, Pull::GREEN, Pull::RED}));
  EXPECT_FLOAT_EQ(clock->m_WaitTime, 1.0f);

  Ref<GimmickMouseManager> mice = Find<GimmickMouseManager>();
  ASSERT_TRUE(mice);
  // Stops the test before the element accesses below if the list has the wrong size.
  ASSERT_EQ(mice->m_MouseList.size(), 1u);
  ASSERT_TRUE(mice->m_MouseList[0]);
  EXPECT_EQ(mice->m_MouseList[0]->m_AnsType, ItemData::COOK3);
  EXPECT_FLOAT_EQ(mice->m_MouseList[0]->m_WaitTime, 0.2f);
  EXPECT_FLOAT_EQ(mice->m_SubFadeTime, 0.5f);
}

TEST_F(PuzzleContentTest, AButtonEventReachesJudgeThroughTheRegistry) {
  Ref<GimmickColorButton> lock = Find<GimmickColorButton>();
  Ref<TouchChangeTex> button = Find<TouchChangeTex>();
  ASSERT_TRUE(lock && button);
  EXPECT_EQ(lock->m_AnsNo, 1234);
  // Invoked directly, without a tap, so only the scene's wiring links the button to the lock.
  button->m_Events.Invoke();
  EXPECT_EQ(lock->m_NowIndex, 0);
}

TEST_F(PuzzleContentTest, TheAuthoredShelfPlaysThroughItsWiring) {
  Ref<GimmickShelf> shelf = Find<GimmickShelf>();
  ASSERT_TRUE(shelf);
  ASSERT_EQ(shelf->m_ColList.size(), 6u);
  // List order is the opening order that solves the shelf.
  for (const auto& drawer : shelf->m_ColList) Tap(shelf, drawer);
  RunFrames(1);
  EXPECT_TRUE(FindObject("Flag"));
  EXPECT_FALSE(FindObject("Back"));
  // Back must still be missing one frame after the solve, and be found once this time has run.
  RunSeconds(0.35f);
  EXPECT_TRUE(FindObject("Back"));
  EXPECT_FALSE(FindObject("Shut"));
  EXPECT_TRUE(FindObject("Reward"));
}

}  // namespace
}  // namespace wr
