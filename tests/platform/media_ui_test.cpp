// UI layout, buttons and sliders, through real presses.

#include <gtest/gtest.h>

#include "media_support.h"
#include "platform/collider2d.h"
#include "platform/ui.h"

namespace wr::test {
namespace {

// Checks where canvas widgets land on the screen and how touches reach them. SetUp puts one canvas
// in the world; Widget hangs objects on it or on a given parent, and the tests then read
// ScreenRect, ask HitTest or inject touches. An injected touch is followed by RunFrames before
// button state, clicks or slider values are checked. Screen points start at the frame's bottom
// left with y going up, and the literal points in the press tests count on a 1080 x 1920 screen.
class UiTest : public MediaFixture {
 protected:
  void SetUp() override {
    // The base fixture comes first, since the next line already creates an object in world().
    MediaFixture::SetUp();
    m_Canvas = world().CreateObject("Canvas");
    m_Canvas->AddComponent<Canvas>();
  }
  // Builds a child of parent, or of m_Canvas when parent is empty, and returns its new T. The
  // anchor is a fraction of the parent's rect, and pos leads from that point to the widget's
  // centre in canvas units: on a 1080-wide canvas, anchor x 1, pos x -50 and width 100 put the
  // left edge at 1080 - 50 - 50 = 980.
  template <typename T>
  Ref<T> Widget(const std::string& name, Vector2 anchor, Vector2 size, Vector2 pos = {}, const Ref<GameObject>& parent = {}) {
    Ref<GameObject> obj = world().CreateObject(name);
    obj->transform()->SetParent((parent ? parent : m_Canvas)->transform(), false);
    obj->transform()->SetLocalPosition({pos.x, pos.y, 0});
    auto rect = obj->AddComponent<UIRect>();
    rect->anchor = anchor;
    rect->size = size;
    return obj->AddComponent<T>();
  }
  Ref<GameObject> m_Canvas;
};

TEST_F(UiTest, RectsFollowAnchorsPositionsAndScreenWidth) {
  struct Case {
    int w, h;
    Vector2 anchor, size, pos;
    Rect expected;
  };
  // Layout is done in 1080-wide canvas units and then scaled. The last row gives x = (0.5 * 1080 -
  // 100) * 0.5 = 220 and y = (100 - 50) * 0.5 = 25.
  const Case cases[] = {
      {1080, 1920, {0.5f, 0.5f}, {200, 100}, {0, 0}, {440, 910, 200, 100}},
      {1080, 1920, {0, 0}, {200, 100}, {100, 50}, {0, 0, 200, 100}},
      {1080, 1920, {1, 1}, {100, 100}, {-50, -50}, {980, 1820, 100, 100}},
      {540, 960, {0.5f, 0}, {200, 100}, {0, 100}, {220, 25, 100, 50}},  // half-size screen halves everything
  };
  for (const Case& c : cases) {
    Screen::SetSize(c.w, c.h);
    auto image = Widget<Image>("W", c.anchor, c.size, c.pos);
    Rect r = image->GetComponent<UIRect>()->ScreenRect();
    EXPECT_FLOAT_EQ(r.x, c.expected.x);
    EXPECT_FLOAT_EQ(r.y, c.expected.y);
    EXPECT_FLOAT_EQ(r.width, c.expected.width);
    EXPECT_FLOAT_EQ(r.height, c.expected.height);
    // The frame after Destroy lets the removal take effect, so the next size starts with an empty
    // canvas.
    Destroy(image->gameObject());
    RunFrames(1);
  }
}

TEST(ScreenFrame, EveryWindowShapeGetsTheLargestCentred9x16Frame) {
  struct Case {
    int w, h;
    FrameRect frame;
  };
  // A window wider than 9:16 keeps its height: 1080 high gives 1080 * 9 / 16 = 607.5, rounded to
  // 608, and 1920 wide leaves a bar of (1920 - 608) / 2 = 656. A taller window keeps its width, so
  // 2340 high leaves (2340 - 1920) / 2 = 210 below the frame.
  const Case cases[] = {
      {1080, 1920, {0, 0, 1080, 1920}},    // the reference itself
      {1080, 2340, {0, 210, 1080, 1920}},  // a tall phone: bars above and below
      {1080, 1440, {135, 0, 810, 1440}},   // 3:4 tablet: bars left and right
      {1080, 1080, {236, 0, 608, 1080}},   // square
      {1920, 1080, {656, 0, 608, 1080}},   // landscape desktop
      {960, 540, {328, 0, 304, 540}},
      {0, 1920, {0, 0, 0, 0}},  // an empty window has no frame
      {1080, -5, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    EXPECT_EQ(Screen::FitFrame(c.w, c.h), c.frame);
  }
}

TEST_F(UiTest, UiAndWorldShareTheFrameAndNothingIsHitOnTheBars) {
  // A landscape window: before the frame, canvases scaled to the window's width while the world
  // scaled to its height, so a bottom button sat below the visible area.
  Screen::SetWindowSize(1920, 1080);
  ASSERT_EQ(Screen::width(), 608);
  ASSERT_EQ(Screen::height(), 1080);
  auto button = Widget<Button>("Start", {0.5f, 0}, {400, 150}, {0, 200});
  button->gameObject()->AddComponent<Image>();
  // The scale is 608 / 1080, so the button's bottom edge, at 200 - 75 = 125 canvas units, lands
  // near pixel 70.
  Rect r = button->GetComponent<UIRect>()->ScreenRect();
  EXPECT_TRUE(Screen::InFrame(r.x, r.y));
  // The last pixel inside the button, as x + width is already one past it.
  EXPECT_TRUE(Screen::InFrame(r.x + r.width - 1, r.y + r.height - 1));
  // The world's 5.625 units of width fill the frame's width, as the canvas's 1080 px do.
  EXPECT_NEAR(m_Camera->WorldToScreenPoint({2.8125f, 0, 0}).x, 608, 0.5f);

  // The floor reaches far past the frame on both sides, so the misses below come from the frame's
  // limits and not from a lack of collider.
  Ref<GameObject> wide = world().CreateObject("WideFloor");
  wide->AddComponent<BoxCollider2D>()->size = {40, 40};
  EXPECT_EQ(PointerEvents::HitTest({304, 540}), wide);
  EXPECT_FALSE(PointerEvents::HitTest({-10, 540}));   // the bar on the left
  EXPECT_FALSE(PointerEvents::HitTest({700, 540}));   // the bar on the right
  EXPECT_FALSE(PointerEvents::HitTest({304, 1090}));  // above the frame
}

TEST_F(UiTest, NestedRectsAnchorInTheirParent) {
  auto panel = Widget<Image>("Panel", {0, 0}, {400, 400}, {200, 200});  // covers 0..400
  // Anchor {1, 1} is the panel's top right corner at (400, 400); half the child's size back from
  // there is 350.
  auto child = Widget<Image>("Child", {1, 1}, {100, 100}, {0, 0}, panel->gameObject());
  Rect r = child->GetComponent<UIRect>()->ScreenRect();
  EXPECT_FLOAT_EQ(r.x, 350);
  EXPECT_FLOAT_EQ(r.y, 350);
  // A widget outside any canvas has no place on screen and is never hit.
  Ref<GameObject> loose = world().CreateObject("Loose");
  loose->AddComponent<UIRect>();
  auto img = loose->AddComponent<Image>();
  EXPECT_FALSE(img->ContainsScreenPoint({0, 0}));
}

TEST_F(UiTest, ButtonShowsPressedSpriteAndClicksOnlyWhenInteractable) {
  auto button = Widget<Button>("Button", {0.5f, 0.5f}, {300, 300});
  auto image = button->gameObject()->AddComponent<Image>();
  auto normal = std::make_shared<Sprite>();
  normal->name = "btn";
  auto pressed = std::make_shared<Sprite>();
  pressed->name = "btn_on";
  image->sprite = normal;
  button->pressedSprite = pressed;
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });

  // The centre of the button, which covers x 390 to 690 and y 810 to 1110.
  Vector2 c{540, 960};
  Input::InjectTouch(0, TouchPhase::Began, c);
  RunFrames(1);
  EXPECT_TRUE(button->IsPressed());
  EXPECT_EQ(image->ShownSprite()->name, "btn_on");
  Input::InjectTouch(0, TouchPhase::Ended, c);
  RunFrames(1);
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(image->ShownSprite()->name, "btn");
  EXPECT_EQ(clicks, 1);

  button->interactable = false;
  TapScreen(c);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(image->ShownSprite()->name, "btn");

  // Sliding off a pressed button lets go of it without a click.
  button->interactable = true;
  Input::InjectTouch(0, TouchPhase::Began, c);
  RunFrames(1);
  // Outside the button's rect, so the press is already dropped before the touch ends.
  Input::InjectTouch(0, TouchPhase::Moved, {10, 10});
  RunFrames(1);
  EXPECT_FALSE(button->IsPressed());
  Input::InjectTouch(0, TouchPhase::Ended, {10, 10});
  RunFrames(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, TextOnAButtonPassesTheClickToIt) {
  auto button = Widget<Button>("Button", {0.5f, 0.5f}, {300, 300});
  button->gameObject()->AddComponent<Image>();
  auto label = Widget<Text>("Label", {0.5f, 0.5f}, {300, 300}, {}, button->gameObject());
  // This makes the label itself the object hit, so the click reaches the button only by passing up
  // to the parent.
  label->raycastTarget = true;
  label->text = "はい";
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  EXPECT_EQ(PointerEvents::HitTest({540, 960})->Name(), "Label");
  TapScreen({540, 960});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, SliderValueClampsNotifiesAndFollowsDrag) {
  auto slider = Widget<Slider>("Slider", {0.5f, 0.5f}, {800, 80});  // x 140..940
  slider->gameObject()->AddComponent<Image>();
  auto handle = Widget<Image>("Handle", {0, 0.5f}, {40, 40}, {}, slider->gameObject());
  slider->handleRect = handle->GetComponent<UIRect>();
  std::vector<float> seen;
  slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

  slider->SetValue(0.25f);
  slider->SetValue(0.25f);  // unchanged: no event
  slider->SetValue(7);
  // Moves the value and the handle but adds nothing to seen: the handle sits at 140 + 0.5 * 800 =
  // 540.
  slider->SetValueWithoutNotify(0.5f);
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 1.0f}));
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  EXPECT_FLOAT_EQ(handle->GetComponent<UIRect>()->ScreenCenter().x, 540);

  seen.clear();
  Input::InjectTouch(0, TouchPhase::Began, {340, 960});  // a quarter along
  RunFrames(1);
  Input::InjectTouch(0, TouchPhase::Moved, {2000, 960});  // dragged past the end
  RunFrames(1);
  // The value is already 1 here, so letting go adds no third event.
  Input::InjectTouch(0, TouchPhase::Ended, {2000, 960});
  RunFrames(1);
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 1.0f}));
  EXPECT_FLOAT_EQ(handle->GetComponent<UIRect>()->ScreenCenter().x, 940);

  slider->interactable = false;
  // An interactable slider would go to 0.25 at this point, as it did in the drag.
  TapScreen({340, 960});
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

TEST_F(UiTest, CanvasesDrawAboveTheWorldInSortingOrder) {
  Ref<GameObject> second = world().CreateObject("Overlay");
  second->AddComponent<Canvas>()->sortingOrder = 5;
  auto top = Widget<Image>("Top", {0.5f, 0.5f}, {100, 100}, {}, second);
  auto under = Widget<Image>("Under", {0.5f, 0.5f}, {100, 100});
  EXPECT_EQ(PointerEvents::HitTest({540, 960})->Name(), "Top");
  // No frame runs before the next check, so the hit test must read the order as it is now. The
  // fixture's canvas keeps its default order, which lies between -1 and 5.
  second->GetComponent<Canvas>()->sortingOrder = -1;
  EXPECT_EQ(PointerEvents::HitTest({540, 960})->Name(), "Under");
}

}  // namespace
}  // namespace wr::test
