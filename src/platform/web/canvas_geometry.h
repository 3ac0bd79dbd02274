#pragma once
// Where the canvas draws a quad of the draw list. No browser code: tested with the engine's tests.

#include "platform/types.h"

namespace wr {

// The matrix (a, b, c, d, e, f as the canvas takes it) that maps the unit square, origin top-left,
// onto a quad given bottom-left, bottom-right, top-right, top-left in frame px with y up; frame-
// local px have y down. A flip mirrors the picture inside its quad.
void QuadMatrix(const Vector2 corners[4], float frameHeight, bool flipX, bool flipY, float out[6]);

}  // namespace wr
