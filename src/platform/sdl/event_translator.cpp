/*
 * Turns SDL window, mouse, finger and key events into injected engine input plus a WindowAction
 * for the caller. Pointer positions are first scaled to drawable pixels with the origin at the
 * bottom left, then shifted so that the frame's corner is zero. Both steps use the sizes from
 * SetSizes, so those must be current before pointer events are handled. A press or touch that
 * starts outside the frame is ignored through to its release.
 */
#include "platform/sdl/event_translator.h"

#include "platform/input.h"

namespace wr {

// Scales by the drawable-to-window ratio, then flips y. With an 800x600 window and a 1600x1200
// drawable, (100, 50) becomes (200, 1100). A window side of zero or less gives scale 1, which
// avoids dividing by zero.
Vector2 WindowToScreen(float x, float y, int windowW, int windowH, int drawW, int drawH) {
  float sx = windowW > 0 ? static_cast<float>(drawW) / static_cast<float>(windowW) : 1.0f;
  float sy = windowH > 0 ? static_cast<float>(drawH) / static_cast<float>(windowH) : 1.0f;
  return {x * sx, static_cast<float>(drawH) - y * sy};
}

// SDL finger positions are fractions of the window, so no window size is needed: (0.25, 0.25) on
// 800x600 gives (200, 450).
Vector2 TouchToScreen(float nx, float ny, int drawW, int drawH) {
  return {Mathf::Clamp01(nx) * static_cast<float>(drawW), (1.0f - Mathf::Clamp01(ny)) * static_cast<float>(drawH)};
}

void EventTranslator::SetSizes(int windowW, int windowH, int drawW, int drawH, FrameRect frame) {
  m_WindowW = windowW;
  m_WindowH = windowH;
  m_DrawW = drawW;
  m_DrawH = drawH;
  // An empty frame means the whole drawable. The frame's y counts up from the bottom, as ToFrame
  // subtracts it after the flip.
  m_Frame = frame.width > 0 && frame.height > 0 ? frame : FrameRect{0, 0, drawW, drawH};
}

Vector2 EventTranslator::ToFrame(Vector2 drawable) const {
  return {drawable.x - static_cast<float>(m_Frame.x), drawable.y - static_cast<float>(m_Frame.y)};
}

bool EventTranslator::InFrame(Vector2 drawable) const {
  Vector2 p = ToFrame(drawable);
  return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(m_Frame.width) && p.y < static_cast<float>(m_Frame.height);
}

// Returns the finger's existing id, or the lowest free one if create is set: with 0 and 2 in use,
// a new finger gets 1. The scan restarts after each clash because the map isn't ordered by id.
int EventTranslator::FingerId(SDL_FingerID finger, bool create) {
  if (auto it = m_Fingers.find(finger); it != m_Fingers.end()) return it->second;
  if (!create) return -1;
  int id = 0;
  for (bool taken = true; taken; ) {
    taken = false;
    for (const auto& [f, used] : m_Fingers) {
      if (used == id) {
        taken = true;
        ++id;
        break;
      }
    }
  }
  m_Fingers[finger] = id;
  return id;
}

// Ends each tracked touch at its last injected position. With the maps cleared, later moves and
// lifts of those fingers find no id and are dropped.
void EventTranslator::CancelTouches() {
  for (const auto& [finger, id] : m_Fingers) {
    auto last = m_LastTouch.find(id);
    Input::InjectTouch(id, TouchPhase::Canceled, last != m_LastTouch.end() ? last->second : Vector2{});
  }
  m_Fingers.clear();
  m_LastTouch.clear();
}

namespace {
KeyCode KeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_F12: return KeyCode::F12;
    default: return KeyCode::None;
  }
}

bool IsPointerEvent(Uint32 type) {
  switch (type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return true;
    default:
      return false;
  }
}
}  // namespace

WindowAction EventTranslator::Handle(const SDL_Event& e) {
  // Scripted pointer input shuts out real mouse and finger events before they change any state;
  // keys and window events still pass.
  if (m_PointerScripted && IsPointerEvent(e.type)) return WindowAction::None;
  switch (e.type) {
    case SDL_QUIT:
      return WindowAction::Quit;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED ||
          e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
        return WindowAction::Resized;
      }
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) return WindowAction::Quit;
      return WindowAction::None;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches arrive as touches; SDL's mouse copies of them would press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return WindowAction::None;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      Vector2 p = WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y), m_WindowW, m_WindowH,
                                 m_DrawW, m_DrawH);
      // The press decides for the whole click: a release outside the frame still goes through if
      // the press was inside, so no button stays held.
      if (down) m_MouseDropped = !InFrame(p);
      if (m_MouseDropped) {
        if (!down) m_MouseDropped = false;
        return WindowAction::None;
      }
      Input::InjectMouse(ToFrame(p), down);
      return WindowAction::None;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return WindowAction::None;
      // Moves aren't limited to the frame, so coordinates can be negative or exceed its size.
      Input::InjectMouseMove(ToFrame(WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y),
                                                    m_WindowW, m_WindowH, m_DrawW, m_DrawH)));
      return WindowAction::None;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      Vector2 drawable = TouchToScreen(e.tfinger.x, e.tfinger.y, m_DrawW, m_DrawH);
      // A finger that goes down on a bar gets no id, so its moves and lift are dropped too.
      int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN && InFrame(drawable));
      if (id < 0) return WindowAction::None;  // a finger that went down before the window saw it, or on a bar
      Vector2 p = ToFrame(drawable);
      TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                         : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                  : TouchPhase::Moved;
      Input::InjectTouch(id, phase, p);
      m_LastTouch[id] = p;
      if (e.type == SDL_FINGERUP) {
        // Frees the id for the next finger, only after Ended has been injected with it.
        m_Fingers.erase(e.tfinger.fingerId);
        m_LastTouch.erase(id);
      }
      return WindowAction::None;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key counts as one press.
      if (e.key.repeat) return WindowAction::None;
      KeyCode key = KeyOf(e.key.keysym.sym);
      if (key == KeyCode::None) return WindowAction::None;
      bool down = e.type == SDL_KEYDOWN;
      Input::InjectKey(key, down);
      // F12 is injected like other keys, but only its press asks for a screenshot.
      return key == KeyCode::F12 && down ? WindowAction::Screenshot : WindowAction::None;
    }
    default:
      return WindowAction::None;
  }
}

}  // namespace wr
