// The gesture manager's debug labels reach the draw list while its debug flag is on.

#include <gtest/gtest.h>

#include "input/input_gesture_manager.h"
#include "platform/device.h"
#include "platform/render_model.h"
#include "support/engine_fixture.h"

namespace wr {
namespace {

using GestureOverlayTest = test::EngineFixture;

TEST_F(GestureOverlayTest, LabelsAreDrawnOnlyWhileDebugIsOn) {
  Ref<InputGestureManager> manager = MakeInactive<InputGestureManager>("Gestures");
  manager->gameObject()->SetActive(true);
  RunFrames(1);
  EXPECT_TRUE(DebugOverlay::Items().empty());

  manager->isDebug = true;
  RunFrames(1);
  DrawList list = BuildDrawList();
  ASSERT_GE(list.items.size(), 8u);
  const DrawItem& first = list.items[list.items.size() - 8];
  EXPECT_EQ(first.kind, DrawKind::Text);
  EXPECT_EQ(first.text.rfind("ScreenPosition = ", 0), 0u);
  EXPECT_FLOAT_EQ(first.fontSize, 30);
  // GUI units start at the top: the first label (y 300) is 300 px below the screen's top edge.
  EXPECT_FLOAT_EQ(first.corners[3].y, static_cast<float>(Screen::height()) - 300);

  manager->isDebug = false;
  RunFrames(1);
  EXPECT_TRUE(DebugOverlay::Items().empty());
}

}  // namespace
}  // namespace wr
