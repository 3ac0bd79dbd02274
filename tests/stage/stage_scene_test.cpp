// A small stage scene loaded from a file and played with real taps: the authored fields,
// enumerations and events reach the stage objects, and taps reach them through hit testing.

#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/device.h"
#include "platform/input.h"
#include "platform/pointer.h"
#include "platform/scene_manager.h"
#include "stage/check_number.h"
#include "stage/touch_change_tex.h"
#include "stage/touch_event.h"
#include "stage_fixture.h"

namespace wr::test {
namespace {

class StageSceneTest : public StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    // Input, pointer and screen state are static and outlive a test, so clearing them before and
    // after keeps a touch left down here from reaching the next test.
    Input::Reset();
    PointerEvents::Reset();
    Screen::SetSize(1080, 1920);
  }
  void TearDown() override {
    Input::Reset();
    PointerEvents::Reset();
    StageFixture::TearDown();
  }
  // Projects a world point through the main camera and injects a touch at that screen position.
  // Began and Ended get a frame each, so the press is processed before the release. The ASSERT
  // leaves just this helper: without a camera the calling test goes on with no tap made.
  void TapWorld(Vector2 world) {
    Ref<Camera> camera = Camera::main();
    ASSERT_TRUE(camera);
    Vector2 screen = camera->WorldToScreenPoint(Vector3(world)).XY();
    Input::InjectTouch(0, TouchPhase::Began, screen);
    RunFrames(1);
    Input::InjectTouch(0, TouchPhase::Ended, screen);
    RunFrames(1);
  }
  // Gives an empty Ref when the root or the child is not found; an empty child name asks for the
  // root itself.
  static Ref<GameObject> Path(const std::string& root, const std::string& child = "") {
    Ref<GameObject> obj = FindObject(root);
    if (!obj || child.empty()) return obj;
    Ref<Transform> t = obj->transform()->Find(child);
    return t ? t->gameObject() : Ref<GameObject>();
  }
};

TEST_F(StageSceneTest, TapsOpenTheDrawerAndSolveTheLock) {
  ASSERT_TRUE(SceneManager::LoadBuildList());
  SceneManager::LoadScene("StageRoom");
  RunFrames(2);
  Ref<GameObject> roomA = Path("RoomA");
  ASSERT_TRUE(roomA);
  Ref<GameObject> drawer = Path("RoomA", "Drawer");
  ASSERT_TRUE(drawer);

  TapWorld({1, 1});
  Ref<GameObject> roomB = Path("RoomB");
  ASSERT_TRUE(roomB) << "the drawer switched to the second view";
  EXPECT_FALSE(roomA->activeSelf());
  EXPECT_TRUE(Path("RoomB", "Note")->activeSelf()) << "its authored event ran";
  EXPECT_FALSE(drawer->GetComponent<BoxCollider2D>()->enabled());

  // One tap on the left dial and two on the right one leave them at 1 and 2, the numbers the lock
  // accepts.
  TapWorld({-1, 0});
  TapWorld({1, 0});
  TapWorld({1, 0});
  Ref<TouchChangeTex> dial0 = Path("RoomB", "Dial0")->GetComponent<TouchChangeTex>();
  Ref<TouchChangeTex> dial1 = Path("RoomB", "Dial1")->GetComponent<TouchChangeTex>();
  EXPECT_EQ(dial0->m_NowNo, 1);
  EXPECT_EQ(dial1->m_NowNo, 2);
  EXPECT_EQ(dial1->GetComponent<SpriteRenderer>()->sprite->name, "n2");
  EXPECT_FALSE(dial0->enabled()) << "the lock took the dials";
  // Gives the lock time to finish its success before the opened object is checked.
  RunSeconds(0.3f);
  EXPECT_TRUE(Path("RoomB", "Open")->activeSelf());

  // A locked dial no longer turns under a real tap.
  TapWorld({-1, 0});
  EXPECT_EQ(dial0->m_NowNo, 1);
}

}  // namespace
}  // namespace wr::test
