/*
 * Keeps a map of the pointers that are down and turns each page event into a mouse or touch call
 * on Input. Handle converts the position, then uses the map to decide whether the event starts,
 * continues or ends a press. SetSizes must have been given the current canvas and frame, as the
 * conversion rests on them.
 */
#include "platform/web/pointer_translator.h"

#include "platform/input.h"

namespace wr {

void PointerTranslator::SetSizes(int canvasH, FrameRect frame) {
  m_CanvasH = canvasH;
  m_Frame = frame;
}

// With a canvas 1000 high and the frame at (50, 100), the point (60, 880) becomes (10, 20).
Vector2 PointerTranslator::ToFrame(float x, float y) const {
  return {x - static_cast<float>(m_Frame.x), static_cast<float>(m_CanvasH) - y - static_cast<float>(m_Frame.y)};
}

bool PointerTranslator::InFrame(Vector2 p) const {
  return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(m_Frame.width) && p.y < static_cast<float>(m_Frame.height);
}

// Takes the lowest id not in use, so ids come back: with 1 and 2 down and 1 lifted, the next
// finger is 1 again.
int PointerTranslator::FreeFingerId() const {
  for (int id = 1;; ++id) {
    bool taken = false;
    for (const auto& [pointer, down] : m_Down) taken = taken || down.finger == id;
    if (!taken) return id;
  }
}

bool PointerTranslator::Handle(PointerKind kind, int pointerId, PointerPhase phase, float x, float y) {
  Vector2 p = ToFrame(x, y);
  auto it = m_Down.find(pointerId);
  if (phase == PointerPhase::Down) {
    if (it != m_Down.end() || !InFrame(p)) return false;
    bool mouseFree = true;
    for (const auto& [id, down] : m_Down) mouseFree = mouseFree && down.finger >= 0;
    // A second mouse button, or a mouse pressed while a finger is the mouse, has nowhere to go.
    if (!mouseFree && kind != PointerKind::Touch) return false;
    Down down{mouseFree ? -1 : FreeFingerId(), p};
    m_Down[pointerId] = down;
    if (down.finger < 0) {
      Input::InjectMouse(p, true);
    } else {
      Input::InjectTouch(down.finger, TouchPhase::Began, p);
    }
    return true;
  }
  if (it == m_Down.end()) {
    // A mouse that moves with no button down still moves the pointer.
    if (phase == PointerPhase::Move && kind == PointerKind::Mouse) {
      Input::InjectMouseMove(p);
      return true;
    }
    return false;
  }
  // Copied because the entry is erased before its finger and last position are used below.
  Down down = it->second;
  if (phase == PointerPhase::Move) {
    // Only a press is tested against the frame, so a drag may go on outside it.
    it->second.last = p;
    if (down.finger < 0) {
      Input::InjectMouseMove(p);
    } else {
      Input::InjectTouch(down.finger, TouchPhase::Moved, p);
    }
    return true;
  }
  m_Down.erase(it);
  // A cancel ends the press where the pointer was last seen, not at the position that came with
  // the event.
  if (down.finger < 0) {
    Input::InjectMouse(phase == PointerPhase::Cancel ? down.last : p, false);
  } else {
    Input::InjectTouch(down.finger, phase == PointerPhase::Cancel ? TouchPhase::Canceled : TouchPhase::Ended,
                       phase == PointerPhase::Cancel ? down.last : p);
  }
  return true;
}

void PointerTranslator::CancelAll() {
  // The map is emptied before Input hears of the releases, so no pointer counts as down by then.
  auto downs = std::move(m_Down);
  m_Down.clear();
  for (const auto& [id, down] : downs) {
    if (down.finger < 0) {
      Input::InjectMouse(down.last, false);
    } else {
      Input::InjectTouch(down.finger, TouchPhase::Canceled, down.last);
    }
  }
}

}  // namespace wr
