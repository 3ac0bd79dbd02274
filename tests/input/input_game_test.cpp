/*
 * Drives InputGame with simulated touches and checks what it records. An injected touch is handled
 * in the next frame: the gesture manager passes it to the registered InputGame, which updates the
 * record of that finger and then runs the optional callback. InputGame registers itself in its
 * first frame, so that frame must run before a touch is sent. Drag distances also depend on the
 * screen size and the main camera.
 */
#include "input/input_game.h"

#include <gtest/gtest.h>

#include "input/gesture_test_support.h"
#include "platform/camera.h"
#include "platform/device.h"

namespace wr::test {
namespace {

class InputGameFixture : public GestureFixture {
 protected:
  void SetUp() override {
    GestureFixture::SetUp();
    // Set after the base set-up; the pixel and world distances in the tests rely on this height of
    // 1920.
    Screen::SetSize(1080, 1920);
    auto camera = Make<Camera>("Main Camera");
    camera->Owner().SetTag("MainCamera");
    camera->transform()->SetPosition({0, 0, -10});
    m_Input = Make<InputGame>("Common");
    m_Input->Owner().SetTag("Common");
    RunFrames(1);  // Start registers the adapter
  }

  Ref<InputGame> m_Input;
};

TEST_F(InputGameFixture, RegistersOnceAndTakesEveryTouch) {
  ASSERT_EQ(m_Manager->Gestures().size(), 1u);
  EXPECT_EQ(m_Input->Order(), 9999);
  // More frames must not register it a second time.
  RunFrames(3);
  EXPECT_EQ(m_Manager->Gestures().size(), 1u);
  Touch(0, TouchPhase::Began, {540, 960});
  EXPECT_TRUE(m_Input->IsTouch());
}

TEST_F(InputGameFixture, RecordsFirstPointerAndReleaseMarksStartZ) {
  Touch(0, TouchPhase::Began, {540, 960});
  Touch(0, TouchPhase::Moved, {648, 900});
  EXPECT_TRUE(m_Input->IsTouch());
  EXPECT_EQ(m_Input->GetStartPos(), Vector3(540, 960, 0));
  EXPECT_EQ(m_Input->m_InputInfo.m_NowPos, Vector3(648, 900, 0));
  // 108 px to the right is 0.5625 world units (1920 px for 10 units); a drag right is negative.
  EXPECT_NEAR(m_Input->GetDragDistanceX(), -0.5625f, 1e-5f);

  // A selection is planted so that the reset to -1 on release can be seen.
  m_Input->m_InputInfo.m_NowSelIndex = 3;
  Touch(0, TouchPhase::Ended, {648, 900});
  EXPECT_FALSE(m_Input->IsTouch());
  // Release keeps x and y of the start and marks it by setting z to -999.
  EXPECT_EQ(m_Input->GetStartPos(), Vector3(540, 960, -999));
  EXPECT_EQ(m_Input->m_InputInfo.m_NowSelIndex, -1);
}

TEST_F(InputGameFixture, SecondFingerUpdatesOnlyTheSecondRecord) {
  Touch(0, TouchPhase::Began, {100, 100});
  Touch(1, TouchPhase::Began, {700, 1500});
  Touch(1, TouchPhase::Moved, {900, 1500});
  EXPECT_EQ(m_Input->GetInputInfo(1).m_StartPos, Vector3(700, 1500, 0));
  EXPECT_EQ(m_Input->GetInputInfo(1).m_NowPos, Vector3(900, 1500, 0));
  EXPECT_TRUE(m_Input->GetInputInfo(1).m_IsTouch);
  EXPECT_EQ(m_Input->GetStartPos(), Vector3(100, 100, 0));
  // The second finger moved 200 px, but this distance belongs to the first, which has not moved.
  EXPECT_FLOAT_EQ(m_Input->GetDragDistanceX(), 0);

  Touch(1, TouchPhase::Ended, {900, 1500});
  EXPECT_FALSE(m_Input->GetInputInfo(1).m_IsTouch);
  EXPECT_TRUE(m_Input->IsTouch());
}

TEST_F(InputGameFixture, CallbacksFollowDownDragUpAndAreOptional) {
  std::vector<std::string> seen;
  // The touch flag is updated before the callbacks run: it reads 1 in down and 0 in up.
  m_Input->m_OnDownCallback = [&] { seen.push_back("down " + std::to_string(m_Input->m_InputInfo.m_IsTouch)); };
  m_Input->m_OnDragCallback = [&] { seen.push_back("drag"); };
  m_Input->m_OnUpCallback = [&] { seen.push_back("up " + std::to_string(m_Input->m_InputInfo.m_IsTouch)); };
  Touch(0, TouchPhase::Began, {100, 100});
  Touch(0, TouchPhase::Moved, {120, 100});
  Touch(0, TouchPhase::Ended, {120, 100});
  EXPECT_EQ(seen, (std::vector<std::string>{"down 1", "drag", "up 0"}));

  m_Input->m_OnDownCallback = nullptr;
  m_Input->m_OnDragCallback = nullptr;
  m_Input->m_OnUpCallback = nullptr;
  Touch(0, TouchPhase::Began, {300, 100});
  Touch(0, TouchPhase::Moved, {320, 110});
  // Without callbacks the position is still recorded, and the list keeps its three entries.
  EXPECT_EQ(m_Input->m_InputInfo.m_NowPos, Vector3(320, 110, 0));
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(InputGameFixture, RotIndexHelpers) {
  InputGame::InputInfo& info = m_Input->GetInputInfo(0);
  info.m_NowSelIndex = 4;
  // Copies the selected index, 4, into the rotation index; ResetParam() puts that back to -1.
  info.SetRotIndex();
  EXPECT_EQ(info.m_RotIndex, 4);
  info.ResetParam();
  EXPECT_EQ(info.m_RotIndex, -1);
}

TEST_F(InputGameFixture, NoMainCameraReadsZeroDistance) {
  // Without a main camera the 400 px drag cannot be turned into world units, so the distance is 0.
  Destroy(Camera::main()->gameObject());
  RunFrames(1);
  Touch(0, TouchPhase::Began, {100, 100});
  Touch(0, TouchPhase::Moved, {500, 100});
  EXPECT_FLOAT_EQ(m_Input->GetDragDistanceX(), 0);
}

}  // namespace
}  // namespace wr::test
