// The fade board (a world sprite in the overlay band) covers screen-space canvases too.

#include <gtest/gtest.h>

#include "platform/camera.h"

namespace wr {
namespace {

TEST(OverlayOrderTest, TheOverlayBandDrawsAboveCanvasesAndTheRestOfTheWorldBelow) {
  DrawKey room{0, 0, 40, 0, 1};
  DrawKey canvas{1, 200, 0, 0, 2};
  DrawKey topCanvas{1, 900, 0, 0, 3};
  DrawKey fade{0, 0, kOverlaySortingOrder, 0, 0};
  EXPECT_TRUE(DrawsBefore(room, canvas));
  EXPECT_TRUE(DrawsBefore(canvas, topCanvas));
  EXPECT_TRUE(DrawsBefore(topCanvas, fade));
  EXPECT_FALSE(DrawsBefore(fade, canvas));
  DrawKey justBelow{0, 0, kOverlaySortingOrder - 1, 0, 0};
  EXPECT_TRUE(DrawsBefore(justBelow, canvas));
  // Inside the band, the usual world rules hold (order, then the smaller z in front).
  DrawKey fadeBehind{0, 0, kOverlaySortingOrder, 1, 0};
  EXPECT_TRUE(DrawsBefore(fadeBehind, fade));
}

}  // namespace
}  // namespace wr
