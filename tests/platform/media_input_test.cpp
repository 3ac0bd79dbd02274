// The raw input model: touch phases across frames, one phase change per frame, mouse and keys.

#include <gtest/gtest.h>

#include "media_support.h"

namespace wr::test {
namespace {

using InputTest = MediaFixture;

// One finger is followed through its whole life. Injected events are taken in by the frame that
// runs next, so each check comes after RunFrames and describes the state of that single frame.
TEST_F(InputTest, TouchPhasesRollFrameByFrame) {
  Input::InjectTouch(3, TouchPhase::Began, {100, 200});
  RunFrames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

  // Nothing is injected before this frame. A finger that is still down but has no new event goes
  // from Began to Stationary by itself.
  RunFrames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  Input::InjectTouch(3, TouchPhase::Moved, {110, 200});
  Input::InjectTouch(3, TouchPhase::Moved, {130, 190});  // moves in one frame add up
  RunFrames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(130, 190));
  // The delta is measured from where the last frame left the finger, not from the last injected
  // step: (130, 190) minus (100, 200) is (30, -10), while the second move alone would give (20,
  // -10).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, -10));

  Input::InjectTouch(3, TouchPhase::Ended, {130, 190});
  RunFrames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // A lifted finger stays listed for the frame that reports Ended, so the count drops to 0 only
  // after one more frame.
  RunFrames(1);
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, APressAndReleaseInOneFrameAreSeenInTwo) {
  Input::InjectTouch(0, TouchPhase::Began, {1, 1});
  Input::InjectTouch(0, TouchPhase::Ended, {1, 1});
  Input::InjectTouch(1, TouchPhase::Began, {5, 5});  // another finger is not held up
  RunFrames(1);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  RunFrames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
  // The Ended that was held back from the first frame has now been used up, so the queue is empty.
  EXPECT_FALSE(Input::HasPendingEvents());
}

TEST_F(InputTest, MouseAndKeys) {
  Input::InjectMouse({10, 20}, true);
  Input::InjectKey(KeyCode::Escape, true);
  RunFrames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButton(1));
  EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  // A mouse move carries no button state, so the button stays held while the position changes. The
  // down edges of button and key last one frame, whereas the held state lasts until the release.
  Input::InjectMouseMove({15, 25});
  RunFrames(1);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_EQ(Input::mousePosition(), Vector3(15, 25, 0));
  Input::InjectMouse({15, 25}, false);
  Input::InjectKey(KeyCode::Escape, false);
  RunFrames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(InputTest, OutOfRangeTouchIsWarnedNotFatal) {
  LogCapture cap;
  // No finger was injected, so index 2 is beyond the list. The call logs a warning and hands back
  // a touch with fingerId 0, which looks the same as a real finger 0; callers have to check
  // touchCount first.
  Touch t = Input::GetTouch(2);
  EXPECT_EQ(t.fingerId, 0);
  EXPECT_TRUE(cap.Contains("GetTouch(2)"));
}

// A finger has to start with Began. Its stray events must also leave the queue, otherwise
// HasPendingEvents would stay true.
TEST_F(InputTest, MovesAndLiftsOfUnknownFingersAreDropped) {
  Input::InjectTouch(7, TouchPhase::Moved, {1, 1});
  Input::InjectTouch(7, TouchPhase::Ended, {1, 1});
  RunFrames(1);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::HasPendingEvents());
}

}  // namespace
}  // namespace wr::test
