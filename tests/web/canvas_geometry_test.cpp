// Where the canvas puts a quad of the draw list: the unit square's corners land on the quad's
// corners (frame px, y up, become frame-local px, y down), flips mirror inside the quad.

#include <gtest/gtest.h>

#include "platform/web/canvas_geometry.h"

namespace wr {
namespace {

// Where the matrix takes a point of the unit square.
Vector2 Apply(const float m[6], float u, float v) { return {m[0] * u + m[2] * v + m[4], m[1] * u + m[3] * v + m[5]}; }

TEST(CanvasGeometry, TheUnitSquareLandsOnTheQuad) {
  const float frameH = 1000;
  // bottom-left, bottom-right, top-right, top-left
  const Vector2 upright[4] = {{10, 100}, {110, 100}, {110, 300}, {10, 300}};
  const Vector2 quarterTurn[4] = {{200, 100}, {200, 200}, {100, 200}, {100, 100}};
  struct Case {
    const char* name;
    const Vector2* quad;
    bool flipX, flipY;
    Vector2 topLeft, topRight, bottomLeft;  // where the picture's corners go, frame-local px
  };
  const std::vector<Case> cases = {
      {"upright", upright, false, false, {10, 700}, {110, 700}, {10, 900}},
      {"flipped across", upright, true, false, {110, 700}, {10, 700}, {110, 900}},
      {"flipped upside down", upright, false, true, {10, 900}, {110, 900}, {10, 700}},
      {"both flips", upright, true, true, {110, 900}, {10, 900}, {110, 700}},
      {"a quarter turn", quarterTurn, false, false, {100, 900}, {100, 800}, {200, 900}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float m[6];
    QuadMatrix(c.quad, frameH, c.flipX, c.flipY, m);
    EXPECT_EQ(Apply(m, 0, 0), c.topLeft);
    EXPECT_EQ(Apply(m, 1, 0), c.topRight);
    EXPECT_EQ(Apply(m, 0, 1), c.bottomLeft);
  }
}

}  // namespace
}  // namespace wr
