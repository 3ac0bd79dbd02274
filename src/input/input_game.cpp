/*
 * Turns gesture events into a record per pointer and then runs the matching callback, so a
 * callback reads positions that are already up to date. Pointer number 0 uses the first record and
 * other numbers the second. Start registers the object with the gesture manager; if there is none,
 * it logs a warning and does not try again.
 */
#include "input/input_game.h"
#include "solver/solve_rule.h"

#include "input/input_gesture_manager.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/reflection.h"

namespace wr {

float InputGame::InputInfo::MoveDistanceX() const {
  Ref<Camera> camera = Camera::main();
  if (!camera) {
    // Shared by all records, so a missing camera is logged once and not on each call.
    static bool warned = false;
    if (!warned) Log::Warning("InputGame: no main camera; drag distance reads 0");
    warned = true;
    return 0;
  }
  Vector3 start = camera->ScreenToWorldPoint(m_StartPos);
  Vector3 now = camera->ScreenToWorldPoint(m_NowPos);
  // A start at world x 2 and a current point at 5 give -3.
  return start.x - now.x;
}

void InputGame::Start() {
  if (Ref<InputGestureManager> manager = InputGestureManager::Instance()) {
    manager->RegisterGesture(*this);
  } else {
    Log::Warning("InputGame on " + Owner().Name() + ": no gesture manager to register with");
  }
}

void InputGame::OnGestureDown(GestureInfo& info) {
  InputInfo& record = GetInputInfo(info.No);
  record.m_IsTouch = true;
  record.m_StartPos = info.ScreenPosition;
  // Both positions start equal, so the drag distance is 0 until the pointer moves.
  record.m_NowPos = info.ScreenPosition;
  // A copy: the callback may replace itself.
  if (auto callback = m_OnDownCallback) callback();
}

void InputGame::OnGestureDrag(GestureInfo& info) {
  GetInputInfo(info.No).m_NowPos = info.ScreenPosition;
  // A copy: the callback may replace itself.
  if (auto callback = m_OnDragCallback) callback();
}

void InputGame::OnGestureUp(GestureInfo& info) {
  InputInfo& record = GetInputInfo(info.No);
  record.m_NowSelIndex = -1;
  record.m_IsTouch = false;
  record.m_StartPos.z = -999;
  // A copy: the callback may replace itself.
  if (auto callback = m_OnUpCallback) callback();
}

// Stage solver: Drag scrolling of the item bar.
WR_SOLVE_INERT(InputGame);

WR_REGISTER_COMPONENT(InputGame) {}

}  // namespace wr
