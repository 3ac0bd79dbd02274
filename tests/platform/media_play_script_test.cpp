// Play scripts: parsing, a tap that goes through hit testing, waits, expectations and failures.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "media_support.h"
#include "platform/collider2d.h"
#include "platform/play_script.h"
#include "platform/reflection.h"
#include "platform/sprite_renderer.h"

namespace wr::test {

// Opens its box on a tap and stores a pref after a delay.
class MediaTapOpener : public Component, public IPointerClick {
 public:
  Ref<GameObject> m_Open;
  float m_Delay = 0.5f;
  // The tap only starts the countdown. Another tap while it runs starts the full delay again.
  void OnPointerClick(const PointerEventData&) override { m_Timer = m_Delay; }

 protected:
  void Update() override {
    // A negative timer means idle. The same test makes the opening happen once per tap: the frame
    // that takes the timer below zero opens the box, and the next one returns here.
    if (m_Timer < 0) return;
    m_Timer -= Time::deltaTime();
    // With an empty m_Open the countdown still runs out, but neither the object nor the pref is
    // touched.
    if (m_Timer < 0 && m_Open) {
      m_Open->SetActive(true);
      Prefs::SetInt("Opened", 1);
    }
  }

 private:
  float m_Timer = -1;
};

// Shows its object once another thread has answered (work outside the frame loop).
class MediaOutsideAnswer : public Component {
 public:
  // Borrowed from the test, which owns the flag. A worker thread writes it while Update reads it
  // on the frame loop, hence the atomic. Null means there is nothing to wait for.
  const std::atomic<bool>* answered = nullptr;
  Ref<GameObject> m_Open;

 protected:
  void Update() override {
    if (answered && answered->load() && m_Open) m_Open->SetActive(true);
  }
};

namespace {

class PlayScriptTest : public MediaFixture {
 protected:
  // Builds one scene for all the script tests. The base SetUp has to come first because it makes
  // the camera that taps are aimed through. Room stays at the origin, so the box's local (1, -2)
  // is also its world position, which the drag scripts and the curtain test rely on.
  void SetUp() override {
    MediaFixture::SetUp();
    Ref<GameObject> room = world().CreateObject("Room");
    m_Box = world().CreateObject("Box");
    m_Box->transform()->SetParent(room->transform(), false);
    m_Box->transform()->SetLocalPosition({1, -2, 0});
    m_Box->AddComponent<BoxCollider2D>()->size = {1, 1};
    Ref<GameObject> open = world().CreateObject("Open");
    open->transform()->SetParent(room->transform(), false);
    // Open starts inactive and only MediaTapOpener or MediaOutsideAnswer switches it on, so its
    // state shows whether a tap or an answer really got through.
    open->SetActive(false);
    m_Opener = m_Box->AddComponent<MediaTapOpener>();
    m_Opener->m_Open = open;
    // Turned with its parent: the world angle is what counts, and 355 degrees is 5 short of upright.
    Ref<GameObject> easel = world().CreateObject("Easel");
    Ref<GameObject> tilted = world().CreateObject("Tilted");
    tilted->transform()->SetParent(easel->transform(), false);
    // 350 plus the child's own 5 gives 355, which the failure message reports as -5. Judged by its
    // local angle alone, Tilted would be at +5.
    easel->transform()->SetLocalEulerAngles({0, 0, 350});
    tilted->transform()->SetLocalEulerAngles({0, 0, 5});
    // Pictures on the easel: the front at a higher order, the back nearer in z (which only decides
    // among equal orders), the hidden one switched off.
    auto picture = [&](const char* name, int order, float z, bool shown) {
      Ref<GameObject> obj = world().CreateObject(name);
      obj->transform()->SetParent(easel->transform(), false);
      obj->transform()->SetLocalPosition({0, 0, z});
      Ref<SpriteRenderer> r = obj->AddComponent<SpriteRenderer>();
      auto sprite = std::make_shared<Sprite>();
      sprite->name = name;
      sprite->pixelWidth = sprite->pixelHeight = 96;
      r->sprite = sprite;
      r->sortingOrder = order;
      r->SetEnabled(shown);
    };
    // Back's z of -1 is nearer the camera at z -10, so a comparison by depth would wrongly favour
    // it over Front. Hidden has the highest order of the three, so it would win if a disabled
    // renderer were counted.
    picture("Front", 23, 0, true);
    picture("Back", 21, -1, true);
    picture("Hidden", 30, 0, false);
  }
  // Parses and runs one script, returning 0 on success and 1 on failure. Each call makes a new
  // PlayScript but keeps the same world, so changes made by one script are seen by the next within
  // a test. The notes are replaced on each call.
  int Run(const std::string& text, std::string& failure) {
    PlayScript script;
    std::string error;
    // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
    // function that returns int.
    EXPECT_TRUE(script.Parse(text, "walk.play", error)) << error;
    int rc = script.Run(engine());
    failure = script.Failure();
    m_Notes = script.Notes();
    return rc;
  }
  Ref<GameObject> m_Box;
  Ref<MediaTapOpener> m_Opener;
  std::vector<std::string> m_Notes;
};

// The tap goes through hit testing to MediaTapOpener, whose 0.5 s countdown ends well inside the 2
// s that wait-until allows. The pref is set in the same Update that activates Open, so it can be
// checked straight after the wait.
TEST_F(PlayScriptTest, TapWaitAndExpectRun) {
  std::string failure;
  int rc = Run(
      "# open the box\n"
      "expect inactive /Room/Open\n"
      "tap /Room/Box\n"
      "wait-until active /Room/Open 2\n"
      "expect active /Room/Open\n"
      "expect pref Opened 1\n"
      "expect upright /Room/Box\n"
      "expect turned /Easel/Tilted\n"
      "expect drawn-over /Easel/Front /Easel/Back\n"
      "wait 0.25\n"
      "screenshot box-open\n",
      failure);
  EXPECT_EQ(rc, 0) << failure;
  // A screenshot that cannot be taken here leaves a note and does not fail the run. The size is
  // asserted first because the next line indexes the list.
  ASSERT_EQ(m_Notes.size(), 1u);
  EXPECT_NE(m_Notes[0].find("screenshot box-open skipped"), std::string::npos);
}

// Headless frames outrun the wall clock: while outside work is under way, a wait-until leaves it
// time (a millisecond a frame), so an answer 50 ms away arrives within 10 simulated seconds.
TEST_F(PlayScriptTest, WaitUntilLeavesWallTimeToOutsideWork) {
  std::atomic<bool> answered{false};
  std::thread worker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    answered = true;
  });
  auto answer = m_Box->AddComponent<MediaOutsideAnswer>();
  answer->answered = &answered;
  answer->m_Open = m_Opener->m_Open;
  PlayScript script;
  std::string error;
  ASSERT_TRUE(script.Parse("wait-until active /Room/Open 10\n", "outside.play", error)) << error;
  int probes = 0;
  // The script calls this to learn whether outside work is still under way. It turns false as soon
  // as the worker has answered, and the counter proves that the script asked at all.
  script.outsideWorkPending = [&] {
    ++probes;
    return !answered.load();
  };
  EXPECT_EQ(script.Run(engine()), 0) << script.Failure();
  // The worker can still be finishing after its flag was seen, and destroying a std::thread that
  // is still joinable ends the process through std::terminate.
  worker.join();
  EXPECT_GT(probes, 0);
}

// The cases share one world. None of them taps successfully, so Open stays inactive and its pref
// unset throughout, and their order does not matter.
TEST_F(PlayScriptTest, FailuresReportLineAndWhatWasSeen) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"wait 0.1\nexpect active /Room/Open\n", "walk.play:2: expected /Room/Open active but saw it inactive"},
      {"expect inactive /Room/Box\n", "walk.play:1: expected /Room/Box inactive but saw it active"},
      {"expect active /Room/Nothing\n", "walk.play:1: expected /Room/Nothing active but saw it missing"},
      {"\n\nwait-until active /Room/Open 0.2\n", "walk.play:3: expected /Room/Open active within 0.2 s but saw it inactive"},
      {"expect pref Opened 1\n", "walk.play:1: expected pref Opened = 1 but saw it unset"},
      {"expect scene Stage01\n", "walk.play:1: expected scene Stage01 but saw "},
      {"tap /Room/Open\n", "walk.play:1: expected /Room/Open active to tap but saw it inactive"},
      {"expect turned /Room/Box\n", "walk.play:1: expected /Room/Box turned but saw it at 0 degrees"},
      {"expect upright /Easel/Tilted\n", "walk.play:1: expected /Easel/Tilted upright but saw it at -5 degrees"},
      {"expect turned /Room/Nothing\n", "walk.play:1: expected /Room/Nothing turned but saw it missing"},
      {"expect drawn-over /Easel/Back /Easel/Front\n",
       "walk.play:1: expected /Easel/Back drawn over /Easel/Front but saw it drawn under"},
      {"expect drawn-over /Easel/Hidden /Easel/Back\n",
       "walk.play:1: expected /Easel/Hidden drawn over /Easel/Back but saw /Easel/Hidden not drawn"},
      {"expect drawn-over /Easel/Front /Room/Box\n",
       "walk.play:1: expected /Easel/Front drawn over /Room/Box but saw /Room/Box not drawn"},
  };
  for (const Case& c : cases) {
    std::string failure;
    EXPECT_EQ(Run(c.script, failure), 1) << c.script;
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // It leaves the tail open, such as the scene name that follows "but saw".
    EXPECT_EQ(failure.rfind(c.message, 0), 0u) << failure;
  }
}

TEST_F(PlayScriptTest, AnExpectationCheckedFromOutsideAnswersAsTheScriptWould) {
  struct Case {
    const char* line;
    bool holds;
    const char* message;  // the start of the failure
  };
  // A missing object satisfies "inactive", though "active" on a missing object fails. An
  // expectation that is false and a line that is malformed both return false, and only the message
  // tells them apart. Input must be exactly one expect line: a tap, or two expects at once, is
  // refused.
  const Case cases[] = {
      {"expect active /Room/Box", true, ""},
      {"expect inactive /Room/Nothing", true, ""},
      {"expect drawn-over /Easel/Front /Easel/Back", true, ""},
      {"expect inactive /Room/Box", false, "expectation:1: expected /Room/Box inactive but saw it active"},
      {"expect upright /Easel/Tilted", false, "expectation:1: expected /Easel/Tilted upright but saw it at -5"},
      {"expect colour /Room/Box", false, "expectation:1: expect knows active"},
      {"tap /Room/Box", false, "expectation:1: expected one expect line"},
      {"expect active /Room/Box\nexpect active /Room/Box", false, "expectation:1: expected one expect line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string failure;
    EXPECT_EQ(PlayScript::CheckExpectation(engine(), c.line, failure), c.holds);
    EXPECT_EQ(failure.rfind(c.message, 0), 0u) << failure;
  }
  // The table includes a tap line, which must be refused and not carried out, so Open is still as
  // SetUp left it.
  EXPECT_FALSE(m_Opener->m_Open->activeSelf()) << "checking runs nothing";
}

TEST_F(PlayScriptTest, ATapOnACoveredObjectFailsWithTheCover) {
  Ref<GameObject> cover = world().CreateObject("Curtain");
  // Neither object has a renderer, so z decides: -1 is nearer the camera than the box's 0. The 3 x
  // 3 curtain spans x -0.5 to 2.5 and y -3.5 to -0.5, which covers the whole box. The script then
  // reports what it hit instead of letting the tap land on the wrong object.
  cover->transform()->SetPosition({1, -2, -1});
  cover->AddComponent<BoxCollider2D>()->size = {3, 3};
  std::string failure;
  EXPECT_EQ(Run("tap /Room/Box\n", failure), 1);
  EXPECT_EQ(failure, "walk.play:1: expected a tap on /Room/Box to hit it but saw /Curtain there");
}

TEST_F(PlayScriptTest, ATapOrDragOutsideTheVisibleFrameFailsInsteadOfLanding) {
  // The frame shows 5.625 x 10 world units; a box at x 4 lies beyond its right edge, though a
  // collider there would still be hit by a point that far out.
  m_Box->transform()->SetLocalPosition({4, -2, 0});
  std::string failure;
  EXPECT_EQ(Run("tap /Room/Box\n", failure), 1);
  // 1920 pixels over 10 units is 192 pixels a unit, measured from the centre (540, 960). So x is
  // 540 + 4 * 192 = 1308, past the width of 1080, and y is 960 - 2 * 192 = 576.
  EXPECT_NE(failure.find("walk.play:1: expected /Room/Box on screen to tap but saw it at (1308, 576)"), std::string::npos)
      << failure;
  EXPECT_NE(failure.find("outside the visible 1080 x 1920 frame"), std::string::npos) << failure;
  // The drag starts on screen but ends at y 6, above the top edge at y 5. An end point outside is
  // enough to fail it.
  EXPECT_EQ(Run("drag 0 0 0 6 0.2\n", failure), 1);
  EXPECT_NE(failure.find("walk.play:1: expected the drag to stay on screen"), std::string::npos) << failure;
}

TEST_F(PlayScriptTest, HoldAndDragDriveThePointer) {
  struct Dragged : Component, IPointerDown, IPointerUp, IPointerDrag {
    int downs = 0, ups = 0, drags = 0;
    void OnPointerDown(const PointerEventData&) override { ++downs; }
    void OnPointerUp(const PointerEventData&) override { ++ups; }
    void OnPointerDrag(const PointerEventData&) override { ++drags; }
  };
  auto d = m_Box->AddComponent<Dragged>();
  std::string failure;
  EXPECT_EQ(Run("hold /Room/Box 0.5\ndrag 1 -2 -1 3 0.5\n", failure), 0) << failure;
  // One press from the hold and one from the drag. The drag starts at the centre of the box and
  // ends at (-1, 3), well off it, yet the release still reaches the object that was pressed, so
  // ups matches downs.
  EXPECT_EQ(d->downs, 2);
  EXPECT_EQ(d->ups, 2);
  // A lower bound, not an exact count: it shows that the half-second drag is spread over many
  // frames and does not jump to its end.
  EXPECT_GE(d->drags, 25);
}

TEST_F(PlayScriptTest, ARunThatNeverEndsIsStopped) {
  PlayScript script;
  std::string error;
  ASSERT_TRUE(script.Parse("wait 1000\n", "long.play", error));
  // The limit counts frames, not seconds, and cuts off the 1000 s wait long before it is over. The
  // failure names the line that was running when the limit was reached.
  script.maxFrames = 120;
  EXPECT_EQ(script.Run(engine()), 1);
  EXPECT_NE(script.Failure().find("long.play:1: expected the script to end within 120 frames"), std::string::npos);
}

// Parsing needs no engine or world, so this is a plain TEST. Paths such as /A name nothing and are
// not looked up.
TEST(PlayScriptParse, MalformedLinesAreRefusedWithTheirLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"jump /Room\n", "bad.play:1: unknown command 'jump'"},
      {"# fine\ntap\n", "bad.play:2: wrong number of arguments for 'tap'"},
      {"wait soon\n", "bad.play:1: wait needs a duration"},
      {"drag 1 2 3 x 1\n", "bad.play:1: drag needs X1 Y1 X2 Y2 SECONDS"},
      {"wait-until inactive /A\n", "bad.play:1: wait-until knows only 'active'"},
      {"expect colour /A\n", "bad.play:1: expect knows active, inactive, scene, turned, upright, drawn-over and pref"},
      {"expect pref Stage01\n", "bad.play:1: expect pref needs KEY VALUE"},
      {"expect drawn-over /A\n", "bad.play:1: expect drawn-over needs PATH OTHER-PATH"},
      {"screenshot ../../etc/x\n", "bad.play:1: a screenshot name is a plain file name"},
      {"pref Stage01 99999999999\n", "bad.play:1: pref needs KEY VALUE"},
      {"pref Stage01 -2147483649\n", "bad.play:1: pref needs KEY VALUE"},
      {"pref Stage01 0x10\n", "bad.play:1: pref needs KEY VALUE"},
      {"pref SEVol 1e39\n", "bad.play:1: pref needs KEY VALUE"},
  };
  for (const Case& c : cases) {
    PlayScript script;
    std::string error;
    EXPECT_FALSE(script.Parse(c.text, "bad.play", error)) << c.text;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
  PlayScript ok;
  std::string error;
  EXPECT_TRUE(ok.Parse("tap /A # trailing comment\r\n\n  wait 1\n", "ok.play", error)) << error;
  ASSERT_EQ(ok.Commands().size(), 2u);
  EXPECT_EQ(ok.Commands()[1].line, 3);
  EXPECT_EQ(ok.TakeStartScene(), "");

  PlayScript start;
  ASSERT_TRUE(start.Parse("# from the stage\nload Stage01\nwait 1\nload Home\n", "start.play", error)) << error;
  // A load that comes before the other commands is taken out of the list as the start scene, and a
  // comment ahead of it does not matter. Three commands were written, so two are left.
  EXPECT_EQ(start.TakeStartScene(), "Stage01");
  ASSERT_EQ(start.Commands().size(), 2u);
  EXPECT_EQ(start.Commands()[1].verb, "load");  // later loads stay commands
}

}  // namespace
}  // namespace wr::test
