#pragma once
// Pointer events on objects. A press is hit-tested against UI widgets first, then against the 2D
// colliders of active objects, topmost first by the drawing order. Each event goes to the first
// object, from the hit object up through its parents, that has a component with that handler, and
// carries the hit object (the innermost one). Click = down and up on the same object; exit = the
// pointer leaves the object it went down on.

#include <vector>

#include "platform/game_object.h"
#include "platform/types.h"

namespace wr {

struct PointerEventData {
  Vector2 position;        // screen px, origin bottom-left
  Vector2 pressPosition;   // where the press began
  Vector2 delta;           // movement since the previous event of this pointer
  int pointerId = -1;      // finger id, or -1 for the left mouse button
  Ref<GameObject> hitObject;    // the innermost object under the pointer
  Ref<GameObject> pressObject;  // the object the press went down on (the hit object of the down)
  bool dragging = false;
};

// Handlers: components derive from Component and from one or more of these.
class IPointerClick {
 public:
  virtual ~IPointerClick() = default;
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};
class IPointerDown {
 public:
  virtual ~IPointerDown() = default;
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};
class IPointerUp {
 public:
  virtual ~IPointerUp() = default;
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};
class IPointerExit {
 public:
  virtual ~IPointerExit() = default;
  virtual void OnPointerExit(const PointerEventData& data) = 0;
};
// Movement while pressed, sent to the receiver of the down (sliders use it).
class IPointerDrag {
 public:
  virtual ~IPointerDrag() = default;
  virtual void OnPointerDrag(const PointerEventData& data) = 0;
};

struct PointerHit {
  Ref<GameObject> object;
  bool ui = false;
};

class PointerEvents {
 public:
  // Everything under a screen point, topmost first: UI widgets, then colliders.
  static std::vector<PointerHit> RaycastAll(Vector2 screen);
  // The topmost hit object, or empty.
  static Ref<GameObject> HitTest(Vector2 screen);

  // The pointer delivery of one frame (the engine runs it in the Pointer phase from Input).
  static void ProcessFrame();
  // Forgets every press (scene loads, tests).
  static void Reset();
  // Events delivered so far (for diagnostics and tests).
  static long DeliveredCount();
};

}  // namespace wr
