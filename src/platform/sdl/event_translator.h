#pragma once
// SDL events into the engine's input model: the left mouse button as the primary pointer, touch
// fingers as touches (small ids from 0 in the order they go down), Escape (and the Android back
// button) as the back key, and the window's own events. Screen px have their origin bottom-left.

#include <SDL.h>

#include <map>

#include "platform/device.h"
#include "platform/types.h"

namespace wr {

// Window points (origin top-left) to drawable px (origin bottom-left); high-DPI windows have more
// px than points.
Vector2 WindowToScreen(float x, float y, int windowW, int windowH, int drawW, int drawH);
// A touch position normalised to 0..1 of the window (origin top-left) to drawable px.
Vector2 TouchToScreen(float nx, float ny, int drawW, int drawH);

enum class WindowAction { None, Quit, Resized, Screenshot };

class EventTranslator {
 public:
  // frame: where the game's frame sits in the drawable px (empty: the whole drawable). Positions go
  // to the engine in frame px; a press on the bars around the frame is dropped with its release.
  void SetSizes(int windowW, int windowH, int drawW, int drawH, FrameRect frame = {});
  // Feeds one event to the input model; tells the backend what else it has to do.
  WindowAction Handle(const SDL_Event& event);
  // The touches still down are cancelled (focus loss, shutdown).
  void CancelTouches();
  // While a play script drives the pointer, the window's own mouse and fingers are left out: the
  // desktop's pointer reports where it sits whenever it enters the window (as other windows on the
  // screen open and close), and such a move between a scripted press and its release would send
  // the press elsewhere. Keys and the window's own events still count.
  void SetPointerScripted(bool scripted) { m_PointerScripted = scripted; }

 private:
  int FingerId(SDL_FingerID finger, bool create);
  Vector2 ToFrame(Vector2 drawable) const;
  bool InFrame(Vector2 drawable) const;
  int m_WindowW = 1, m_WindowH = 1, m_DrawW = 1, m_DrawH = 1;
  FrameRect m_Frame;
  bool m_MouseDropped = false;  // the button went down on a bar
  bool m_PointerScripted = false;
  std::map<SDL_FingerID, int> m_Fingers;
  std::map<int, Vector2> m_LastTouch;
};

}  // namespace wr
