#pragma once
// InputGame: the stage input adapter. The one gesture consumer: it takes every touch, remembers
// where each of the two pointers went down and where it is now, and forwards down, drag and up to
// three optional callbacks (installed by the item bar).

#include <cstdint>
#include <functional>

#include "input/input_gesture.h"
#include "platform/component.h"
#include "platform/types.h"

namespace wr {

class InputGame : public Component, public InputGesture {
 public:
  struct InputInfo {
    int32_t m_NowSelIndex = -1;  // -1 at every release
    int32_t m_RotIndex = -1;
    bool m_IsTouch = false;
    Vector3 m_StartPos;  // screen position at the down; z = -999 after the release
    Vector3 m_NowPos;    // latest screen position

    // World x of the start minus world x of the current point, through the main camera
    // (a drag to the right is negative). 0 without a main camera.
    float MoveDistanceX() const;
    void ResetParam() { m_RotIndex = -1; }
    void SetRotIndex() { m_RotIndex = m_NowSelIndex; }
  };

  InputInfo m_InputInfo;   // pointer 0
  InputInfo m_InputInfo2;  // pointer 1
  std::function<void()> m_OnDownCallback;
  std::function<void()> m_OnDragCallback;
  std::function<void()> m_OnUpCallback;

  // InputGesture
  int32_t Order() const override { return 9999; }
  bool IsGestureProcess(GestureInfo& info) override { return true; }
  void OnGestureDown(GestureInfo& info) override;
  void OnGestureUp(GestureInfo& info) override;
  void OnGestureDrag(GestureInfo& info) override;
  void OnGestureFlick(GestureInfo& info) override {}

  InputInfo& GetInputInfo(int no) { return no != 0 ? m_InputInfo2 : m_InputInfo; }
  bool IsTouch() const { return m_InputInfo.m_IsTouch; }
  Vector3 GetStartPos() const { return m_InputInfo.m_StartPos; }
  float GetDragDistanceX() const { return m_InputInfo.MoveDistanceX(); }
  void SetDirection(GestureInfo& info) {}

 protected:
  // Registers with the gesture manager once; never unregisters.
  void Start() override;
};

}  // namespace wr
