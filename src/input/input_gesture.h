#pragma once
// The gesture consumer interface and the per-pointer gesture record handed to consumers.

#include <cstdint>

#include "platform/types.h"

namespace wr {

// One record per tracked pointer, made once by the gesture manager and reused every frame.
class GestureInfo {
 public:
  Vector3 ScreenPosition;  // screen pixels, z = 0
  Vector3 DeltaPosition;   // movement since the previous frame, z = 0
  bool IsDown = false;     // went down this frame
  bool IsUp = false;       // released this frame
  bool IsDrag = false;     // held this frame (moved or stationary)
  double DeltaTime = 0;    // seconds covered by the retained trace
  Vector3 DragDistance;    // newest minus oldest retained trace position
  int32_t No = 0;          // 0 for the first pointer, 1 for the second
};

// A consumer of gestures. Consumers must be engine-owned objects (components): the manager keeps
// them by weak handle and skips any that has been destroyed.
class InputGesture {
 public:
  virtual ~InputGesture() = default;
  // Sort key: a lower value is asked first.
  virtual int32_t Order() const = 0;
  // Asked on a touch-down; the first consumer answering true owns the touch until its release.
  virtual bool IsGestureProcess(GestureInfo& info) = 0;
  virtual void OnGestureDown(GestureInfo& info) = 0;
  virtual void OnGestureUp(GestureInfo& info) = 0;
  virtual void OnGestureDrag(GestureInfo& info) = 0;
  // The release ended a straight stroke.
  virtual void OnGestureFlick(GestureInfo& info) = 0;
};

}  // namespace wr
