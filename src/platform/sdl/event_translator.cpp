#include "platform/sdl/event_translator.h"

#include "platform/input.h"

namespace wr {

Vector2 WindowToScreen(float x, float y, int windowW, int windowH, int drawW, int drawH) {
  float sx = windowW > 0 ? static_cast<float>(drawW) / static_cast<float>(windowW) : 1.0f;
  float sy = windowH > 0 ? static_cast<float>(drawH) / static_cast<float>(windowH) : 1.0f;
  return {x * sx, static_cast<float>(drawH) - y * sy};
}

Vector2 TouchToScreen(float nx, float ny, int drawW, int drawH) {
  return {Mathf::Clamp01(nx) * static_cast<float>(drawW), (1.0f - Mathf::Clamp01(ny)) * static_cast<float>(drawH)};
}

void EventTranslator::SetSizes(int windowW, int windowH, int drawW, int drawH) {
  m_WindowW = windowW;
  m_WindowH = windowH;
  m_DrawW = drawW;
  m_DrawH = drawH;
}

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
}  // namespace

WindowAction EventTranslator::Handle(const SDL_Event& e) {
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
      Input::InjectMouse(WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y), m_WindowW,
                                        m_WindowH, m_DrawW, m_DrawH),
                         down);
      return WindowAction::None;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return WindowAction::None;
      Input::InjectMouseMove(WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), m_WindowW,
                                            m_WindowH, m_DrawW, m_DrawH));
      return WindowAction::None;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      Vector2 p = TouchToScreen(e.tfinger.x, e.tfinger.y, m_DrawW, m_DrawH);
      int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) return WindowAction::None;  // a finger that went down before the window saw it
      TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                         : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                  : TouchPhase::Moved;
      Input::InjectTouch(id, phase, p);
      m_LastTouch[id] = p;
      if (e.type == SDL_FINGERUP) {
        m_Fingers.erase(e.tfinger.fingerId);
        m_LastTouch.erase(id);
      }
      return WindowAction::None;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return WindowAction::None;
      KeyCode key = KeyOf(e.key.keysym.sym);
      if (key == KeyCode::None) return WindowAction::None;
      bool down = e.type == SDL_KEYDOWN;
      Input::InjectKey(key, down);
      return key == KeyCode::F12 && down ? WindowAction::Screenshot : WindowAction::None;
    }
    default:
      return WindowAction::None;
  }
}

}  // namespace wr
