/*
 * Turns each frame's touches and left mouse button into down, drag, exit, up and click calls on
 * components. ProcessFrame hands them to Press, Move and Release, which keep one PointerState per
 * pointer between frames. Each of these hit-tests the position through CollectCandidates, climbs
 * the parents for a handler and calls it through Send. The down, exit and drag receivers are
 * chosen at the press and kept, while the click target is looked up again at the release and must
 * match. Movement and release without a recorded press are ignored.
 */
#include "platform/pointer.h"

#include <algorithm>
#include <map>

#include "platform/camera.h"
#include "platform/collider2d.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/scene_walk.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace wr {

namespace {

// One object under the tested point. CollectCandidates sorts these with DrawsBefore's arguments
// swapped, so front() is the object drawn last.
struct Candidate {
  DrawKey key;
  Ref<GameObject> object;
  bool ui;
};

// Components of an object that take an event of handler type H (active and enabled ones).
template <typename H>
std::vector<Ref<Component>> HandlersOn(const GameObject& obj) {
  // Collected in full before Send calls anything, so a handler that adds or removes components
  // does not disturb the loop.
  std::vector<Ref<Component>> out;
  for (const auto& c : obj.Components()) {
    if (c->IsDead() || !c->IsActiveAndEnabled()) continue;
    if (GameObject::CastComponent<H>(c.get())) out.push_back(Ref<Component>(c));
  }
  return out;
}

// The first object from obj up through its parents with a handler of type H.
template <typename H>
Ref<GameObject> HandlerObject(const Ref<GameObject>& obj) {
  // The depth cap ends the climb after 256 objects, even if the parent chain were a loop.
  int depth = 0;
  for (GameObject* g = obj.Get(); g && depth < 256; g = g->TransformRef().ParentObject(), ++depth) {
    if (!HandlersOn<H>(*g).empty()) return Ref<GameObject>(g);
  }
  return {};
}

long g_Delivered = 0;

// Does nothing for an empty target. g_Delivered counts handler calls rather than events: an object
// with two IPointerDown components adds 2 for one press.
template <typename H>
void Send(const Ref<GameObject>& target, const PointerEventData& data, void (H::*fn)(const PointerEventData&),
          const char* step) {
  GameObject* g = target.Get();
  if (!g) return;
  for (const Ref<Component>& ref : HandlersOn<H>(*g)) {
    Component* c = ref.Get();
    if (!c) continue;
    // The handler interfaces do not derive from Component, so getting from one to the other takes
    // a dynamic_cast.
    H* h = dynamic_cast<H*>(c);
    if (!h) continue;
    ++g_Delivered;
    World::SafeStep(*c, step, [&] { (h->*fn)(data); });
  }
}

struct PointerState {
  bool pressed = false;
  Vector2 position;
  Vector2 pressPosition;
  Ref<GameObject> pressHit;      // the innermost object hit by the press
  Ref<GameObject> pressReceiver; // received the down (or would receive the click)
  Ref<GameObject> exitReceiver;
  Ref<GameObject> dragReceiver;
  // Set on the first departure from pressHit, even without an exit receiver, so a press yields at
  // most one exit.
  bool exited = false;
  // Set by any change of position, with no threshold. It is reported as dragging but does not
  // prevent the click.
  bool moved = false;
};

// Keyed by finger id, or -1 for the mouse. An entry lasts from Press until the release, the cancel
// or a clear.
std::map<int, PointerState>& Pointers() {
  static std::map<int, PointerState> pointers;
  return pointers;
}
const Engine* g_Engine = nullptr;
long g_LastFrame = -1;

// True when target is hit itself or one of its ancestors, so moving onto a child does not count as
// leaving.
bool IsOver(const Ref<GameObject>& hit, const Ref<GameObject>& target) {
  GameObject* t = target.Get();
  if (!t) return false;
  int depth = 0;
  for (GameObject* g = hit.Get(); g && depth < 256; g = g->TransformRef().ParentObject(), ++depth) {
    if (g == t) return true;
  }
  return false;
}

PointerEventData MakeData(int id, const PointerState& s, const Ref<GameObject>& hit, Vector2 delta) {
  PointerEventData d;
  d.position = s.position;
  d.pressPosition = s.pressPosition;
  d.delta = delta;
  d.pointerId = id;
  d.hitObject = hit;
  d.pressObject = s.pressHit;
  d.dragging = s.moved;
  return d;
}

void Press(int id, Vector2 pos) {
  PointerState& s = Pointers()[id];
  s = PointerState{};
  s.pressed = true;
  s.position = s.pressPosition = pos;
  Ref<GameObject> hit = PointerEvents::HitTest(pos);
  s.pressHit = hit;
  // A press on nothing keeps its entry with no receivers, so dragging it onto an object and
  // letting go there clicks nothing.
  if (!hit) return;
  PointerEventData data = MakeData(id, s, hit, {0, 0});
  Ref<GameObject> down = HandlerObject<IPointerDown>(hit);
  // With no down handler up the chain, the click handler's object stands in, so that Release has
  // something to compare its click target with.
  s.pressReceiver = down ? down : HandlerObject<IPointerClick>(hit);
  s.exitReceiver = HandlerObject<IPointerExit>(hit);
  s.dragReceiver = HandlerObject<IPointerDrag>(hit);
  if (down) Send<IPointerDown>(down, data, &IPointerDown::OnPointerDown, "OnPointerDown");
}

void Move(int id, Vector2 pos) {
  auto it = Pointers().find(id);
  if (it == Pointers().end() || !it->second.pressed) return;
  PointerState& s = it->second;
  // The mouse branch calls this every frame while the button is held; a still pointer costs no hit
  // test and sends no drag.
  if (pos == s.position) return;
  Vector2 delta = pos - s.position;
  s.position = pos;
  s.moved = true;
  Ref<GameObject> hit = PointerEvents::HitTest(pos);
  if (s.dragReceiver) {
    Send<IPointerDrag>(s.dragReceiver, MakeData(id, s, hit, delta), &IPointerDrag::OnPointerDrag, "OnPointerDrag");
  }
  // Measured against the innermost object pressed, not against exitReceiver, which may be a parent
  // of it.
  if (!s.exited && s.pressHit && !IsOver(hit, s.pressHit)) {
    s.exited = true;
    if (s.exitReceiver) {
      Send<IPointerExit>(s.exitReceiver, MakeData(id, s, hit, delta), &IPointerExit::OnPointerExit, "OnPointerExit");
    }
  }
}

void Release(int id, Vector2 pos, bool fingerLifted) {
  auto it = Pointers().find(id);
  if (it == Pointers().end() || !it->second.pressed) return;
  // Delivers the last stretch of movement first, so the drag handler sees the final position and
  // an exit comes before the up.
  Move(id, pos);
  // Copied and erased before the up and click go out, so their handlers can clear the map while
  // the rest of this release still has its state.
  PointerState s = it->second;
  Pointers().erase(it);
  Ref<GameObject> hit = PointerEvents::HitTest(pos);
  PointerEventData data = MakeData(id, s, hit, {0, 0});
  // The up goes where the down went; an object with only an up handler still gets it.
  Ref<GameObject> upTarget = s.pressReceiver;
  // The search starts from the object pressed, not the one under the release, so letting go
  // elsewhere still ends the press where it began.
  if (!upTarget || HandlersOn<IPointerUp>(*upTarget.Get()).empty()) upTarget = HandlerObject<IPointerUp>(s.pressHit);
  if (upTarget) Send<IPointerUp>(upTarget, data, &IPointerUp::OnPointerUp, "OnPointerUp");
  Ref<GameObject> clickTarget = HandlerObject<IPointerClick>(hit);
  // If a child took the down and only its parent handles clicks, pressReceiver is the child and
  // clickTarget the parent, so no click is sent.
  if (clickTarget && s.pressReceiver && clickTarget == s.pressReceiver) {
    Send<IPointerClick>(clickTarget, data, &IPointerClick::OnPointerClick, "OnPointerClick");
  }
  // A lifted finger leaves whatever it was on.
  if (fingerLifted && !s.exited && s.exitReceiver) {
    Send<IPointerExit>(s.exitReceiver, data, &IPointerExit::OnPointerExit, "OnPointerExit");
  }
}

// Appends at most one graphic and one collider entry per object, so an object under a canvas that
// has both can appear twice.
void CollectCandidates(Vector2 screen, std::vector<Candidate>& out) {
  // The bars around the frame show nothing, so nothing is hit there.
  if (!Screen::InFrame(screen.x, screen.y)) return;
  Ref<Camera> cam = Camera::main();
  Vector2 world;
  if (cam) world = cam->ScreenToWorldPoint({screen.x, screen.y, 0}).XY();
  // The components are walked in place (no list of them per object): a drag hit-tests every frame.
  for (const WalkEntry& e : WalkVisibleHierarchy()) {
    GameObject& obj = *e.object;
    if (e.canvas) {
      for (const auto& c : obj.Components()) {
        if (c->IsDead()) continue;
        const auto* graphic = GameObject::CastComponent<Graphic>(c.get());
        if (!graphic || !graphic->enabled() || !graphic->raycastTarget) continue;
        if (!graphic->ContainsScreenPoint(screen)) continue;
        DrawKey key{1, e.canvas->sortingOrder, 0, 0, e.sequence};
        out.push_back({key, Ref<GameObject>(&obj), true});
        break;
      }
    }
    // Without a main camera there is no world point to test colliders with, but UI is still hit.
    if (!cam) continue;
    for (const auto& c : obj.Components()) {
      if (c->IsDead()) continue;
      const auto* collider = GameObject::CastComponent<Collider2D>(c.get());
      if (!collider || !collider->enabled() || !collider->OverlapPoint(world)) continue;
      DrawKey key{0, 0, e.inheritedSortingOrder, obj.TransformRef().position().z, e.sequence};
      out.push_back({key, Ref<GameObject>(&obj), false});
      break;
    }
  }
  // Topmost first.
  std::stable_sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) { return DrawsBefore(b.key, a.key); });
}

}  // namespace

std::vector<PointerHit> PointerEvents::RaycastAll(Vector2 screen) {
  std::vector<Candidate> candidates;
  CollectCandidates(screen, candidates);
  std::vector<PointerHit> out;
  for (auto& c : candidates) out.push_back({c.object, c.ui});
  return out;
}

// The result need not have a handler: a raycastTarget graphic on top takes the press from whatever
// lies beneath, since HandlerObject only climbs its own parents.
Ref<GameObject> PointerEvents::HitTest(Vector2 screen) {
  std::vector<Candidate> candidates;
  CollectCandidates(screen, candidates);
  return candidates.empty() ? Ref<GameObject>() : candidates.front().object;
}

void PointerEvents::ProcessFrame() {
  // Another engine, or a frame count that did not advance (say from 500 back to 1), means a new
  // run, whose presses must not inherit old receivers. A second call within one frame clears them
  // too.
  if (g_Engine != Engine::Current() || Time::frameCount() <= g_LastFrame) {
    Pointers().clear();
    g_Engine = Engine::Current();
  }
  g_LastFrame = Time::frameCount();

  for (const Touch& t : Input::touches()) {
    switch (t.phase) {
      case TouchPhase::Began: Press(t.fingerId, t.position); break;
      case TouchPhase::Moved: Move(t.fingerId, t.position); break;
      case TouchPhase::Stationary: break;
      case TouchPhase::Ended: Release(t.fingerId, t.position, true); break;
      case TouchPhase::Canceled: {
        // A cancelled touch gets its up and exit but no click.
        auto it = Pointers().find(t.fingerId);
        if (it != Pointers().end()) {
          // No click follows a cancel, so pressReceiver is reused here to hold the up target.
          it->second.pressReceiver = HandlerObject<IPointerUp>(it->second.pressHit);
          PointerState s = it->second;
          Pointers().erase(it);
          // The hit object is left empty, and the position is the last one recorded, not the
          // cancelled touch's own.
          PointerEventData data = MakeData(t.fingerId, s, {}, {0, 0});
          if (s.pressReceiver) Send<IPointerUp>(s.pressReceiver, data, &IPointerUp::OnPointerUp, "OnPointerUp");
          if (!s.exited && s.exitReceiver)
            Send<IPointerExit>(s.exitReceiver, data, &IPointerExit::OnPointerExit, "OnPointerExit");
        }
        break;
      }
    }
  }
  constexpr int kMouse = -1;
  Vector2 mouse = Input::mousePosition().XY();
  if (Input::GetMouseButtonDown(0)) {
    Press(kMouse, mouse);
  } else if (Input::GetMouseButtonUp(0)) {
    Release(kMouse, mouse, false);
  } else if (Input::GetMouseButton(0)) {
    Move(kMouse, mouse);
  }
}

// Drops presses without sending an up or exit. A button still held then does nothing until it is
// pressed again.
void PointerEvents::Reset() { Pointers().clear(); }

long PointerEvents::DeliveredCount() { return g_Delivered; }

WR_ENGINE_SYSTEM(FramePhase::Pointer, "pointer events", [] { PointerEvents::ProcessFrame(); });

}  // namespace wr
