#pragma once
// The raw input model: touches, the left mouse button, keys. Backends and tests inject events
// between frames; the Input phase of each frame turns them into that frame's state. A finger or
// button changes phase at most once per frame: a press and a release that arrive together are
// seen in two frames, so no tap is lost. Screen px, origin bottom-left.

#include <vector>

#include "platform/types.h"

namespace wr {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode { None, Escape, Space, Return, F12 };

class Input {
 public:
  static int touchCount();
  static Touch GetTouch(int index);  // a warning and a default touch when out of range
  static const std::vector<Touch>& touches();

  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition();

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);

  // --- injection (backends, tests, play scripts)
  // A finger goes down (Began), moves (Moved) or lifts (Ended / Canceled) at a screen position.
  static void InjectTouch(int fingerId, TouchPhase phase, Vector2 position);
  // The left mouse button's state and the pointer position (button 0 only).
  static void InjectMouse(Vector2 position, bool buttonDown);
  static void InjectMouseMove(Vector2 position);
  static void InjectKey(KeyCode key, bool down);

  // Rolls the input frame (the engine's Input phase).
  static void BeginFrame();
  // Clears every state and queued event.
  static void Reset();
  // Queued events not yet applied.
  static bool HasPendingEvents();
};

}  // namespace wr
