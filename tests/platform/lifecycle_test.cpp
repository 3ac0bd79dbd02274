// The lifecycle contract: which steps run, in which order, for each way an object comes and goes.

#include <gtest/gtest.h>

#include "platform/reflection.h"
#include "platform/world.h"
#include "support/engine_fixture.h"

namespace wr {

// Drives components through activation, disabling, destruction and whole frames, then compares the
// exact list of hooks that ran with the expected one. The probe components append to this one
// shared vector, so it shows the order between objects as well as within one. A test sets the
// stage, empties the vector, takes the step it is about, runs frames and compares. Being a global,
// the vector outlives each test, so the fixture empties it again in SetUp.
std::vector<std::string> g_Calls;

// The label is read when a hook runs, not when the component is added, so it must be set before
// activation if Awake is to carry it. A recorder labelled "a" then logs "a.Awake".
class Recorder : public Component {
 public:
  std::string m_Label = "r";

 protected:
  void Awake() override { g_Calls.push_back(m_Label + ".Awake"); }
  void OnEnable() override { g_Calls.push_back(m_Label + ".OnEnable"); }
  void Start() override { g_Calls.push_back(m_Label + ".Start"); }
  void Update() override { g_Calls.push_back(m_Label + ".Update"); }
  void OnDisable() override { g_Calls.push_back(m_Label + ".OnDisable"); }
  void OnDestroy() override { g_Calls.push_back(m_Label + ".OnDestroy"); }
};

WR_REGISTER_COMPONENT(Recorder) { t.Field("m_Label", &Recorder::m_Label); }

namespace {

using Calls = std::vector<std::string>;

class LifecycleTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    g_Calls.clear();
  }
  // An object with two recorders "a" and "b".
  Ref<GameObject> MakePair(bool active) {
    Ref<GameObject> obj = world().CreateObject("Pair");
    // The object is switched off before the recorders are added, so Awake and OnEnable wait until
    // both labels are set. Otherwise they could be logged under the default label "r".
    obj->SetActive(false);
    obj->AddComponent<Recorder>()->m_Label = "a";
    obj->AddComponent<Recorder>()->m_Label = "b";
    // From here the log holds only what activation itself causes, whichever way the pair was asked
    // for.
    g_Calls.clear();
    if (active) obj->SetActive(true);
    return obj;
  }
};

// One row of the table. The act runs after the pair is built, and the expected list is the whole
// log at its end, so activation calls count unless the act clears them.
struct Case {
  const char* name;
  std::function<void(LifecycleTest&, Ref<GameObject>&)> act;
  bool startActive;
  Calls expected;
};

TEST_F(LifecycleTest, StepsFollowTheContractForEachTransition) {
  const std::vector<Case> cases = {
      {"activation runs Awake then OnEnable per component in order", [](LifecycleTest&, Ref<GameObject>&) {}, true,
       {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}},
      {"an inactive object runs nothing", [](LifecycleTest&, Ref<GameObject>&) {}, false, {}},
      {"Start comes before the first Update, in the next frame",
       [](LifecycleTest& t, Ref<GameObject>&) {
         // Drops the Awake and OnEnable calls of MakePair. Two frames then give each recorder one
         // Start and two Updates.
         g_Calls.clear();
         t.RunFrames(2);
       },
       true, {"a.Start", "b.Start", "a.Update", "b.Update", "a.Update", "b.Update"}},
      {"deactivation disables, reactivation enables without a second Awake",
       [](LifecycleTest&, Ref<GameObject>& o) {
         g_Calls.clear();
         // No frame runs between or after the two switches, so neither a Start nor an Update can
         // appear in the list.
         o->SetActive(false);
         o->SetActive(true);
       },
       true, {"a.OnDisable", "b.OnDisable", "a.OnEnable", "b.OnEnable"}},
      {"disabling one component disables only it and stops its Update",
       [](LifecycleTest& t, Ref<GameObject>& o) {
         // Gets both Starts out of the way, so that the later frame can show only the Update of
         // "b".
         t.RunFrames(1);
         g_Calls.clear();
         o->GetComponent<Recorder>()->SetEnabled(false);
         t.RunFrames(1);
       },
       true, {"a.OnDisable", "b.Update"}},
      {"destroy waits for the end of the frame, then disables and destroys",
       [](LifecycleTest& t, Ref<GameObject>& o) {
         t.RunFrames(1);
         g_Calls.clear();
         Destroy(o);
         // A marker put in by hand: with "asked" first in the list, Destroy must have returned
         // before any hook ran.
         g_Calls.push_back("asked");
         t.RunFrames(1);
       },
       true, {"asked", "a.Update", "b.Update", "a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}},
      {"an object that never was active is destroyed without steps",
       [](LifecycleTest& t, Ref<GameObject>& o) {
         Destroy(o);
         t.RunFrames(1);
       },
       false, {}},
      {"a disabled component is awoken but never enabled nor started",
       [](LifecycleTest& t, Ref<GameObject>& o) {
         // Switched off while the object is still inactive. Awake follows the object's activation,
         // while OnEnable and Start also need the component's own switch, so "a" logs nothing but
         // its Awake.
         o->GetComponent<Recorder>()->SetEnabled(false);
         o->SetActive(true);
         t.RunFrames(1);
       },
       false, {"a.Awake", "b.Awake", "b.OnEnable", "b.Start", "b.Update"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_Calls.clear();
    Ref<GameObject> obj = MakePair(c.startActive);
    c.act(*this, obj);
    EXPECT_EQ(g_Calls, c.expected);
    // The cases that destroy the pair and run a frame leave this reference empty, hence the test.
    if (obj) Destroy(obj);
    // Destruction waits for the end of a frame. Without this one the old pair would still be there
    // to log updates into the next case.
    RunFrames(1);
  }
}

TEST_F(LifecycleTest, ChildrenFollowTheirParentsActivation) {
  Ref<GameObject> parent = world().CreateObject("Parent");
  parent->SetActive(false);
  parent->AddComponent<Recorder>()->m_Label = "p";
  auto child = world().CreateObject("Child");
  // Parenting comes before AddComponent: the child's own switch is on, so only the inactive parent
  // keeps its recorder from waking early.
  child->transform()->SetParent(parent->transform(), false);
  child->AddComponent<Recorder>()->m_Label = "c";
  auto hidden = world().CreateObject("Hidden");
  // The object's own switch stays off when the parent is shown, which is why no "h" step is
  // expected anywhere below.
  hidden->SetActive(false);
  hidden->transform()->SetParent(parent->transform(), false);
  hidden->AddComponent<Recorder>()->m_Label = "h";
  g_Calls.clear();

  parent->SetActive(true);
  EXPECT_EQ(g_Calls, (Calls{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
  EXPECT_TRUE(child->activeInHierarchy());
  EXPECT_FALSE(hidden->activeInHierarchy());

  RunFrames(1);
  g_Calls.clear();
  Destroy(parent);
  RunFrames(1);
  // The hidden child goes with its parent but logs no OnDestroy, since it was never awoken. All
  // OnDisable calls come before the first OnDestroy, parent ahead of child.
  EXPECT_EQ(g_Calls, (Calls{"p.Update", "c.Update", "p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
  EXPECT_FALSE(child);
  EXPECT_FALSE(hidden);
}

TEST_F(LifecycleTest, RefReadsEmptyOnlyAfterTheFrameOfTheDestroy) {
  Ref<Recorder> rec = Make<Recorder>("Thing");
  Ref<GameObject> obj = rec->gameObject();
  Destroy(obj);
  EXPECT_TRUE(obj) << "still there until the end of the frame";
  EXPECT_TRUE(rec);
  RunFrames(1);
  EXPECT_FALSE(obj);
  EXPECT_FALSE(rec);
  // Access through an emptied reference throws instead of reaching a destroyed component.
  EXPECT_THROW(rec->m_Label = "x", NullReferenceError);
}

TEST_F(LifecycleTest, DelayedDestroyCountsScaledTime) {
  Ref<Recorder> rec = Make<Recorder>("Later");
  DestroyComponent(rec, 0.5f);
  RunSeconds(0.4f);
  EXPECT_TRUE(rec);
  // At this point 0.4 s of the 0.5 s delay have passed. A full second with the clock stopped must
  // add nothing.
  Time::SetTimeScale(0);
  RunSeconds(1.0f);
  EXPECT_TRUE(rec) << "a frozen clock does not run the delay down";
  Time::SetTimeScale(1);
  // Brings the scaled time to 0.6 s, past the delay.
  RunSeconds(0.2f);
  EXPECT_FALSE(rec);
  EXPECT_TRUE(FindObject("Later")) << "destroying a component leaves its object";
}

TEST_F(LifecycleTest, TimeScaleZeroFreezesDeltaTime) {
  RunFrames(1);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60.0f);
  Time::SetTimeScale(0);
  RunFrames(1);
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60.0f);
}

// Shows a hidden object from its Update, as a tutorial shows its next bubble.
class Shower : public Component {
 public:
  Ref<GameObject> m_Target;

 protected:
  void Update() override {
    // The reference is tested first because going through an empty one throws. The activeSelf test
    // keeps later frames from activating the target again.
    if (m_Target && !m_Target->activeSelf()) m_Target->SetActive(true);
  }
};
WR_REGISTER_COMPONENT(Shower) {}

TEST_F(LifecycleTest, AnObjectShownDuringAFrameStartsBeforeThatFrameIsDrawn) {
  Ref<GameObject> bubble = MakePair(false);
  Ref<Shower> shower = Make<Shower>("Tutorial");
  RunFrames(1);  // the shower starts
  // Set only after the shower's first frame, so the bubble appears from an Update in the first of
  // the two observed frames.
  shower->m_Target = bubble;
  g_Calls.clear();
  // Puts the moment of drawing into the same log, so each "drawn" closes one frame's calls.
  engine().SetFrameObserver([] { g_Calls.push_back("drawn"); });
  RunFrames(2);
  engine().SetFrameObserver(nullptr);
  // Start swaps pictures (localised words): it must not wait for the next frame's updates.
  EXPECT_EQ(g_Calls, (Calls{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "drawn",
                            "a.Update", "b.Update", "drawn"}));
}

// Shows its target from its own Start.
class StartShower : public Component {
 public:
  Ref<GameObject> m_Target;

 protected:
  void Start() override {
    // Logged before the target is shown, so the target's Awake and OnEnable appear after it,
    // inside this Start.
    g_Calls.push_back("shower.Start");
    if (m_Target) m_Target->SetActive(true);
  }
};
WR_REGISTER_COMPONENT(StartShower) {}

// Only what has been enabled can start: a hidden object waits, however many frames pass, and an
// object a Start shows starts in the same frame, before the frame's updates.
TEST_F(LifecycleTest, StartWaitsForTheFirstEnableAndFollowsAStartThatShows) {
  Ref<GameObject> hidden = MakePair(false);
  RunFrames(3);
  EXPECT_EQ(g_Calls, Calls{});
  Ref<StartShower> shower = Make<StartShower>("Shower");
  shower->m_Target = hidden;
  g_Calls.clear();
  RunFrames(1);
  EXPECT_EQ(g_Calls, (Calls{"shower.Start", "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start",
                            "a.Update", "b.Update"}));
  // Hidden again before it ever started, a component starts when it is shown next.
  Ref<GameObject> later = MakePair(true);
  // The pair has been awoken and enabled but has seen no frame, so its Starts are still owed. Two
  // hidden frames must not run them.
  later->SetActive(false);
  RunFrames(2);
  g_Calls.clear();
  later->SetActive(true);
  RunFrames(1);
  // Its Starts come before the updates of the frame (the first pair's, then its own).
  EXPECT_EQ(g_Calls, (Calls{"a.OnEnable", "b.OnEnable", "a.Start", "b.Start", "a.Update", "b.Update", "a.Update",
                            "b.Update"}));
}

// Every step but Update: the world stops visiting it for updates after the first frame, and every
// other step must still come.
class NoUpdate : public Component {
 protected:
  void Awake() override { g_Calls.push_back("q.Awake"); }
  void OnEnable() override { g_Calls.push_back("q.OnEnable"); }
  void Start() override { g_Calls.push_back("q.Start"); }
  void OnDisable() override { g_Calls.push_back("q.OnDisable"); }
  void OnDestroy() override { g_Calls.push_back("q.OnDestroy"); }
};
WR_REGISTER_COMPONENT(NoUpdate) {}

TEST_F(LifecycleTest, AComponentWithoutUpdateStillGetsEveryOtherStep) {
  Ref<GameObject> obj = world().CreateObject("Mixed");
  obj->SetActive(false);
  obj->AddComponent<Recorder>()->m_Label = "a";
  // Placed between the two recorders, so the lists also show that it keeps its place in the order
  // of components.
  Ref<NoUpdate> quiet = obj->AddComponent<NoUpdate>();
  obj->AddComponent<Recorder>()->m_Label = "b";
  obj->SetActive(true);
  RunFrames(3);
  EXPECT_EQ(g_Calls, (Calls{"a.Awake", "a.OnEnable", "q.Awake", "q.OnEnable", "b.Awake", "b.OnEnable", "a.Start",
                            "q.Start", "b.Start", "a.Update", "b.Update", "a.Update", "b.Update", "a.Update",
                            "b.Update"}));
  g_Calls.clear();
  obj->SetActive(false);
  obj->SetActive(true);
  // Being enabled again brings no second Start: after the OnEnable calls only the updates follow.
  RunFrames(1);
  EXPECT_EQ(g_Calls, (Calls{"a.OnDisable", "q.OnDisable", "b.OnDisable", "a.OnEnable", "q.OnEnable", "b.OnEnable",
                            "a.Update", "b.Update"}));
  EXPECT_EQ(obj->GetComponent<NoUpdate>().Get(), quiet.Get()) << "its object still holds it";
  g_Calls.clear();
  Destroy(obj);
  RunFrames(1);
  EXPECT_EQ(g_Calls, (Calls{"a.Update", "b.Update", "a.OnDisable", "q.OnDisable", "b.OnDisable", "a.OnDestroy",
                            "q.OnDestroy", "b.OnDestroy"}));
  EXPECT_FALSE(quiet);
}

class Thrower : public Component {
 protected:
  void Update() override { throw std::out_of_range("index 7"); }
};
WR_REGISTER_COMPONENT(Thrower) {}

TEST_F(LifecycleTest, AnEscapingErrorIsLoggedAndTheFrameGoesOn) {
  // Made before the good recorder, so an error that ended the round of updates would be likely to
  // leave the recorder without its Update.
  Make<Thrower>("Bad");
  Ref<Recorder> good = Make<Recorder>("Good");
  LogCapture log;
  g_Calls.clear();
  RunFrames(1);
  EXPECT_TRUE(log.Contains("Thrower on '/Bad': Update skipped: index 7"));
  // Searches instead of comparing the whole log, because the recorder's first frame logs its Start
  // too.
  EXPECT_NE(std::find(g_Calls.begin(), g_Calls.end(), "r.Update"), g_Calls.end());
}

}  // namespace
}  // namespace wr
