/*
 * Builds the six numbers of a 2D affine matrix that places the unit square, y down, on a quad
 * given by its corners.
 */
#include "platform/web/canvas_geometry.h"

#include <utility>

namespace wr {

void QuadMatrix(const Vector2 corners[4], float frameHeight, bool flipX, bool flipY, float out[6]) {
  // Frame px with y up to frame-local px with y down.
  auto local = [&](const Vector2& p) { return Vector2{p.x, frameHeight - p.y}; };
  Vector2 topLeft = local(corners[3]), topRight = local(corners[2]), bottomLeft = local(corners[0]);
  Vector2 bottomRight = local(corners[1]);
  // Swapping corners mirrors the image within the same quad.
  if (flipX) {
    std::swap(topLeft, topRight);
    std::swap(bottomLeft, bottomRight);
  }
  if (flipY) {
    std::swap(topLeft, bottomLeft);
    std::swap(topRight, bottomRight);
  }
  // Point (u, v) lands at topLeft plus u times the top edge plus v times the left edge, so the
  // quad must be a parallelogram.
  out[0] = topRight.x - topLeft.x;
  out[1] = topRight.y - topLeft.y;
  out[2] = bottomLeft.x - topLeft.x;
  out[3] = bottomLeft.y - topLeft.y;
  out[4] = topLeft.x;
  out[5] = topLeft.y;
}

}  // namespace wr
