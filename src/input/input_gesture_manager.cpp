/*
 * Each frame, Update turns raw touch or mouse input into two pointer records, then takes each
 * record through down, drag and up. A down is offered to the registered consumers in list order,
 * and the one that accepts is kept by weak handle as owner for the drags and the release. Drags
 * feed a short trace of positions and frame times, and the release reads that trace to tell a
 * flick from a plain up. The two pointers share the consumer list but have separate ids, traces
 * and owners. A debug overlay prints the state of pointer 0.
 */
#include "input/input_gesture_manager.h"
#include "solver/solve_rule.h"

#include "platform/engine.h"
#include "platform/render_model.h"

#include <cstdio>
#include <sstream>

#include "platform/device.h"
#include "platform/log.h"
#include "platform/reflection.h"
#include "platform/time.h"
#include "platform/world.h"

namespace wr {

namespace {

// A vector too short to have a direction becomes zero instead of being divided by a tiny length.
// In DoUp this makes the dot product 0, so a touch that did not move is no flick. (3, 4, 0)
// becomes (0.6, 0.8, 0).
Vector3 Normalized(Vector3 v) {
  float length = v.Magnitude();
  if (length <= 0.00001f) return Vector3::Zero();
  return v / length;
}

// For two unit vectors this is the cosine of the angle between them, which is how DoUp compares
// directions.
float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

std::string VectorText(Vector3 v) {
  char buffer[96];
  // snprintf cuts the text at the buffer size and still ends it with a zero, so huge coordinates
  // shorten the label rather than overrun the buffer.
  std::snprintf(buffer, sizeof buffer, "(%.1f, %.1f, %.1f)", v.x, v.y, v.z);
  return buffer;
}

}  // namespace

// Gives null for a consumer that is gone or marked dead, so callers need one test for both. The
// returned pointer does not keep the consumer alive; DoDown and DoUp hold a shared pointer of
// their own while they call it.
InputGesture* InputGestureManager::Lock(const std::weak_ptr<InputGesture>& gesture) {
  std::shared_ptr<InputGesture> locked = gesture.lock();
  if (!locked) return nullptr;
  // A destroyed consumer is released by the engine but may still be held elsewhere.
  if (auto* object = dynamic_cast<Object*>(locked.get()); object && object->IsDead()) return nullptr;
  return locked.get();
}

void InputGestureManager::RegisterGesture(InputGesture& gesture) {
  auto* object = dynamic_cast<Object*>(&gesture);
  std::shared_ptr<InputGesture> shared;
  if (object) {
    try {
      // The list needs weak handles, and those can only come from an object that is already owned
      // by a shared pointer. For one that is not, shared_from_this throws, and the catch turns
      // that into the refusal below.
      shared = std::dynamic_pointer_cast<InputGesture>(object->shared_from_this());
    } catch (const std::bad_weak_ptr&) {
      shared.reset();
    }
  }
  if (!shared) {
    Log::Warning("InputGestureManager on " + Name() + ": a consumer that is not an engine object was not registered");
    return;
  }
  // Stops at the first live consumer with a greater Order, so equals keep their order of
  // registration: adding a 5 to 1, 5, 9 puts it between 5 and 9. Dead entries are stepped over
  // because their Order can't be asked.
  auto it = _gestures.begin();
  for (; it != _gestures.end(); ++it) {
    InputGesture* registered = Lock(*it);
    if (registered && registered->Order() > gesture.Order()) break;
  }
  _gestures.insert(it, shared);
}

bool InputGestureManager::UnregisterGesture(InputGesture& gesture) {
  for (auto it = _gestures.begin(); it != _gestures.end(); ++it) {
    // Compares through the plain lock rather than Lock, so a consumer already marked dead can
    // still be found and removed.
    if (it->lock().get() == &gesture) {
      _gestures.erase(it);
      return true;
    }
  }
  return false;
}

const std::deque<Vector3>& InputGestureManager::TracePositions(int touchNo) const {
  return touchNo == 0 ? _trace_position_queue : _trace_position_queue2;
}

const std::deque<float>& InputGestureManager::TraceTimes(int touchNo) const {
  return touchNo == 0 ? _trace_time_queue : _trace_time_queue2;
}

// Also false when the owner was destroyed in the middle of its touch, since Lock filters it out.
bool InputGestureManager::HasProcessingGesture(int no) const {
  return Lock(no == 0 ? ProcessingGesture : ProcessingGesture2) != nullptr;
}

void InputGestureManager::Awake() {
  Ref<InputGestureManager> current = Instance();
  if (current && current.Get() != this) {
    // A second manager: its object goes too, from the next frame on.
    Destroy(gameObject());
    DestroyComponent(RefTo(static_cast<Component*>(this)));
  } else if (!instance) {
    instance = RefTo(this);
  }
  // The record number selects the touch id, trace and owner in the methods below, so it has to be
  // set before the first Update.
  _gesture_info.No = 0;
  _gesture_info2.No = 1;
  TouchId2 = -1;
}

void InputGestureManager::Update() {
  // The input readers only ever set these flags, so last frame's values must be cleared first or a
  // down would be dispatched again.
  for (GestureInfo* info : {&_gesture_info, &_gesture_info2}) {
    info->IsDown = false;
    info->IsUp = false;
    info->IsDrag = false;
  }

  // The order matters when several flags are set in one frame: the down must choose an owner
  // before a drag can reach it, and the up comes last because it forgets the owner.
  auto dispatch = [this](GestureInfo& info) {
    if (info.IsDown) DoDown(info);
    if (info.IsDrag) DoDrag(info);
    if (info.IsUp) DoUp(info);
  };

  if (m_isUseRemote || Device::Platform() == RuntimePlatform::Android) {
    // Both records are filled before either is dispatched, so a consumer called for pointer 0
    // already sees this frame's input for pointer 1.
    bool has0 = InputForTouch(_gesture_info);
    bool has1 = InputForTouch(_gesture_info2);
    if (has0) dispatch(_gesture_info);
    if (has1) dispatch(_gesture_info2);
  } else {
    // The mouse drives pointer 0 and is dispatched even when idle, which does nothing because no
    // flag is set. Pointer 1 still comes from touches here.
    InputForMouse(_gesture_info);
    bool has1 = InputForTouch(_gesture_info2);
    dispatch(_gesture_info);
    if (has1) dispatch(_gesture_info2);
  }
}

const Touch* InputGestureManager::GetTouch() {
  const std::vector<Touch>& touches = Input::touches();
  for (const Touch& touch : touches) {
    // A finger already followed is matched by id, not by its place in the list, which may shift
    // when another finger lifts.
    if (touch.fingerId == TouchId) {
      m_Touch = touch;
      return &m_Touch;
    }
  }
  // A new finger is adopted only in its Began phase, so one that was already down is not picked up
  // halfway through a stroke.
  if (!touches.empty() && touches.front().phase == TouchPhase::Began) {
    m_Touch = touches.front();
    TouchId = m_Touch.fingerId;
    return &m_Touch;
  }
  return nullptr;
}

const Touch* InputGestureManager::GetTouch2() {
  const std::vector<Touch>& touches = Input::touches();
  for (const Touch& touch : touches) {
    if (touch.fingerId == TouchId2) {
      m_Touch2 = touch;
      return &m_Touch2;
    }
  }
  // The second pointer looks at index 1, so it needs two touches at once to start. Once adopted,
  // it is followed by id even if the first finger lifts.
  if (touches.size() >= 2 && touches.at(1).phase == TouchPhase::Began) {
    m_Touch2 = touches.at(1);
    TouchId2 = m_Touch2.fingerId;
    return &m_Touch2;
  }
  return nullptr;
}

bool InputGestureManager::InputForTouch(GestureInfo& info) {
  const Touch* touch = info.No == 0 ? GetTouch() : GetTouch2();
  // With no touch the record keeps its last position, and the false result tells Update to skip
  // the dispatch.
  if (!touch) return false;
  info.ScreenPosition = Vector3(touch->position.x, touch->position.y, 0);
  info.DeltaPosition = Vector3(touch->deltaPosition.x, touch->deltaPosition.y, 0);
  switch (touch->phase) {
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      info.IsDrag = true;
      break;
    case TouchPhase::Ended:
    // A canceled touch ends like a normal release, so its owner still gets OnGestureUp. Clearing
    // the id lets the next finger be adopted.
    case TouchPhase::Canceled:
      info.IsUp = true;
      (info.No == 0 ? TouchId : TouchId2) = -1;
      break;
    case TouchPhase::Began:
      info.IsDown = true;
      break;
  }
  return true;
}

bool InputGestureManager::InputForMouse(GestureInfo& info) {
  Vector3 mouse = Input::mousePosition();
  mouse.z = 0;
  // ScreenPosition doubles as the previous mouse position for the differences below. Setting it on
  // the press keeps the jump from the last stroke out of the first movement.
  if (Input::GetMouseButtonDown(0)) {
    info.IsDown = true;
    info.DeltaPosition = Vector3::Zero();
    info.ScreenPosition = mouse;
  }
  if (Input::GetMouseButtonUp(0)) {
    info.IsUp = true;
    info.DeltaPosition = mouse - info.ScreenPosition;
    info.ScreenPosition = mouse;
  }
  if (Input::GetMouseButton(0)) {
    info.IsDrag = true;
    info.DeltaPosition = mouse - info.ScreenPosition;
    info.ScreenPosition = mouse;
  }
  return true;
}

void InputGestureManager::DoDown(GestureInfo& info) {
  // A copy: a consumer may register or unregister from inside its answer.
  GestureList candidates = _gestures;
  std::shared_ptr<InputGesture> owner;
  for (const auto& weak : candidates) {
    InputGesture* gesture = Lock(weak);
    if (gesture && gesture->IsGestureProcess(info)) {
      owner = weak.lock();
      break;
    }
  }
  // If nobody accepts, no owner is stored and the trace is left untouched.
  if (!owner) return;
  ProcessingOf(info.No) = owner;
  if (info.No == 0) {
    ClearTracePosition();
  } else {
    ClearTracePosition2();
  }
  // The totals restart with the trace, so OnGestureDown does not see the figures of the previous
  // stroke.
  info.DeltaTime = 0;
  info.DragDistance = Vector3::Zero();
  owner->OnGestureDown(info);
}

void InputGestureManager::DoDrag(GestureInfo& info) {
  InputGesture* owner = Lock(ProcessingOf(info.No));
  if (!owner) return;
  // The sample goes in first so that the time and distance handed to the consumer include this
  // frame.
  AddTracePosition(info.No, info.ScreenPosition);
  info.DeltaTime = static_cast<double>(GetTraceDeltaTime(info.No));
  info.DragDistance = GetTraceVector(info.No, 0, 0);
  owner->OnGestureDrag(info);
}

void InputGestureManager::DoUp(GestureInfo& info) {
  std::weak_ptr<InputGesture> owner = ProcessingOf(info.No);
  DoUp(info, owner, TracePositions(info.No));
  ProcessingOf(info.No).reset();
}

void InputGestureManager::DoUp1(GestureInfo& info) {
  DoUp(info, ProcessingGesture, _trace_position_queue);
  ProcessingGesture.reset();
}

void InputGestureManager::DoUp2(GestureInfo& info) {
  DoUp(info, ProcessingGesture2, _trace_position_queue2);
  ProcessingGesture2.reset();
}

void InputGestureManager::DoUp(GestureInfo& info, const std::weak_ptr<InputGesture>& inputGesture,
                               const std::deque<Vector3>& positionQueue) {
  std::shared_ptr<InputGesture> owner = inputGesture.lock();
  if (!owner || !Lock(owner)) return;
  // The release position is not added to the trace, so both totals end at the last drag sample.
  info.DeltaTime = static_cast<double>(GetTraceDeltaTime(info.No));
  info.DragDistance = GetTraceVector(info.No, 0, 0);
  owner->OnGestureUp(info);

  // No speed or length threshold: the last stretch of the stroke only has to point the way of
  // the whole stroke (within about 25.8 degrees).
  Vector3 whole = Normalized(GetTraceVector(info.No, 0, 0));
  // With 20 samples this starts at index 15 and spans the last five positions. With five or fewer
  // the start is 0 and both vectors are the same, so a short stroke that moved at all counts as
  // straight.
  Vector3 recent = Normalized(GetTraceVector(info.No, static_cast<int>(positionQueue.size()) - 5, 0));
  if (static_cast<double>(Dot(recent, whole)) > 0.9) owner->OnGestureFlick(info);
}

void InputGestureManager::AddTracePosition(int touchNo, Vector3 position) {
  if (touchNo == 0) {
    AddTracePosition(position, _trace_position_queue, _trace_time_queue);
  } else {
    AddTracePosition(position, _trace_position_queue2, _trace_time_queue2);
  }
}

void InputGestureManager::AddTracePosition(Vector3 position, std::deque<Vector3>& positionQueue,
                                           std::deque<float>& timeQueue) {
  positionQueue.push_back(position);
  timeQueue.push_back(Time::deltaTime());
  // Positions and times are pushed and dropped in pairs, so equal indexes belong to the same
  // frame. The 21st sample pushes out the oldest.
  if (static_cast<int>(positionQueue.size()) > TRACE_QUE_COUNT) {
    positionQueue.pop_front();
    if (!timeQueue.empty()) timeQueue.pop_front();
  }
}

float InputGestureManager::GetTraceDeltaTime(int touchNo) const {
  float sum = 0;
  for (float t : TraceTimes(touchNo)) sum += t;
  return sum;
}

// Subtracts the older of two samples from the newer, with offsets counted from the oldest and from
// the newest end. A start outside the trace is clamped to its nearest end, while an end offset
// that falls outside selects the newest sample. With 20 samples, (15, 0) gives position 19 minus
// position 15, and an empty trace gives zero.
Vector3 InputGestureManager::GetTraceVector(int touchNo, int start_index_ofs, int end_index_ofs) const {
  const std::deque<Vector3>& positions = TracePositions(touchNo);
  int n = static_cast<int>(positions.size());
  if (n == 0) return Vector3::Zero();
  int s = start_index_ofs < 0 ? 0 : start_index_ofs;
  if (s >= n) s = n - 1;
  int e = n - 1 - end_index_ofs;
  if (e < 0 || e >= n) e = n - 1;
  int lo = std::min(s, e);
  int hi = std::max(s, e);
  return positions.at(hi) - positions.at(lo);
}

void InputGestureManager::ClearTracePosition() {
  _trace_position_queue.clear();
  _trace_time_queue.clear();
}

void InputGestureManager::ClearTracePosition2() {
  _trace_position_queue2.clear();
  _trace_time_queue2.clear();
}

// The overlay draws the labels of the registered manager while its debug flag is on.
WR_ENGINE_SYSTEM(FramePhase::EndOfFrame, "gesture debug overlay", [] {
  World* world = World::CurrentOrNull();
  if (!world) return;
  auto manager = world->FindObjectOfType<InputGestureManager>();
  if (!manager || !manager->isDebug) return;
  // OnGUI runs once, before the first label is drawn, so the font size read in the loop is the one
  // it has just set.
  for (const GestureDebugLabel& label : manager->OnGUI()) {
    DebugOverlay::Label(label.text, label.rect, static_cast<float>(manager->style.fontSize));
  }
});

std::vector<GestureDebugLabel> InputGestureManager::OnGUI() {
  std::vector<GestureDebugLabel> labels;
  if (!isDebug) return labels;
  style = GUIStyle{};
  style.fontSize = 30;
  const GestureInfo& info = _gesture_info;
  auto flag = [](bool b) { return std::string(b ? "True" : "False"); };
  std::ostringstream deltaTime;
  deltaTime << info.DeltaTime;
  const std::string texts[] = {
      "ScreenPosition = " + VectorText(info.ScreenPosition),
      "DeltaPosition = " + VectorText(info.DeltaPosition),
      "IsDown = " + flag(info.IsDown),
      "IsDrag = " + flag(info.IsDrag),
      "IsUp = " + flag(info.IsUp),
      "DeltaTime = " + deltaTime.str(),
      "DragDistance = " + VectorText(info.DragDistance),
      std::string("ProcessingGesture = ") + (HasProcessingGesture(0) ? "live" : "null"),
  };
  // Rows are 40 units apart, so the eight labels run from y 300 to y 580.
  float y = 300;
  for (const std::string& text : texts) {
    labels.push_back({text, Rect{150, y, 300, 20}});
    y += 40;
  }
  return labels;
}

// Stage solver: Raw touches to gestures.
WR_SOLVE_INERT(InputGestureManager);

WR_REGISTER_COMPONENT(InputGestureManager) {
  t.Field("isDebug", &InputGestureManager::isDebug);
  t.Field("m_isUseRemote", &InputGestureManager::m_isUseRemote);
}

}  // namespace wr
