/*
 * Collects injected events in a queue and turns them into per-frame touch, mouse and key state.
 * Injecting changes nothing visible; BeginFrame first ages the last frame's state, then applies
 * queued events in order through Apply, which refuses an event that would hide a phase not yet
 * seen. Refused events stay queued for the next frame. Everything shares one static state.
 */
#include "platform/input.h"

#include <deque>
#include <set>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/time.h"

namespace wr {

namespace {
enum class EventType { Touch, MouseButton, MouseMove, Key };
struct RawEvent {
  EventType type = EventType::Touch;
  int finger = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;
  bool down = false;
  KeyCode key = KeyCode::None;
};

struct InputState {
  std::vector<Touch> touches;
  std::deque<RawEvent> queue;
  bool mouseHeld = false, mouseDown = false, mouseUp = false;
  Vector2 mousePos;
  std::set<KeyCode> keysHeld, keysDown, keysUp;
  const Engine* engine = nullptr;
  long lastFrame = -1;
};
InputState& S() {
  static InputState s;
  return s;
}

Touch* FindTouch(int finger) {
  for (Touch& t : S().touches) {
    if (t.fingerId == finger) return &t;
  }
  return nullptr;
}

// Source keys: each finger, the mouse button, each key. A source changes phase once per frame.
int SourceOf(const RawEvent& e) {
  switch (e.type) {
    // The ranges keep sources apart: finger 2 gives 1002, the mouse -1, and keys -100 or lower
    // (Escape, value 1, gives -101). Button and pointer moves share a key so that they stay in
    // order with each other.
    case EventType::Touch: return 1000 + e.finger;
    case EventType::MouseButton:
    case EventType::MouseMove: return -1;
    case EventType::Key: return -100 - static_cast<int>(e.key);
  }
  return 0;
}

// Applies one event; false when it has to wait for the next frame.
bool Apply(const RawEvent& e, std::set<int>& changed) {
  InputState& s = S();
  int source = SourceOf(e);
  switch (e.type) {
    case EventType::Touch: {
      Touch* t = FindTouch(e.finger);
      if (e.phase == TouchPhase::Began) {
        if (t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled) {
          // Already down: a second press of the same finger counts as a move.
          if (changed.count(source) && t->phase != TouchPhase::Moved) return false;
          // Deltas add up within a frame: from x 10, moves to 14 and then 20 leave a delta of 10,
          // not 6.
          t->deltaPosition = t->deltaPosition + (e.position - t->position);
          t->position = e.position;
          t->phase = TouchPhase::Moved;
          changed.insert(source);
          return true;
        }
        if (t) return false;  // lifted this frame: the new press waits
        s.touches.push_back({e.finger, e.position, {0, 0}, TouchPhase::Began});
        changed.insert(source);
        return true;
      }
      if (!t) return true;  // moves and lifts of unknown fingers are dropped
      // A lifted touch stays listed until the next BeginFrame, so later events of that finger wait
      // for it to go.
      if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return false;
      if (e.phase == TouchPhase::Moved || e.phase == TouchPhase::Stationary) {
        // Moving now would overwrite Began before game code saw it.
        if (t->phase == TouchPhase::Began) return false;
        t->deltaPosition = t->deltaPosition + (e.position - t->position);
        t->position = e.position;
        t->phase = TouchPhase::Moved;
        changed.insert(source);
        return true;
      }
      // A finger that began or moved this frame lifts in the next one, so both phases are seen.
      if (changed.count(source)) return false;
      t->deltaPosition = e.position - t->position;
      t->position = e.position;
      t->phase = e.phase;
      changed.insert(source);
      return true;
    }
    case EventType::MouseButton: {
      // Events carry the button's state, not a change of it, so a repeated state only moves the
      // pointer.
      if (e.down == s.mouseHeld) {
        s.mousePos = e.position;
        return true;
      }
      // A second change in one frame waits, and its position waits with it, so the pointer is
      // still at the press while the press is reported.
      if (changed.count(source)) return false;
      s.mousePos = e.position;
      s.mouseHeld = e.down;
      (e.down ? s.mouseDown : s.mouseUp) = true;
      changed.insert(source);
      return true;
    }
    case EventType::MouseMove:
      s.mousePos = e.position;
      return true;
    case EventType::Key: {
      bool held = s.keysHeld.count(e.key) > 0;
      // Key repeats from the system end here: down while already held gives no new keysDown.
      if (e.down == held) return true;
      if (changed.count(source)) return false;
      if (e.down) {
        s.keysHeld.insert(e.key);
        s.keysDown.insert(e.key);
      } else {
        s.keysHeld.erase(e.key);
        s.keysUp.insert(e.key);
      }
      changed.insert(source);
      return true;
    }
  }
  return true;
}
}  // namespace

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
  if (index < 0 || index >= touchCount()) {
    Log::Warning("Input: GetTouch(" + std::to_string(index) + ") with " + std::to_string(touchCount()) + " touches");
    return {};
  }
  return S().touches[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return S().touches; }

// Only button 0 is tracked; other numbers read as not pressed.
bool Input::GetMouseButton(int button) { return button == 0 && S().mouseHeld; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().mouseDown; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().mouseUp; }
Vector3 Input::mousePosition() { return S().mousePos; }

bool Input::GetKey(KeyCode key) { return S().keysHeld.count(key) > 0; }
bool Input::GetKeyDown(KeyCode key) { return S().keysDown.count(key) > 0; }
bool Input::GetKeyUp(KeyCode key) { return S().keysUp.count(key) > 0; }

void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 position) {
  RawEvent e;
  e.type = EventType::Touch;
  e.finger = fingerId;
  e.phase = phase;
  e.position = position;
  S().queue.push_back(e);
}

void Input::InjectMouse(Vector2 position, bool buttonDown) {
  RawEvent e;
  e.type = EventType::MouseButton;
  e.position = position;
  e.down = buttonDown;
  S().queue.push_back(e);
}

void Input::InjectMouseMove(Vector2 position) {
  RawEvent e;
  e.type = EventType::MouseMove;
  e.position = position;
  S().queue.push_back(e);
}

void Input::InjectKey(KeyCode key, bool down) {
  RawEvent e;
  e.type = EventType::Key;
  e.key = key;
  e.down = down;
  S().queue.push_back(e);
}

void Input::BeginFrame() {
  InputState& s = S();
  // A frame count that did not advance also means a new run.
  if (s.engine != Engine::Current() || Time::frameCount() <= s.lastFrame) {
    // A new engine (a new test, a new run) starts with nothing held; what was injected for it stays.
    std::deque<RawEvent> queue = std::move(s.queue);
    s = InputState{};
    s.queue = std::move(queue);
    s.engine = Engine::Current();
  }
  s.lastFrame = Time::frameCount();
  // Touches that ended were visible for one full frame. Removing them before the queue is read
  // lets a waiting press of the same finger start a fresh touch.
  std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : s.touches) {
    // The default for a finger without events this frame; Apply overwrites it when one arrives.
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0, 0};
  }
  s.mouseDown = s.mouseUp = false;
  s.keysDown.clear();
  s.keysUp.clear();

  // changed holds the sources that took a new phase this frame, blocked those with an event put
  // off. Press and release of a key queued together: the press applies, the release is refused and
  // blocks the key, and the next frame applies the release.
  std::set<int> changed, blocked;
  std::deque<RawEvent> later;
  while (!s.queue.empty()) {
    RawEvent e = s.queue.front();
    s.queue.pop_front();
    int source = SourceOf(e);
    // Once a source has to wait, its later events wait too, so their order holds.
    if (blocked.count(source) || !Apply(e, changed)) {
      blocked.insert(source);
      later.push_back(e);
    }
  }
  // The loop emptied the queue, so the put-off events become the whole queue, still in arrival
  // order.
  s.queue = std::move(later);
}

void Input::Reset() {
  InputState& s = S();
  s = InputState{};
}

bool Input::HasPendingEvents() { return !S().queue.empty(); }

WR_ENGINE_SYSTEM(FramePhase::Input, "input", [] { Input::BeginFrame(); });

}  // namespace wr
