/*
 * Feeds injected touches and mouse states to the gesture manager and checks which consumers are
 * called, in what order and with which distances and times. The fixture records the calls in
 * m_Calls, so a test adds its consumers first, sends the phases next and reads the record last.
 * Touch identifiers come from the test, while pointer numbers 0 and 1 belong to the manager and
 * say which finger it follows.
 */
#include "input/input_gesture_manager.h"

#include <gtest/gtest.h>

#include "input/gesture_test_support.h"
#include "platform/log.h"

namespace wr::test {
namespace {

// The entries are weak, so they are locked first and then cast to Component to reach the owner's
// name. An expired entry, or a gesture that is no Component, shows as "?" and keeps its place in
// the list.
std::vector<std::string> RegisteredNames(InputGestureManager& manager) {
  std::vector<std::string> names;
  for (const auto& weak : manager.Gestures()) {
    auto gesture = weak.lock();
    auto* component = dynamic_cast<Component*>(gesture.get());
    names.push_back(component ? component->Owner().Name() : "?");
  }
  return names;
}

TEST_F(GestureFixture, ConsumersAreKeptInAscendingOrderEqualOrdersInRegistrationOrder) {
  auto a = AddConsumer("a", 5);
  AddConsumer("b", 1);
  AddConsumer("c", 5);
  AddConsumer("d", 3);
  // Orders 5, 1, 5, 3 sort to b (1) and d (3), then a and c, which tie at 5 and stay as they were
  // added.
  EXPECT_EQ(RegisteredNames(*m_Manager), (std::vector<std::string>{"b", "d", "a", "c"}));

  // No duplicate check: a second registration lists the consumer twice.
  m_Manager->RegisterGesture(*a);
  EXPECT_EQ(RegisteredNames(*m_Manager), (std::vector<std::string>{"b", "d", "a", "c", "a"}));
  // One call removes one entry, the foremost: b d a c a becomes b d c a. The second call takes the
  // other one and the third finds nothing.
  EXPECT_TRUE(m_Manager->UnregisterGesture(*a));
  EXPECT_EQ(RegisteredNames(*m_Manager), (std::vector<std::string>{"b", "d", "c", "a"}));
  EXPECT_TRUE(m_Manager->UnregisterGesture(*a));
  EXPECT_FALSE(m_Manager->UnregisterGesture(*a));
}

TEST_F(GestureFixture, EqualOrdersAskTheFirstRegistered) {
  AddConsumer("first", 7);
  AddConsumer("second", 7);
  Stroke(0, {100, 100}, {10, 0}, 3);
  ASSERT_FALSE(m_Calls.empty());
  for (const auto& call : m_Calls) EXPECT_EQ(call.consumer, "first");
}

TEST_F(GestureFixture, StraightSwipeGivesDownDragsUpFlickInThatOrder) {
  AddConsumer("c", 0);
  Stroke(0, {100, 300}, {20, 0}, 8);
  EXPECT_EQ(Sequence(), (std::vector<std::string>{"down", "drag", "up", "flick"}));
  // The down position is not in the trace: the first drag sample is.
  const GestureCall& up = m_Calls.at(m_Calls.size() - 2);
  EXPECT_EQ(up.what, "up");
  // Eight samples that lie 20 apart have seven gaps, so the distance is 140 and not 160.
  EXPECT_FLOAT_EQ(up.dragDistance.x, 7 * 20.0f);
  EXPECT_FLOAT_EQ(up.dragDistance.y, 0);
}

// Compares the direction of the whole trace with that of its recent end. In the bending case the
// last five samples run from (600, 500) to (600, 660), which gives (0, 160), while the whole trace
// gives (80, 160): the angle is atan(80 / 160), about 26.6 degrees, so no flick follows. In the
// reversing case the end points to -40 while the whole still points to +80.
TEST_F(GestureFixture, FlickTestDependsOnlyOnDirection) {
  struct Case {
    const char* name;
    std::vector<Vector2> moves;  // positions after the down at (500, 500)
    bool flick;
  };
  const Case cases[] = {
      {"press and release without movement", {{500, 500}, {500, 500}, {500, 500}}, false},
      {"reverses in its last five samples",
       {{520, 500}, {540, 500}, {560, 500}, {580, 500}, {600, 500}, {620, 500}, {640, 500}, {630, 500}, {620, 500},
        {610, 500}, {600, 500}},
       false},
      {"two samples that differ", {{503, 500}, {509, 502}}, true},
      {"one sample only: whole and recent are both zero", {{540, 500}}, false},
      {"bends by more than 26 degrees at the end",
       {{520, 500}, {540, 500}, {560, 500}, {580, 500}, {600, 500}, {600, 540}, {600, 580}, {600, 620}, {600, 660}},
       false},
      {"slow long straight stroke", {{501, 500}, {502, 500}, {503, 500}, {504, 500}, {505, 500}, {506, 500}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_Calls.clear();
    auto consumer = AddConsumer("c", 0);
    Touch(0, TouchPhase::Began, {500, 500});
    for (Vector2 at : c.moves) Touch(0, TouchPhase::Moved, at);
    Touch(0, TouchPhase::Ended, c.moves.back());
    EXPECT_TRUE(Has("up"));
    EXPECT_EQ(Has("flick"), c.flick);
    // A consumer left registered here would win the next case's touch, being the earlier of two
    // equal orders.
    m_Manager->UnregisterGesture(*consumer);
  }
}

TEST_F(GestureFixture, RefusedDownGoesToTheNextConsumerOrToNone) {
  AddConsumer("refuses", 1, false);
  auto taker = AddConsumer("takes", 2);
  Stroke(0, {100, 100}, {10, 0}, 3);
  ASSERT_FALSE(m_Calls.empty());
  for (const auto& call : m_Calls) EXPECT_EQ(call.consumer, "takes");

  m_Calls.clear();
  taker->accept = false;
  Stroke(0, {100, 100}, {10, 0}, 3);
  EXPECT_TRUE(m_Calls.empty()) << "a touch nobody takes yields no down, drag, up or flick";
  EXPECT_FALSE(m_Manager->HasProcessingGesture(0));
}

TEST_F(GestureFixture, DestroyedConsumerIsSkipped) {
  auto gone = AddConsumer("gone", 1);
  AddConsumer("stays", 2);
  Destroy(gone->gameObject());
  RunFrames(1);
  Stroke(0, {100, 100}, {10, 0}, 2);
  ASSERT_FALSE(m_Calls.empty());
  for (const auto& call : m_Calls) EXPECT_EQ(call.consumer, "stays");
}

TEST_F(GestureFixture, TraceKeepsTheLastTwentySamples) {
  AddConsumer("c", 0);
  Touch(0, TouchPhase::Began, {0, 0});
  for (int i = 1; i <= 25; ++i) Touch(0, TouchPhase::Moved, {static_cast<float>(i * 10), 0});

  const auto& positions = m_Manager->TracePositions(0);
  ASSERT_EQ(positions.size(), 20u);
  EXPECT_EQ(m_Manager->TraceTimes(0).size(), 20u);
  // Samples 6 to 25 remain of the 25 moves, so the oldest is 6 * 10 = 60.
  EXPECT_FLOAT_EQ(positions.front().x, 60);
  EXPECT_FLOAT_EQ(positions.back().x, 250);
  const GestureCall& last = m_Calls.back();
  EXPECT_EQ(last.what, "drag");
  // The time covers twenty frames of 1/60 s, but the distance covers nineteen gaps: 250 - 60 =
  // 190.
  EXPECT_NEAR(last.deltaTime, 20.0 / 60.0, 1e-5);
  EXPECT_FLOAT_EQ(last.dragDistance.x, 190);

  // The trace stays filled after the release until the next accepted down clears it.
  Touch(0, TouchPhase::Ended, {250, 0});
  EXPECT_EQ(m_Manager->TracePositions(0).size(), 20u);
  // The release freed pointer 0, so it takes finger 1. That down clears the old samples and adds
  // none itself.
  Touch(1, TouchPhase::Began, {0, 0});
  EXPECT_TRUE(m_Manager->TracePositions(0).empty());
}

TEST_F(GestureFixture, TraceVectorClampsItsOffsets) {
  AddConsumer("c", 0);
  Touch(0, TouchPhase::Began, {0, 0});
  for (int i = 1; i <= 6; ++i) Touch(0, TouchPhase::Moved, {static_cast<float>(i * i), 0});
  // Positions oldest first: 1 4 9 16 25 36.
  struct Case {
    int start, end;
    float x;
  };
  // The first offset skips samples on the oldest side, the second on the newest: {2, 0} is 36 - 9
  // = 27 and {0, 2} is 16 - 1 = 15. A start of 99 lands on the newest sample and leaves 0, while
  // an end of 99 still gives the full 35. With {4, 3} the offsets cross on 25 and 9, and the
  // result is the positive 16.
  const Case cases[] = {{0, 0, 35}, {-3, 0, 35}, {2, 0, 27}, {99, 0, 0}, {0, 2, 15}, {0, 99, 35}, {4, 3, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + "," + std::to_string(c.end));
    EXPECT_FLOAT_EQ(m_Manager->GetTraceVector(0, c.start, c.end).x, c.x);
  }
  EXPECT_EQ(m_Manager->GetTraceVector(1, 0, 0), Vector3::Zero());
  EXPECT_FLOAT_EQ(m_Manager->GetTraceDeltaTime(1), 0);
}

TEST_F(GestureFixture, SecondFingerIsFollowedOnlyWhenListedSecond) {
  AddConsumer("c", 0);
  Touch(10, TouchPhase::Began, {100, 100});  // first listed: adopted by pointer 0
  Touch(11, TouchPhase::Began, {200, 200});  // second listed: adopted by pointer 1
  EXPECT_EQ(m_Manager->TouchIdOf(0), 10);
  EXPECT_EQ(m_Manager->TouchIdOf(1), 11);
  ASSERT_GE(m_Calls.size(), 2u);
  EXPECT_EQ(m_Calls.back().what, "down");
  EXPECT_EQ(m_Calls.back().no, 1);

  Touch(10, TouchPhase::Ended, {100, 100});
  // Finger 11 is first in the list now, but it began earlier and belongs to pointer 1, so pointer
  // 0 stays free.
  EXPECT_EQ(m_Manager->TouchIdOf(0), -1);
  // Finger 12 is listed second (after 11): pointer 0 only adopts a newly begun first-listed touch.
  m_Calls.clear();
  Touch(12, TouchPhase::Began, {300, 300});
  EXPECT_EQ(m_Manager->TouchIdOf(0), -1);
  EXPECT_EQ(m_Manager->TouchIdOf(1), 11);
  for (const auto& call : m_Calls) EXPECT_NE(call.what, "down");

  Touch(11, TouchPhase::Ended, {200, 200});
  Touch(12, TouchPhase::Ended, {300, 300});
  m_Calls.clear();
  Touch(13, TouchPhase::Began, {400, 400});
  EXPECT_EQ(m_Manager->TouchIdOf(0), 13);
  ASSERT_EQ(m_Calls.size(), 1u);
  EXPECT_EQ(m_Calls.front().what, "down");
  EXPECT_EQ(m_Calls.front().no, 0);
}

TEST_F(GestureFixture, FingerZeroIsFollowedBeforeAnyRelease) {
  AddConsumer("c", 0);
  // Pointer 0 starts out with identifier 0, not with the -1 that a release leaves behind. A first
  // finger numbered 0 must still give exactly one down.
  EXPECT_EQ(m_Manager->TouchIdOf(0), 0);
  EXPECT_EQ(m_Manager->TouchIdOf(1), -1);
  Touch(0, TouchPhase::Began, {100, 100});
  EXPECT_EQ(m_Calls.size(), 1u);
}

TEST_F(GestureFixture, DuplicateManagerRemovesItself) {
  auto second = Make<InputGestureManager>("Gestures2");
  Ref<GameObject> secondObject = second->gameObject();
  RunFrames(1);
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(InputGestureManager::Instance(), m_Manager);
}

TEST_F(GestureFixture, DebugOverlayShowsPointerZero) {
  EXPECT_TRUE(m_Manager->OnGUI().empty());
  AddConsumer("c", 0);
  m_Manager->isDebug = true;
  Touch(0, TouchPhase::Began, {100, 200});
  Touch(0, TouchPhase::Moved, {130, 200});
  auto labels = m_Manager->OnGUI();
  EXPECT_EQ(m_Manager->style.fontSize, 30);
  ASSERT_EQ(labels.size(), 8u);
  EXPECT_EQ(labels.at(0).text, "ScreenPosition = (130.0, 200.0, 0.0)");
  EXPECT_EQ(labels.at(2).text, "IsDown = False");
  EXPECT_EQ(labels.at(3).text, "IsDrag = True");
  // The down at 100 is not traced, so 130 is the single sample and the distance is zero although
  // the finger moved by 30.
  EXPECT_EQ(labels.at(6).text, "DragDistance = (0.0, 0.0, 0.0)");
  EXPECT_EQ(labels.at(7).text, "ProcessingGesture = live");
  for (size_t i = 0; i < labels.size(); ++i) {
    EXPECT_FLOAT_EQ(labels.at(i).rect.x, 150);
    EXPECT_FLOAT_EQ(labels.at(i).rect.y, 300 + 40.0f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(labels.at(i).rect.width, 300);
    EXPECT_FLOAT_EQ(labels.at(i).rect.height, 20);
  }
}

class MouseGestureFixture : public GestureFixture {
 protected:
  void SetUp() override {
    GestureFixture::SetUp();
    m_Manager->m_isUseRemote = false;
  }
};

TEST_F(MouseGestureFixture, FirstFrameOfAPressIsADownAndAZeroDrag) {
  AddConsumer("c", 0);
  Input::InjectMouse({300, 400}, true);
  RunFrames(1);
  // A mouse press gives two calls in its first frame, where a touch that begins gives one: the
  // press position is sampled at once.
  ASSERT_EQ(m_Calls.size(), 2u);
  EXPECT_EQ(m_Calls.at(0).what, "down");
  EXPECT_EQ(m_Calls.at(1).what, "drag");
  EXPECT_EQ(m_Calls.at(1).dragDistance, Vector3::Zero());
  EXPECT_FLOAT_EQ(m_Calls.at(1).screen.x, 300);

  Input::InjectMouseMove({340, 400});
  RunFrames(1);
  Input::InjectMouse({380, 400}, false);
  RunFrames(1);
  // The samples are 300 and 340, hence 40 below; with the release at 380 it would be 80.
  EXPECT_EQ(Sequence(), (std::vector<std::string>{"down", "drag", "up", "flick"}));
  EXPECT_FLOAT_EQ(m_Calls.back().dragDistance.x, 40);  // the release position is not traced
}

}  // namespace
}  // namespace wr::test
