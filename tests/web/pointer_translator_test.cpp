// The page's pointer events into the engine's input: the first pointer is the mouse, further
// fingers are touches, the bars around the frame take nothing, and no touch presses twice.

#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/web/pointer_translator.h"
#include "support/engine_fixture.h"

namespace wr {
namespace {

// Feeds page pointer events to a translator and checks what the engine's input reports, on a
// headless engine. Events go in through Send, whose result says whether the translator took them;
// the tests that read mouse or touch state run a frame first. The frame covers x 100 to 640 and y
// 50 to 950 of the canvas, whose y runs down. Input is static state shared between tests, so it is
// reset on both sides of each one.
class PointerTranslatorTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Input::Reset();
    // A 1000 x 1000 canvas with the frame 100 px from its left, 50 px up from its bottom.
    m_Pointers.SetSizes(1000, FrameRect{100, 50, 540, 900});
  }
  void TearDown() override {
    Input::Reset();
    EngineFixture::TearDown();
  }
  bool Send(PointerKind kind, int id, PointerPhase phase, float x, float y) {
    return m_Pointers.Handle(kind, id, phase, x, y);
  }
  PointerTranslator m_Pointers;
};

// The point is 110 - 100 = 10 px from the frame's left and 1000 - 940 - 50 = 10 px above its
// bottom.
TEST_F(PointerTranslatorTest, CanvasPxBecomeFramePxWithYUp) {
  ASSERT_TRUE(Send(PointerKind::Touch, 7, PointerPhase::Down, 110, 940));
  RunFrames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition().XY(), Vector2(10, 10));
  EXPECT_EQ(Input::touchCount(), 0) << "the first finger is the mouse, not a touch as well";
}

TEST_F(PointerTranslatorTest, WhatIsDroppedAndWhatIsTaken) {
  struct Step {
    PointerKind kind;
    int id;
    PointerPhase phase;
    float x, y;
    bool taken;
  };
  const PointerKind T = PointerKind::Touch, M = PointerKind::Mouse;
  const PointerPhase D = PointerPhase::Down, V = PointerPhase::Move, U = PointerPhase::Up;
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // Where the press lands decides the pointer's later events. Pressed at x 50, on the bar, it
  // stays refused even when it moves to x 200 inside the frame; pressed at x 300, it is still
  // taken at x 20.
  const std::vector<Case> cases = {
      {"a press on the left bar, its move and release", {{T, 1, D, 50, 500, false}, {T, 1, V, 200, 500, false},
                                                         {T, 1, U, 200, 500, false}}},
      {"a press below the frame", {{T, 1, D, 300, 980, false}}},
      {"a second down of a pointer already down", {{T, 1, D, 300, 500, true}, {T, 1, D, 300, 500, false}}},
      {"a release of a pointer never down", {{T, 4, U, 300, 500, false}}},
      {"a move off the frame of a pointer that went down on it",
       {{T, 1, D, 300, 500, true}, {T, 1, V, 20, 500, true}, {T, 1, U, 20, 500, true}}},
      {"a mouse pressed while a finger is the mouse", {{T, 1, D, 300, 500, true}, {M, 9, D, 300, 500, false}}},
      {"a second finger while the first is down", {{T, 1, D, 300, 500, true}, {T, 2, D, 320, 500, true}}},
      {"a mouse moving with no button down", {{M, 9, V, 300, 500, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Some cases leave pointers down and the next ones reuse their ids, so a leftover would make a
    // fresh press look like a second one. Cancelling sends releases into the input, which is why
    // the reset comes after it.
    m_Pointers.CancelAll();
    Input::Reset();
    for (const Step& s : c.steps) EXPECT_EQ(Send(s.kind, s.id, s.phase, s.x, s.y), s.taken);
  }
}

// Touch ids are the engine's own: page pointer 12 is reported as finger 1, while pointer 11 holds
// the mouse button.
TEST_F(PointerTranslatorTest, FurtherFingersAreTouchesFromIdOne) {
  ASSERT_TRUE(Send(PointerKind::Touch, 11, PointerPhase::Down, 300, 500));
  ASSERT_TRUE(Send(PointerKind::Touch, 12, PointerPhase::Down, 400, 500));
  RunFrames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButton(0));
  // The first finger lifts; the second stays a touch, and a new finger takes the free mouse.
  ASSERT_TRUE(Send(PointerKind::Touch, 11, PointerPhase::Up, 300, 500));
  RunFrames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  ASSERT_TRUE(Send(PointerKind::Touch, 13, PointerPhase::Down, 350, 500));
  RunFrames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // Still one touch, pointer 12; had the new finger become a touch instead of the mouse, there
  // would be two.
  EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(PointerTranslatorTest, CancellingReleasesWhereThePointerLastWas) {
  ASSERT_TRUE(Send(PointerKind::Touch, 1, PointerPhase::Down, 300, 500));
  ASSERT_TRUE(Send(PointerKind::Touch, 2, PointerPhase::Down, 400, 500));
  RunFrames(1);
  ASSERT_TRUE(Send(PointerKind::Touch, 2, PointerPhase::Move, 420, 480));
  RunFrames(1);
  // No position is passed, so the release uses the last one seen: (420, 480) on the canvas is x
  // 420 - 100 = 320 and y 1000 - 480 - 50 = 470 in the frame.
  m_Pointers.CancelAll();
  RunFrames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // A cancelled touch is still listed in the next frame, with its phase telling that it ended.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(320, 470));
  EXPECT_FALSE(Send(PointerKind::Touch, 2, PointerPhase::Up, 420, 480)) << "a cancelled pointer's late release";
}

}  // namespace
}  // namespace wr
