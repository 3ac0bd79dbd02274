#pragma once
// The orthographic camera and the one drawing order that the renderers and the hit tester share.
// Screen coordinates are pixels with the origin at the bottom-left corner.

#include <cstdint>

#include "platform/component.h"
#include "platform/types.h"

namespace wr {

class Camera : public Component {
 public:
  float orthographicSize = 5;  // half the visible height in world units
  Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
  int depth = 0;  // among several cameras, the higher one draws later

  float aspect() const;  // screen width / height
  // Screen px (z ignored) to world (z = the camera's z + the given z).
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // World to screen px (z = distance in front of the camera).
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // Pixels per world unit at the current screen size.
  float PixelsPerUnit() const;

  // The camera on the active object tagged "MainCamera" (enabled), else empty.
  static Ref<Camera> main();
};

// Where a drawn thing sits in the drawing order. World sprites come first (layer 0) in ascending
// sorting order, the smaller world z later among equal orders, then hierarchy order; screen-space
// canvases follow (layer 1) in their sorting order, their widgets in hierarchy order.
struct DrawKey {
  int layer = 0;        // 0 world, 1 screen-space canvas
  int canvasOrder = 0;  // the canvas's sorting order (layer 1)
  int sortingOrder = 0; // the renderer's sorting order (layer 0)
  float z = 0;          // world z (layer 0)
  uint64_t sequence = 0;  // hierarchy (depth-first) order
};
// World renderers at this sorting order or above (the fade board) draw over every canvas: the
// overlay band covers everything, screen-space widgets included.
constexpr int kOverlaySortingOrder = 1000;
// True when a is drawn before b (b covers a). The hit tester tests in the reverse order.
bool DrawsBefore(const DrawKey& a, const DrawKey& b);

}  // namespace wr
