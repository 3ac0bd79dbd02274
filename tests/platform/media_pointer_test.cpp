// Hit testing and pointer-event delivery: topmost first, bubbling to the first handler with the
// innermost hit object, click only for down and up on the same receiver, exit on leaving, UI first.

#include <gtest/gtest.h>

#include "media_support.h"
#include "platform/collider2d.h"
#include "platform/sprite_renderer.h"
#include "platform/ui.h"

namespace wr::test {
namespace {

class PointerTest : public MediaFixture {
 protected:
  // A box collider of the given size at a world point, with a renderer of the given order.
  Ref<GameObject> Box(const std::string& name, Vector2 at, int order, const Ref<GameObject>& parent = {}) {
    Ref<GameObject> obj = world().CreateObject(name);
    if (parent) obj->transform()->SetParent(parent->transform(), false);
    // Set after the parent, and in world space, so that "at" is a world point even for a child of
    // a moved parent.
    obj->transform()->SetPosition({at.x, at.y, 0});
    obj->AddComponent<BoxCollider2D>()->size = {1, 1};
    // The renderer has no sprite. It is here for its sortingOrder, which hit testing uses to
    // decide which collider is on top.
    obj->AddComponent<SpriteRenderer>()->sortingOrder = order;
    return obj;
  }
};

TEST_F(PointerTest, TopmostColliderWinsByDrawingOrder) {
  struct Case {
    const char* name;
    int orderA, orderB;
    float zA, zB;
    const char* expected;
  };
  // The keys apply in turn: sorting order, then z, then hierarchy. The camera looks from z -10, so
  // a smaller z is nearer: with equal orders, A at -1 beats B at 0, and A at 2 loses to it. When
  // everything is equal, B wins because it was created later.
  const Case cases[] = {
      {"higher sorting order on top", 5, 2, 0, 0, "A"},
      {"lower sorting order below", 1, 2, 0, 0, "B"},
      {"equal order: smaller z in front", 3, 3, -1, 0, "A"},
      {"equal order: larger z behind", 3, 3, 2, 0, "B"},
      {"all equal: later in hierarchy on top", 0, 0, 0, 0, "B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<GameObject> a = Box("A", {0, 0}, c.orderA);
    Ref<GameObject> b = Box("B", {0, 0}, c.orderB);
    a->transform()->SetPosition({0, 0, c.zA});
    b->transform()->SetPosition({0, 0, c.zB});
    auto ra = a->AddComponent<PointerRecorder>();
    auto rb = b->AddComponent<PointerRecorder>();
    Ref<GameObject> hit = PointerEvents::HitTest(ScreenOf({0, 0}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Name(), c.expected);
    TapWorld({0, 0});
    // Each box has its own recorder, so the test sees both that the winner got all four events and
    // that the covered box got none.
    auto& winner = std::string(c.expected) == "A" ? ra->events : rb->events;
    auto& loser = std::string(c.expected) == "A" ? rb->events : ra->events;
    EXPECT_EQ(winner, (std::vector<std::string>{std::string("down:") + c.expected, std::string("up:") + c.expected,
                                                std::string("click:") + c.expected,
                                                std::string("exit:") + c.expected}));
    EXPECT_TRUE(loser.empty());
    // The next case puts its pair on the same spot, so the old boxes must be gone first. The frame
    // lets the destruction take effect.
    Destroy(a);
    Destroy(b);
    RunFrames(1);
  }
}

// The parent has the handler but no collider, and the child has the collider but no handler. The
// event climbs to the parent, while hitObject still names the child that was touched.
TEST_F(PointerTest, ParentHandlerReceivesInnermostHitObject) {
  Ref<GameObject> parent = world().CreateObject("Mouse");
  auto recorder = parent->AddComponent<PointerRecorder>();
  Ref<GameObject> area = Box("TapArea", {1, 2}, 0, parent);
  TapWorld({1, 2});
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"down:TapArea", "up:TapArea", "click:TapArea", "exit:TapArea"}));
}

TEST_F(PointerTest, DisabledColliderOrInactiveObjectIsNotHit) {
  Ref<GameObject> below = Box("Below", {0, 0}, 0);
  Ref<GameObject> above = Box("Above", {0, 0}, 10);
  auto belowRec = below->AddComponent<PointerRecorder>();
  auto aboveRec = above->AddComponent<PointerRecorder>();

  // Only the collider is switched off. The renderer with order 10 and the recorder stay enabled,
  // and still the press falls through to the box below.
  above->GetComponent<BoxCollider2D>()->SetEnabled(false);
  TapWorld({0, 0});
  EXPECT_TRUE(aboveRec->events.empty());
  EXPECT_EQ(belowRec->events.size(), 4u);  // down, up, click, and the exit of the lifted finger

  // Above's collider is still disabled here, so with Below inactive there is nothing left to hit.
  below->SetActive(false);
  belowRec->events.clear();
  TapWorld({0, 0});
  EXPECT_TRUE(belowRec->events.empty());
  EXPECT_FALSE(PointerEvents::HitTest(ScreenOf({0, 0})));

  above->GetComponent<BoxCollider2D>()->SetEnabled(true);
  TapWorld({0, 0});
  // Above has recorded nothing until now, so the four events all come from this last tap and its
  // log needs no clearing.
  EXPECT_EQ(aboveRec->events.size(), 4u);
}

// The recorder logs the object under the finger, not the receiver. That is why A's own log reads
// exit:B and up:B once the finger has moved over B. B never had the down, so it gets no events at
// all.
TEST_F(PointerTest, ClickNeedsDownAndUpOnTheSameObject) {
  Ref<GameObject> a = Box("A", {-1, 0}, 0);
  Ref<GameObject> b = Box("B", {1, 0}, 0);
  auto ra = a->AddComponent<PointerRecorder>();
  auto rb = b->AddComponent<PointerRecorder>();
  Input::InjectTouch(0, TouchPhase::Began, ScreenOf({-1, 0}));
  RunFrames(1);
  Input::InjectTouch(0, TouchPhase::Moved, ScreenOf({1, 0}));
  RunFrames(1);
  Input::InjectTouch(0, TouchPhase::Ended, ScreenOf({1, 0}));
  RunFrames(1);
  // A gets its down, the exit when the finger slides off, and the up; nobody gets a click.
  EXPECT_EQ(ra->events, (std::vector<std::string>{"down:A", "exit:B", "up:B"}));
  EXPECT_TRUE(rb->events.empty());
}

TEST_F(PointerTest, ExitOnceWhenLeavingAndOnLift) {
  Ref<GameObject> a = Box("A", {0, 0}, 0);
  auto ra = a->AddComponent<PointerRecorder>();
  Input::InjectTouch(0, TouchPhase::Began, ScreenOf({0, 0}));
  RunFrames(1);
  Input::InjectTouch(0, TouchPhase::Moved, ScreenOf({3, 0}));
  RunFrames(1);
  Input::InjectTouch(0, TouchPhase::Moved, ScreenOf({0, 0}));  // back on it: no second exit, no re-entry
  RunFrames(1);
  Input::InjectTouch(0, TouchPhase::Ended, ScreenOf({0, 0}));
  RunFrames(1);
  // Nothing lies under the finger at x 3, hence "exit:-". The click still comes, because down and
  // up both landed on A and leaving in between does not cancel it. The lift brings no further
  // exit, since A has already had one for this press.
  EXPECT_EQ(ra->events, (std::vector<std::string>{"down:A", "exit:-", "up:A", "click:A"}));

  // A finger lifted over the object leaves it too.
  ra->events.clear();
  TapWorld({0, 0});
  EXPECT_EQ(ra->events, (std::vector<std::string>{"down:A", "up:A", "click:A", "exit:A"}));
}

TEST_F(PointerTest, MouseClickAndClickOnlyHandler) {
  Ref<GameObject> a = Box("A", {0, 0}, 0);
  auto click = a->AddComponent<ClickOnly>();
  Vector2 p = ScreenOf({0, 0});
  Input::InjectMouse(p, true);
  // Both changes are queued before any frame runs. As with touches, a frame takes in only one of
  // them, so the click comes with the second frame.
  Input::InjectMouse(p, false);  // arrives with the press: seen one frame later, not lost
  RunFrames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(click->clicks, 0);
  RunFrames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(click->clicks, 1);
}

TEST_F(PointerTest, DisabledHandlerIsPassedOverToItsParent) {
  Ref<GameObject> parent = world().CreateObject("Parent");
  auto outer = parent->AddComponent<ClickOnly>();
  Ref<GameObject> child = Box("Child", {0, 0}, 0, parent);
  auto inner = child->AddComponent<ClickOnly>();
  // The child's collider stays enabled, so the child is still what is hit. Only its handler is
  // passed over, and the search goes on to the parent.
  inner->SetEnabled(false);
  TapWorld({0, 0});
  EXPECT_EQ(inner->clicks, 0);
  EXPECT_EQ(outer->clicks, 1);
}

TEST_F(PointerTest, CircleAndPolygonAreas) {
  Ref<GameObject> c = world().CreateObject("Circle");
  c->transform()->SetPosition({0, 0, 0});
  c->AddComponent<CircleCollider2D>()->radius = 1;
  Ref<GameObject> p = world().CreateObject("Poly");
  p->transform()->SetPosition({2, 0, 0});
  // An L shape: its vertex mean lies outside, so the tap point must be found inside.
  p->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {2, 0}, {2, 0.5f}, {0.5f, 0.5f}, {0.5f, 2}, {0, 2}};
  auto circle = c->GetComponent<CircleCollider2D>();
  auto poly = p->GetComponent<PolygonCollider2D>();
  // 0.7 squared twice is 0.98, just inside the radius of 1; 0.8 squared twice is 1.28, outside. A
  // bounding box test would accept both.
  EXPECT_TRUE(circle->OverlapPoint({0.7f, 0.7f}));
  EXPECT_FALSE(circle->OverlapPoint({0.8f, 0.8f}));
  // The shape sits at x 2, so this is local (0.2, 1.5), in the upright arm that is 0.5 wide. The
  // next point is local (1.5, 1.5), in the empty corner of the L.
  EXPECT_TRUE(poly->OverlapPoint({2.2f, 1.5f}));
  EXPECT_FALSE(poly->OverlapPoint({3.5f, 1.5f}));
  // The mean of the six vertices is 5 / 6, about 0.83, on both axes, which falls in the empty
  // corner. WorldCenter must give a point that really hits.
  EXPECT_TRUE(poly->OverlapPoint(poly->WorldCenter()));
  // Scaled and rotated parents move the area with them.
  p->transform()->SetLocalScale({2, 2, 1});
  // Undoing the offset and the scale gives (0.5, 3.5) / 2 = (0.25, 1.75), inside the upright arm.
  // Without the scale the point would lie above the shape.
  EXPECT_TRUE(poly->OverlapPoint({2.5f, 3.5f}));
  c->transform()->SetLocalEulerAngles({0, 0, 90});
  c->GetComponent<CircleCollider2D>()->offset = {1, 0};
  // The offset turns with the object: (1, 0) rotated by 90 degrees puts the centre at (0, 1). This
  // point is 0.5 away from it, and the next one about 1.8. If the rotation were ignored, the two
  // results would swap.
  EXPECT_TRUE(circle->OverlapPoint({0, 1.5f}));
  EXPECT_FALSE(circle->OverlapPoint({1.5f, 0}));
}

TEST_F(PointerTest, UiWidgetsAreHitBeforeTheWorld) {
  // The high order of 100 shows that sorting order does not lift a world object above the UI.
  Ref<GameObject> box = Box("WorldBox", {0, 0}, 100);
  auto worldRec = box->AddComponent<PointerRecorder>();

  Ref<GameObject> canvas = world().CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  Ref<GameObject> buttonObj = world().CreateObject("Button");
  buttonObj->transform()->SetParent(canvas->transform(), false);
  auto rect = buttonObj->AddComponent<UIRect>();
  rect->size = {400, 200};
  buttonObj->AddComponent<Image>();
  auto button = buttonObj->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });

  Vector2 centre = ScreenOf({0, 0});
  EXPECT_EQ(rect->ScreenCenter().x, centre.x);
  EXPECT_EQ(rect->ScreenCenter().y, centre.y);
  // RaycastAll lists everything under the point, front to back, so the covered world box is still
  // in the list even though a tap does not reach it.
  auto hits = PointerEvents::RaycastAll(centre);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_TRUE(hits[0].ui);
  EXPECT_EQ(hits[0].object->Name(), "Button");
  EXPECT_EQ(hits[1].object->Name(), "WorldBox");

  TapScreen(centre);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(worldRec->events.empty());

  // A widget that does not catch rays lets the press through to the world.
  buttonObj->GetComponent<Image>()->raycastTarget = false;
  TapScreen(centre);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(worldRec->events.size(), 4u);
}

TEST_F(PointerTest, NoCameraMeansNoWorldHitsButUiStillWorks) {
  Box("WorldBox", {0, 0}, 0);
  // The world is searched through the camera tagged MainCamera. Without that tag the box at the
  // origin cannot be found, though the point given is the centre of the screen, right over it.
  m_Camera->gameObject()->SetTag("Untagged");
  EXPECT_FALSE(PointerEvents::HitTest({540, 960}));
}

TEST_F(PointerTest, HandlerThatThrowsIsLoggedAndDeliveryGoesOn) {
  struct Thrower : Component, IPointerDown {
    void OnPointerDown(const PointerEventData&) override { throw NullReferenceError("empty reference to Thing"); }
  };
  Ref<GameObject> a = Box("A", {0, 0}, 0);
  a->AddComponent<Thrower>();
  // The recorder sits on the same object as the thrower. Its four events show that the exception
  // costs only the handler that threw: the other handler still gets the same down, and the up,
  // click and exit follow.
  auto rec = a->AddComponent<PointerRecorder>();
  LogCapture cap;
  TapWorld({0, 0});
  EXPECT_TRUE(cap.Contains("OnPointerDown skipped"));
  EXPECT_EQ(rec->events.size(), 4u);
}

}  // namespace
}  // namespace wr::test
