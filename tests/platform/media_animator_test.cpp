// Animation state machines: transitions by trigger, int and exit time; events calling registered
// operations with their argument in the right frame; behaviours; freezing; the state hash.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/animator.h"
#include "platform/reflection.h"
#include "platform/sprite_renderer.h"
#include "support/engine_fixture.h"

namespace wr::test {

// Receives animation events.
class MediaEventProbe : public Component {
 public:
  std::vector<std::string> calls;
  // Stamps the call with the current frame number, so a test can check the exact frame in which
  // the event fired.
  void Hit(int v) { calls.push_back("Hit " + std::to_string(v) + " @" + std::to_string(Time::frameCount())); }
  void Ping() { calls.push_back("Ping"); }
};

// Told when the state machine is entered; sets the int parameter "Random" like the cat does.
class MediaProbeBehaviour : public StateMachineBehaviour {
 public:
  // Static, so tests can read the count without holding the behaviour's instance. The fixture sets
  // it back to zero before each animator is activated.
  static inline int enters = 0;
  void OnStateMachineEnter(Animator& animator, int) override {
    ++enters;
    // The value tells entries apart: 41 after the first, 42 after the second.
    animator.SetInteger("Random", 40 + enters);
  }
};

// From an animation event: makes a new animated object and switches another animator off.
class MediaSpawnProbe : public Component {
 public:
  Ref<Animator> victim;
  Ref<Animator> spawned;
  // Runs in the middle of the frame's animation step, called by an event. It therefore changes the
  // set of animators while they are being advanced, which is the situation the test needs.
  void Spawn() {
    auto late = World::Current().CreateObject("Late");
    spawned = late->AddComponent<Animator>();
    spawned->controller = "anim/TestDoor";
    if (victim) victim->SetEnabled(false);
  }
};

}  // namespace wr::test

namespace wr::test {
// The names given here are what the "op" fields of the clips' events refer to, so they must match
// the controller text exactly.
WR_REGISTER_COMPONENT(MediaEventProbe) {
  t.Op("Hit", &MediaEventProbe::Hit);
  t.Op("Ping", &MediaEventProbe::Ping);
}
WR_REGISTER_COMPONENT(MediaSpawnProbe) { t.Op("Spawn", &MediaSpawnProbe::Spawn); }
WR_REGISTER_BEHAVIOUR(MediaProbeBehaviour);

namespace {

const char* kDoor = R"({
  "parameters": [
    {"name": "OpenTrigger", "type": "trigger"},
    {"name": "Sleep", "type": "int"},
    {"name": "Random", "type": "int"},
    {"name": "Lit", "type": "bool", "default": true}
  ],
  "clips": {
    "Idle": {"length": 1, "loop": true},
    "Open": {
      "length": 0.5,
      "tracks": [
        {"path": "Lid", "property": "position.y", "keys": [{"t": 0, "v": 0}, {"t": 0.5, "v": 1}]},
        {"path": "Lid", "property": "alpha", "keys": [{"t": 0, "v": 1, "interp": "constant"}, {"t": 0.5, "v": 0}]},
        {"path": "Lid", "property": "active", "keys": [{"t": 0, "v": true}, {"t": 0.5, "v": false}]}
      ],
      "events": [{"time": 0.26, "op": "Hit", "int": 7}, {"time": 0.5, "op": "Ping"}]
    },
    "Nap": {"length": 2, "loop": true, "events": [{"time": 0.5, "op": "Ping"}]}
  },
  "Base Layer": {
    "default": "Idle",
    "behaviours": ["MediaProbeBehaviour"],
    "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Open", "clip": "Open"}, {"name": "Done"},
               {"name": "Nap", "clip": "Nap"}],
    "transitions": [
      {"from": "any", "to": "Nap", "conditions": [{"param": "Sleep", "mode": "equals", "value": 1}]},
      {"from": "Idle", "to": "Open", "conditions": [{"param": "OpenTrigger"}]},
      {"from": "Open", "to": "Done", "exitTime": 1},
      {"from": "Nap", "to": "exit", "conditions": [{"param": "Sleep", "mode": "equals", "value": 0}]}
    ]
  }
})";

// Builds a door whose animator and event probe share one object, with a child named "Lid" for the
// tracks to move. The controller is parsed from text in memory and stored under a name, so no
// asset file is needed.
class AnimatorTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    std::vector<std::string> errors;
    auto ctrl = AnimatorControllers::Parse(kDoor, "anim/TestDoor.json", errors);
    // Ends SetUp if the text was refused. The check for an empty list keeps the message from
    // reading an element that is not there.
    ASSERT_TRUE(ctrl) << (errors.empty() ? "" : errors[0]);
    AnimatorControllers::Put("anim/TestDoor", ctrl);
    // Must come before the activation below, which enters the machine and counts as the first
    // entry.
    MediaProbeBehaviour::enters = 0;
    // The object stays inactive until the controller name, the probe and the lid are all in place,
    // so the animator never starts on a half-built door.
    m_Animator = MakeInactive<Animator>("Door");
    m_Animator->controller = "anim/TestDoor";
    m_Probe = m_Animator->gameObject()->AddComponent<MediaEventProbe>();
    m_Lid = world().CreateObject("Lid");
    // The tracks find their target by the path "Lid" relative to the animator's object, so both
    // the name and the parent matter.
    m_Lid->transform()->SetParent(m_Animator->transform(), false);
    m_LidSprite = m_Lid->AddComponent<SpriteRenderer>();
    m_Animator->gameObject()->SetActive(true);
  }
  void TearDown() override {
    // The controllers are kept in a store shared by all tests. Emptying it keeps this test's
    // entries from being found by the next one.
    AnimatorControllers::ClearCache();
    EngineFixture::TearDown();
  }
  bool InState(const char* name) { return m_Animator->GetCurrentAnimatorStateInfo(0).IsName(name); }

  Ref<Animator> m_Animator;
  Ref<MediaEventProbe> m_Probe;
  Ref<GameObject> m_Lid;
  Ref<SpriteRenderer> m_LidSprite;
};

TEST_F(AnimatorTest, StateHashIsFixedAndMatchesTheCurrentState) {
  // Fixed numbers pin the hash itself: a different algorithm would fail here even if every name
  // still agreed with its own hash. The negative value below shows that the result is signed.
  EXPECT_EQ(Animator::StringToHash("Base Layer.X"), 1565930595);
  EXPECT_EQ(Animator::StringToHash("X"), -586408409);
  EXPECT_NE(Animator::StringToHash("Base Layer.Idle"), Animator::StringToHash("Base Layer.Open"));
  RunFrames(1);
  AnimatorStateInfo info = m_Animator->GetCurrentAnimatorStateInfo(0);
  // The full path includes the layer's name, whereas IsName accepts the state's name with or
  // without it.
  EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.Idle"));
  EXPECT_TRUE(info.IsName("Idle"));
  EXPECT_TRUE(info.IsName("Base Layer.Idle"));
  EXPECT_FALSE(info.IsName("Open"));
}

TEST_F(AnimatorTest, TriggerTransitionAndEventsFireInTheRightFrames) {
  RunFrames(1);
  EXPECT_TRUE(InState("Idle"));
  m_Animator->SetTrigger("OpenTrigger");
  // The trigger is set between two frames, so the next frame is the one that takes the transition.
  // It also counts as the first 1/60 s of Open.
  long triggerFrame = Time::frameCount() + 1;
  RunFrames(1);  // the same frame's animation step takes the transition
  EXPECT_TRUE(InState("Open"));
  RunFrames(1);
  EXPECT_TRUE(InState("Open")) << "the trigger was consumed";

  // The event at 0.26 s fires in the 16th frame of the state (16/60 s), not before.
  RunFrames(13);
  // Open has now run for 1 + 1 + 13 = 15 frames, or 0.25 s, just short of the event at 0.26 s.
  EXPECT_TRUE(m_Probe->calls.empty());
  RunFrames(1);
  ASSERT_EQ(m_Probe->calls.size(), 1u);
  // The 16th frame of the state is 15 after the one that entered it.
  EXPECT_EQ(m_Probe->calls[0], "Hit 7 @" + std::to_string(triggerFrame + 15));
  // The lid rises in a straight line from 0 to 1 over 0.5 s, so 16/60 s puts it at about 0.533.
  EXPECT_NEAR(m_Lid->transform()->localPosition().y, 16.0f / 60.0f / 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(m_LidSprite->color.a, 1.0f);  // constant segment

  // Brings the state to 32 frames, about 0.533 s, past the clip's end. The event placed exactly on
  // that end must still fire.
  RunFrames(16);
  // The first entry is compared with itself, as its text was checked above. What counts here is
  // that just one Ping was added.
  EXPECT_EQ(m_Probe->calls, (std::vector<std::string>{m_Probe->calls[0], "Ping"}));
  EXPECT_FALSE(m_Lid->activeSelf());  // the active track switched it off at the end
  RunFrames(2);
  EXPECT_TRUE(InState("Done"));
  // Neither holding at the end nor moving on to Done may fire an event again.
  EXPECT_EQ(m_Probe->calls.size(), 2u);
}

TEST_F(AnimatorTest, DisabledAnimatorIsFrozenAndDeactivationRestarts) {
  RunFrames(1);
  m_Animator->SetTrigger("OpenTrigger");
  // Six frames are 0.1 s, a fifth of the clip, so there is a position in mid-movement to hold.
  RunFrames(6);
  float y = m_Lid->transform()->localPosition().y;
  float t = m_Animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
  m_Animator->SetEnabled(false);
  // Half a second more would have passed the Hit event and the clip's end, so unchanged values and
  // an empty call list show a true standstill.
  RunFrames(30);
  EXPECT_FLOAT_EQ(m_Lid->transform()->localPosition().y, y);
  EXPECT_FLOAT_EQ(m_Animator->GetCurrentAnimatorStateInfo(0).normalizedTime, t);
  EXPECT_TRUE(m_Probe->calls.empty());
  m_Animator->SetEnabled(true);
  RunFrames(1);
  EXPECT_TRUE(InState("Open"));
  // Enabling the component resumes from the held time; it does not start the state over.
  EXPECT_GT(m_Animator->GetCurrentAnimatorStateInfo(0).normalizedTime, t);

  // Switching the object off and on starts the machine afresh.
  m_Animator->gameObject()->SetActive(false);
  m_Animator->gameObject()->SetActive(true);
  // Checked before any frame runs: activation alone puts the machine back into its default state.
  EXPECT_TRUE(InState("Idle"));
  RunFrames(1);
  // The trigger was used up before the restart, so the fresh machine has no reason to open.
  EXPECT_TRUE(InState("Idle"));
  // One entry from SetUp and one from switching the object. Disabling and enabling the component
  // alone added none.
  EXPECT_EQ(MediaProbeBehaviour::enters, 2);
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesAnimation) {
  RunFrames(1);
  m_Animator->SetTrigger("OpenTrigger");
  Time::SetTimeScale(0);
  RunFrames(20);
  EXPECT_TRUE(InState("Idle")) << "not even transitions run while the game is paused";
  Time::SetTimeScale(1);
  // The trigger set before the pause is kept through it and acts in the first frame in which time
  // moves again.
  RunFrames(1);
  EXPECT_TRUE(InState("Open"));
}

TEST_F(AnimatorTest, IntParameterAnyStateAndExitReenterTheMachine) {
  RunFrames(1);
  EXPECT_EQ(MediaProbeBehaviour::enters, 1);
  EXPECT_EQ(m_Animator->GetInteger("Random"), 41);
  m_Animator->SetInteger("Sleep", 1);
  RunFrames(1);
  EXPECT_TRUE(InState("Nap"));
  RunFrames(5);
  // Sleep is still 1, so the condition holds in every frame. Restarting Nap each time would keep
  // it from ever reaching its event.
  EXPECT_TRUE(InState("Nap")) << "an any-state transition does not restart its own target";
  // A looping clip fires its event on every pass.
  RunFrames(60 * 4);
  // Nap has run 1 + 5 + 240 = 246 frames, or 4.1 s. With a length of 2 s its event falls at 0.5 s
  // and 2.5 s; the third, at 4.5 s, is still to come.
  EXPECT_EQ(m_Probe->calls.size(), 2u);
  m_Animator->SetInteger("Sleep", 0);
  RunFrames(1);
  EXPECT_TRUE(InState("Idle"));
  // Leaving through "exit" runs the machine's entry behaviour again, so Random changes from 41 to
  // 42 as well.
  EXPECT_EQ(MediaProbeBehaviour::enters, 2);
  EXPECT_EQ(m_Animator->GetInteger("Random"), 42);
}

TEST_F(AnimatorTest, ParametersOfWrongNameOrTypeWarnAndChangeNothing) {
  LogCapture cap;
  m_Animator->SetTrigger("Nope");
  // Right name, wrong type: the call must not arm the trigger, which the Idle check after three
  // frames confirms.
  m_Animator->SetBool("OpenTrigger", true);
  EXPECT_TRUE(cap.Contains("parameter 'Nope' does not exist"));
  EXPECT_TRUE(cap.Contains("'OpenTrigger' is a trigger"));
  // True without having been set, from the default in the controller text.
  EXPECT_TRUE(m_Animator->GetBool("Lit"));
  m_Animator->SetBool("Lit", false);
  EXPECT_FALSE(m_Animator->GetBool("Lit"));
  RunFrames(3);
  EXPECT_TRUE(InState("Idle"));
}

TEST_F(AnimatorTest, SwitchedOffComponentStillHearsEvents) {
  m_Probe->SetEnabled(false);
  RunFrames(1);
  m_Animator->SetTrigger("OpenTrigger");
  // Twenty frames are about 0.333 s, after Hit at 0.26 s and before Ping at 0.5 s, so exactly one
  // call is due.
  RunFrames(20);
  ASSERT_EQ(m_Probe->calls.size(), 1u);
  // A search limited to position 0 is a prefix test, which leaves out the frame number at the end.
  EXPECT_EQ(m_Probe->calls[0].rfind("Hit 7", 0), 0u);
}

TEST_F(AnimatorTest, EventWithoutReceiverIsLogged) {
  DestroyComponent(m_Probe);
  // The probe is only gone at the end of a frame, so one has to pass before the door opens.
  RunFrames(1);
  LogCapture cap;
  m_Animator->SetTrigger("OpenTrigger");
  RunFrames(20);
  EXPECT_TRUE(cap.Contains("animation event 'Hit' has no receiver"));
}

TEST_F(AnimatorTest, MissingControllerLeavesTheAnimatorIdle) {
  LogCapture cap;
  auto a = MakeInactive<Animator>("Lost");
  a->controller = "anim/NoSuchController";
  a->gameObject()->SetActive(true);
  RunFrames(2);
  EXPECT_TRUE(cap.Contains("animation controller 'anim/NoSuchController' not found"));
  // With no machine to run there is no current state, and its hash reads 0.
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).fullPathHash, 0);
}

TEST_F(AnimatorTest, AHugeSpeedNeverRunsTheClockToInfinity) {
  // Close to the largest float, about 3.4e38. A single frame of 1/60 s would move the clock by
  // some 5e36 s, so the looping clip's passes cannot be walked one by one and the frame must still
  // finish.
  m_Animator->speed = 3e38f;
  m_Animator->SetInteger("Sleep", 1);  // into the looping clip with an event
  RunFrames(10);
  EXPECT_TRUE(InState("Nap"));
  EXPECT_TRUE(std::isfinite(m_Animator->GetCurrentAnimatorStateInfo(0).normalizedTime));
}

// The frame's animators are the ones it began with: one an event makes starts in the next frame,
// one an earlier animator's event switches off is not advanced.
TEST_F(AnimatorTest, AnimatorsMadeOrSwitchedOffByAnEventWaitForTheNextFrame) {
  std::vector<std::string> errors;
  auto spawner = AnimatorControllers::Parse(R"({
    "clips": {"Go": {"length": 1, "loop": true, "events": [{"time": 0.25, "op": "Spawn"}]}},
    "Base Layer": {"default": "Go", "states": [{"name": "Go", "clip": "Go"}]}})", "anim/TestSpawner.json", errors);
  ASSERT_TRUE(spawner) << (errors.empty() ? "" : errors[0]);
  AnimatorControllers::Put("anim/TestSpawner", spawner);
  auto source = MakeInactive<Animator>("Spawner");
  source->controller = "anim/TestSpawner";
  auto probe = source->gameObject()->AddComponent<MediaSpawnProbe>();
  probe->victim = MakeInactive<Animator>("Victim");  // after the spawner in the world's order
  probe->victim->controller = "anim/TestDoor";
  probe->victim->gameObject()->SetActive(true);
  source->gameObject()->SetActive(true);
  float victimTime = 0;
  // The event is due after about 15 frames, and the limit of 60 only keeps a failure from looping
  // forever. The victim's time is read before each frame, so at the end it is the value from just
  // before the event.
  for (int frame = 0; frame < 60 && !probe->spawned; ++frame) {
    victimTime = probe->victim->GetCurrentAnimatorStateInfo(0).normalizedTime;
    RunFrames(1);
  }
  ASSERT_TRUE(probe->spawned);
  // Shows that the victim had been running, so the equality below is not just zero against zero.
  EXPECT_GT(victimTime, 0.0f);
  EXPECT_FLOAT_EQ(probe->victim->GetCurrentAnimatorStateInfo(0).normalizedTime, victimTime);
  // The new animator exists but has not been advanced in the frame that made it; the next frame
  // moves it.
  EXPECT_FLOAT_EQ(probe->spawned->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  RunFrames(1);
  EXPECT_GT(probe->spawned->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  EXPECT_FLOAT_EQ(probe->victim->GetCurrentAnimatorStateInfo(0).normalizedTime, victimTime);
}

TEST(AnimatorControllerParse, FaultsNameTheFileAndField) {
  struct Case {
    const char* text;
    const char* fault;
  };
  // Each row pairs a controller text with a piece of the message it must cause. "Expected a finite
  // number" also stands for finite values beyond the accepted range, such as a speed of -1000 or
  // an exit time of 1e20. The value 1e39 fits a double but not a float, and 99999999999 is beyond
  // a 32-bit int.
  const Case cases[] = {
      {R"({"parameters": []})", "Base Layer: missing"},
      {R"({"Base Layer": {"states": [{"name": "A"}],
           "transitions": [{"from": "A", "to": "B", "exitTime": 1}]}})", "transitions[0].to: unknown state 'B'"},
      {R"({"parameters": [{"name": "T", "type": "trigger"}], "Base Layer": {"states": [{"name": "A"}],
           "transitions": [{"from": "any", "to": "A", "conditions": [{"param": "T", "mode": "equals", "value": 1}]}]}})",
       "conditions[0].mode: a trigger condition"},
      {R"({"clips": {"C": {"length": 1, "tracks": [{"property": "wobble", "keys": [{"t": 0, "v": 1}]}]}},
           "Base Layer": {"states": [{"name": "A", "clip": "C"}]}})", "clips.C.tracks[0].property: unknown property"},
      {R"({"clips": {"C": {"length": 1, "events": [{"time": 2, "op": "X"}]}},
           "Base Layer": {"states": [{"name": "A", "clip": "C"}]}})", "event 'X' lies outside the clip"},
      {R"({"Base Layer": {"states": [{"name": "A", "behaviours": ["Nobody"]}]}})", "unknown state behaviour 'Nobody'"},
      {R"({"Base Layer": {"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]}})",
       "needs conditions or an exit time"},
      {R"({"clips": {"C": {"length": 1, "tracks": [{"property": "enabled", "component": "Nope", "keys": [{"t": 0, "v": true}]}]}},
           "Base Layer": {"states": [{"name": "A", "clip": "C"}]}})", "unknown component type 'Nope'"},
      {"not json", "not a JSON object"},
      // Non-finite and absurd numbers are refused before they reach the clock.
      {R"({"Base Layer": {"states": [{"name": "A", "speed": 3e38}]}})", "states[0].speed: expected a finite number"},
      {R"({"Base Layer": {"states": [{"name": "A", "speed": -1000}]}})", "states[0].speed: expected a finite number"},
      {R"({"clips": {"C": {"length": 1e30}}, "Base Layer": {"states": [{"name": "A", "clip": "C"}]}})",
       "clips.C.length: expected a finite number"},
      {R"({"clips": {"C": {"length": 1, "tracks": [{"property": "position.x", "keys": [{"t": 0, "v": 1e39}]}]}},
           "Base Layer": {"states": [{"name": "A", "clip": "C"}]}})", "keys[0].v: expected a finite number"},
      {R"({"clips": {"C": {"length": 1, "events": [{"time": 0, "op": "X", "int": 99999999999}]}},
           "Base Layer": {"states": [{"name": "A", "clip": "C"}]}})", "events[0].int: expected an integer in int range"},
      {R"({"parameters": [{"name": "N", "type": "int", "default": 1e300}], "Base Layer": {"states": [{"name": "A"}]}})",
       "parameters[0].default: expected a finite number"},
      {R"({"Base Layer": {"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "exitTime": 1e20}]}})",
       "transitions[0].exitTime: expected a finite number"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    auto ctrl = AnimatorControllers::Parse(c.text, "anim/Bad.json", errors);
    EXPECT_FALSE(ctrl) << c.fault;
    // Has to stop the test, because the last check reads errors[0] for its message.
    ASSERT_FALSE(errors.empty()) << c.fault;
    bool found = false;
    // Several faults may be reported, so any one may match, but the file name and the expected
    // piece must stand in the same message.
    for (const auto& e : errors) found = found || (e.find(c.fault) != std::string::npos && e.rfind("anim/Bad.json: ", 0) == 0);
    EXPECT_TRUE(found) << c.fault << " not in " << errors[0];
  }
}

TEST(AnimTrackEvaluate, ConstantLinearAndEasedSegments) {
  // A key's interpolation governs the segment that starts at it: linear from 0 to 1, eased from 1
  // to 2, constant from 2 to 3.
  AnimTrack track;
  track.property = TrackProperty::PositionX;
  track.keys = {{0, 0, nullptr, KeyInterp::Linear}, {1, 10, nullptr, KeyInterp::Eased},
                {2, 20, nullptr, KeyInterp::Constant}, {3, 30, nullptr, KeyInterp::Linear}};
  struct Case {
    float t, v;
  };
  // Times before the first key and after the last take that key's value. The eased row uses 3u² -
  // 2u³: at u = 0.25 this is 0.1875 - 0.03125 = 0.15625 of the way from 10 to 20.
  const Case cases[] = {{-1, 0}, {0.5f, 5}, {1.5f, 15}, {1.25f, 10 + 10 * 0.15625f}, {2.5f, 20}, {3, 30}, {9, 30}};
  for (const Case& c : cases) EXPECT_NEAR(track.Evaluate(c.t), c.v, 1e-4f) << "t=" << c.t;
}

}  // namespace
}  // namespace wr::test
