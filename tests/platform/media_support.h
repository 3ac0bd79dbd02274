#pragma once
// Small fixtures shared by the media model tests: a main camera, a recorder of pointer events,
// and helpers that press and release like a finger or a mouse.

#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/device.h"
#include "platform/input.h"
#include "platform/pointer.h"
#include "support/engine_fixture.h"

namespace wr::test {

// Records every pointer event it gets, with the hit object's name.
class PointerRecorder : public Component, public IPointerDown, public IPointerUp, public IPointerClick, public IPointerExit {
 public:
  std::vector<std::string> events;  // "down:Hit", "up:Hit", "click:Hit", "exit:Hit"
  void OnPointerDown(const PointerEventData& d) override { Note("down", d); }
  void OnPointerUp(const PointerEventData& d) override { Note("up", d); }
  void OnPointerClick(const PointerEventData& d) override { Note("click", d); }
  void OnPointerExit(const PointerEventData& d) override { Note("exit", d); }

 private:
  void Note(const char* what, const PointerEventData& d) {
    events.push_back(std::string(what) + ":" + (d.hitObject ? d.hitObject->Name() : std::string("-")));
  }
};

// Only a click handler.
class ClickOnly : public Component, public IPointerClick {
 public:
  int clicks = 0;
  void OnPointerClick(const PointerEventData&) override { ++clicks; }
};

class MediaFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Input::Reset();
    PointerEvents::Reset();
    Screen::SetSize(1080, 1920);
    Ref<GameObject> cam = world().CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    m_Camera = cam->AddComponent<Camera>();
  }
  void TearDown() override {
    Input::Reset();
    PointerEvents::Reset();
    Screen::SetSize(1080, 1920);
    EngineFixture::TearDown();
  }
  Vector2 ScreenOf(Vector2 world) const { return m_Camera->WorldToScreenPoint(world).XY(); }
  // A press in one frame and the release in the next, as a finger would.
  void TapScreen(Vector2 screen, int finger = 0) {
    Input::InjectTouch(finger, TouchPhase::Began, screen);
    RunFrames(1);
    Input::InjectTouch(finger, TouchPhase::Ended, screen);
    RunFrames(1);
  }
  void TapWorld(Vector2 world) { TapScreen(ScreenOf(world)); }

  Ref<Camera> m_Camera;
};

}  // namespace wr::test
