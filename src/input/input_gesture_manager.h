#pragma once
// InputGestureManager: reads up to two touches (or the left mouse button on a desktop) every frame
// and turns each into down, drag, up and flick gestures for the registered consumers. The first
// consumer, in ascending Order, that accepts a down owns that touch until it is released.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "input/input_gesture.h"
#include "platform/input.h"
#include "state/singleton_component.h"

namespace wr {

// Style of the debug overlay's labels.
struct GUIStyle {
  int fontSize = 0;
};

// One label of the debug overlay: text and its screen rectangle (immediate-mode GUI units).
struct GestureDebugLabel {
  std::string text;
  Rect rect;
};

class InputGestureManager : public SingletonComponent<InputGestureManager> {
 public:
  using GestureList = std::vector<std::weak_ptr<InputGesture>>;

  static constexpr int32_t TRACE_QUE_COUNT = 20;

  // Authored.
  bool isDebug = false;
  bool m_isUseRemote = false;  // take the touch path even off a touch platform

  GUIStyle style;

  // Inserts after every consumer whose Order is not greater. No duplicate check. The consumer must
  // be an engine-owned object (a component); anything else is refused with a warning.
  void RegisterGesture(InputGesture& gesture);
  // Removes the first occurrence; false when not registered.
  bool UnregisterGesture(InputGesture& gesture);
  GestureList& Gestures() { return _gestures; }
  void SetGestures(GestureList gestures) { _gestures = std::move(gestures); }

  // The two pointer records and traces (read by tests and the debug overlay).
  const GestureInfo& Info(int no) const { return no == 0 ? _gesture_info : _gesture_info2; }
  const std::deque<Vector3>& TracePositions(int touchNo) const;
  const std::deque<float>& TraceTimes(int touchNo) const;
  int32_t TouchIdOf(int no) const { return no == 0 ? TouchId : TouchId2; }
  bool HasProcessingGesture(int no) const;

  // Trace arithmetic over one pointer's retained samples.
  float GetTraceDeltaTime(int touchNo) const;
  Vector3 GetTraceVector(int touchNo, int start_index_ofs, int end_index_ofs) const;
  void ClearTracePosition();
  void ClearTracePosition2();

  // Release procedure of one pointer, then forgets its owner. Nothing in the game calls them.
  void DoUp1(GestureInfo& info);
  void DoUp2(GestureInfo& info);

  // Immediate-mode debug overlay: while isDebug, sets style (font size 30) and returns the eight
  // labels of pointer 0; empty otherwise.
  std::vector<GestureDebugLabel> OnGUI();

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool InputForTouch(GestureInfo& info);
  bool InputForMouse(GestureInfo& info);
  const Touch* GetTouch();
  const Touch* GetTouch2();

  void DoDown(GestureInfo& info);
  void DoDrag(GestureInfo& info);
  void DoUp(GestureInfo& info);
  void DoUp(GestureInfo& info, const std::weak_ptr<InputGesture>& inputGesture,
            const std::deque<Vector3>& positionQueue);

  void AddTracePosition(int touchNo, Vector3 position);
  static void AddTracePosition(Vector3 position, std::deque<Vector3>& positionQueue, std::deque<float>& timeQueue);

  static InputGesture* Lock(const std::weak_ptr<InputGesture>& gesture);
  std::weak_ptr<InputGesture>& ProcessingOf(int no) { return no == 0 ? ProcessingGesture : ProcessingGesture2; }

  GestureList _gestures;
  GestureInfo _gesture_info;
  GestureInfo _gesture_info2;
  std::deque<Vector3> _trace_position_queue;
  std::deque<Vector3> _trace_position_queue2;
  std::deque<float> _trace_time_queue;
  std::deque<float> _trace_time_queue2;
  std::weak_ptr<InputGesture> ProcessingGesture;
  std::weak_ptr<InputGesture> ProcessingGesture2;
  int32_t TouchId = 0;  // 0, not -1: a finger with id 0 is followed before any release
  int32_t TouchId2 = -1;
  // Copies of the touches found this frame (the platform's list may change between frames).
  Touch m_Touch;
  Touch m_Touch2;
};

}  // namespace wr
