#pragma once
// A recording gesture consumer and a scene with one gesture manager, for the input tests.

#include <string>
#include <vector>

#include "input/input_gesture.h"
#include "input/input_gesture_manager.h"
#include "platform/component.h"
#include "platform/input.h"
#include "support/engine_fixture.h"

namespace wr::test {

struct GestureCall {
  std::string consumer;
  std::string what;  // "down", "drag", "up", "flick"
  int no = 0;
  Vector3 screen;
  Vector3 dragDistance;
  double deltaTime = 0;
};

class RecordingGesture : public Component, public InputGesture {
 public:
  int32_t order = 0;
  bool accept = true;
  std::vector<GestureCall>* calls = nullptr;

  int32_t Order() const override { return order; }
  bool IsGestureProcess(GestureInfo&) override { return accept; }
  void OnGestureDown(GestureInfo& info) override { Record("down", info); }
  void OnGestureUp(GestureInfo& info) override { Record("up", info); }
  void OnGestureDrag(GestureInfo& info) override { Record("drag", info); }
  void OnGestureFlick(GestureInfo& info) override { Record("flick", info); }

 private:
  void Record(const char* what, const GestureInfo& info) {
    if (calls) calls->push_back({Owner().Name(), what, info.No, info.ScreenPosition, info.DragDistance, info.DeltaTime});
  }
};

class GestureFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Input::Reset();
    auto manager = MakeInactive<InputGestureManager>("Gestures");
    manager->m_isUseRemote = true;  // the touch path on the desktop
    manager->Owner().SetActive(true);
    m_Manager = manager;
  }
  void TearDown() override {
    Input::Reset();
    EngineFixture::TearDown();
  }

  Ref<RecordingGesture> AddConsumer(const std::string& name, int32_t order, bool accept = true) {
    auto consumer = Make<RecordingGesture>(name);
    consumer->order = order;
    consumer->accept = accept;
    consumer->calls = &m_Calls;
    m_Manager->RegisterGesture(*consumer);
    return consumer;
  }

  // One finger event, then one frame (a finger changes phase once per frame).
  void Touch(int finger, TouchPhase phase, Vector2 at) {
    Input::InjectTouch(finger, phase, at);
    RunFrames(1);
  }
  // A stroke of `samples` moves from `from` in steps of `step`, then a release at the last point.
  void Stroke(int finger, Vector2 from, Vector2 step, int samples) {
    Touch(finger, TouchPhase::Began, from);
    Vector2 at = from;
    for (int i = 0; i < samples; ++i) {
      at = at + step;
      Touch(finger, TouchPhase::Moved, at);
    }
    Touch(finger, TouchPhase::Ended, at);
  }

  std::vector<std::string> Sequence() const {
    std::vector<std::string> out;
    for (const auto& call : m_Calls) {
      if (out.empty() || out.back() != call.what || call.what != "drag") out.push_back(call.what);
    }
    return out;
  }
  bool Has(const std::string& what) const {
    for (const auto& call : m_Calls) {
      if (call.what == what) return true;
    }
    return false;
  }

  Ref<InputGestureManager> m_Manager;
  std::vector<GestureCall> m_Calls;
};

}  // namespace wr::test
