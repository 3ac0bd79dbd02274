#pragma once
// The page's pointer events into the engine's input model. The first pointer down (a finger, the
// pen or the mouse's left button) is the engine's mouse, as a phone's browser makes the first
// finger the mouse: the game reads its gestures from the mouse wherever it is not on Android.
// Further fingers down at the same time are touches (ids from 1). Positions come in canvas px
// (origin top-left) and go to the engine in frame px (origin bottom-left). A press on the bars
// around the frame is dropped with its moves and release; a second press of a pointer already
// down, or a release or move of one that is not, is dropped too, so one touch never presses twice.
// No browser code here: the page calls in with plain numbers.

#include <map>

#include "platform/device.h"
#include "platform/types.h"

namespace wr {

enum class PointerKind { Mouse = 0, Touch = 1, Pen = 2 };
enum class PointerPhase { Down = 0, Move = 1, Up = 2, Cancel = 3 };

class PointerTranslator {
 public:
  // canvasH: the canvas's height in px; frame: where the game's frame sits in it (origin bottom-left).
  void SetSizes(int canvasH, FrameRect frame);
  // One pointer event; false when it was dropped.
  bool Handle(PointerKind kind, int pointerId, PointerPhase phase, float x, float y);
  // Every touch still down is cancelled (the page hidden, focus lost).
  void CancelAll();

 private:
  Vector2 ToFrame(float x, float y) const;
  bool InFrame(Vector2 p) const;
  int FreeFingerId() const;

  int m_CanvasH = 1;
  FrameRect m_Frame{0, 0, 1, 1};
  struct Down {
    int finger = -1;  // -1: the engine's mouse
    Vector2 last;
  };
  std::map<int, Down> m_Down;  // by the page's pointer id
};

}  // namespace wr
