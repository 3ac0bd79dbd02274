// CheckNumber, CheckIvy and CheckLeaves.

#include <gtest/gtest.h>

#include "platform/animator.h"
#include "platform/log.h"
#include "stage/anim_event.h"
#include "stage/bg_changer.h"
#include "stage/check_ivy.h"
#include "stage/check_leaves.h"
#include "stage/check_number.h"
#include "stage/touch_change_tex.h"
#include "stage_fixture.h"

namespace wr::test {
namespace {

// Builds a number lock from a watcher and a row of dials and counts how often it is solved. The
// dials store their own digits; the watcher reads them in an update, so a test turns dials and
// then runs a frame.
class CheckNumberTest : public StageFixture {
 protected:
  // A lock of `dials` ten-faced dials under one watcher object; fields set before Arm().
  Ref<CheckNumber> MakeLock(int dials) {
    // The watcher and its dials share one parent, so switching off this view switches them off
    // together, as leaving a room does.
    m_View = Obj("LockView");
    Ref<CheckNumber> lock = MakeInactive<CheckNumber>("Lock", m_View);
    for (int i = 0; i < dials; ++i) {
      Ref<TouchChangeTex> dial = MakeInactive<TouchChangeTex>("Dial" + std::to_string(i), m_View);
      dial->Owner().AddComponent<SpriteRenderer>();
      for (int f = 0; f < 10; ++f) {
        auto face = std::make_shared<Sprite>();
        face->name = "num" + std::to_string(f);
        dial->m_NumTexList.push_back(face);
      }
      dial->Owner().SetActive(true);
      // The order of this list is the order of the digits, the first dial being the leftmost.
      lock->m_CheckScript.push_back(dial);
    }
    lock->m_SucSe = Clip("se_unlock");
    lock->m_ChangeSe = Clip("se_open");
    lock->m_Events.AddListener([this] { ++m_Solved; });
    return lock;
  }
  // Start-up writes the initial number into the dials, which are active by then.
  void Arm(const Ref<CheckNumber>& lock) {
    lock->Owner().SetActive(true);
    RunFrames(1);
  }
  // Taps dial i until it shows `digit`.
  static void TurnTo(const Ref<TouchChangeTex>& dial, int digit) {
    // Ten taps bring a ten-faced dial full circle, so the guard ends the loop if the digit cannot
    // be reached. A turn goes upward and wraps: from 1 to 0 takes nine taps.
    for (int guard = 0; dial->m_NowNo != digit && guard < 10; ++guard) dial->OnTap();
  }
  std::vector<int> Shown(const Ref<CheckNumber>& lock) const {
    std::vector<int> out;
    for (const auto& dial : lock->m_CheckScript) out.push_back(dial->m_NowNo);
    return out;
  }

  Ref<GameObject> m_View;
  int m_Solved = 0;
};

TEST_F(CheckNumberTest, LeadingZeroNeedsTheFirstDialAtZero) {
  m_Common = MakeCommon();
  m_Sound = MakeSound();
  Ref<CheckNumber> lock = MakeLock(4);
  lock->m_InitNo = 1111;
  // Written without its zero because a leading 0 makes a C++ literal octal: 0123 would be 83. The
  // four dials supply the missing place.
  lock->m_AnsNo = 123;  // "0123"
  Arm(lock);
  EXPECT_EQ(Shown(lock), (std::vector<int>{1, 1, 1, 1}));

  // The second dial already shows 1 from the initial number, so two turns give 1123. That differs
  // from the answer in the leading digit alone.
  TurnTo(lock->m_CheckScript.at(2), 2);
  TurnTo(lock->m_CheckScript.at(3), 3);
  RunFrames(1);
  EXPECT_EQ(m_Solved, 0) << "1123 is not 0123";

  TurnTo(lock->m_CheckScript.at(0), 0);
  RunFrames(1);
  EXPECT_EQ(m_Solved, 1) << "fires in the frame after the last tap";
  EXPECT_EQ(Playing("se_unlock"), 1);

  // Locked: the dials take no more taps.
  lock->m_CheckScript.at(3)->OnPointerClick(PointerEventData{});
  EXPECT_EQ(Shown(lock), (std::vector<int>{0, 1, 2, 3}));
  // The dials go on showing the answer, so this checks that the lock does not fire again while
  // they do.
  RunSeconds(2);
  EXPECT_EQ(m_Solved, 1);
}

TEST_F(CheckNumberTest, SuccessWaitsThenSwitchesTheViewAndGoes) {
  m_Common = MakeCommon();
  m_Sound = MakeSound();
  Ref<GameObject> room = Obj("Room");
  Ref<GameObject> open = Obj("OpenBox", false);
  // The changer has to exist before the lock is armed.
  Ref<BgChanger> changer = MakeInactive<BgChanger>("BgChanger");
  changer->m_BgList = {room, open};
  changer->Owner().SetActive(true);
  Ref<CheckNumber> lock = MakeLock(2);
  Ref<GameObject> back = Obj("BackButton");
  Ref<GameObject> shut = Obj("Shut");
  Ref<GameObject> key = Obj("Key", false);
  lock->m_InitNo = 0;
  lock->m_AnsNo = 42;
  lock->m_WaitTime = 0.5f;
  lock->m_ChangeBg = open;
  lock->m_eBGChangeType = CheckNumber::eBGCHANGE_TYPE_LIST::INSTANT;
  lock->m_SucInvalidList = {back};
  lock->m_ErasePartObj = {shut, Ref<GameObject>()};
  lock->m_VisiblePartObj = {key};
  Arm(lock);

  TurnTo(lock->m_CheckScript.at(0), 4);
  TurnTo(lock->m_CheckScript.at(1), 2);
  // In the frame after the last tap the event fires and the back button goes, while the view waits
  // for m_WaitTime.
  RunFrames(1);
  EXPECT_EQ(m_Solved, 1);
  EXPECT_FALSE(back->activeSelf());
  EXPECT_TRUE(room->activeSelf());
  // Brackets the wait of 0.5 s: at 0.45 s the old view must still show, and after another 0.1 s
  // the swap has happened. The part lists, the back button and the second sound are checked after
  // the swap.
  RunSeconds(0.45f);
  EXPECT_TRUE(room->activeSelf());
  RunSeconds(0.1f);
  EXPECT_FALSE(room->activeSelf());
  EXPECT_TRUE(open->activeSelf());
  EXPECT_TRUE(back->activeSelf());
  EXPECT_FALSE(shut->activeSelf());
  EXPECT_TRUE(key->activeSelf());
  EXPECT_EQ(Playing("se_open"), 1);
  EXPECT_FALSE(lock) << "a watcher with a view change removes itself";
}

TEST_F(CheckNumberTest, WithoutViewChangeTheWatcherStaysAndRests) {
  Ref<CheckNumber> lock = MakeLock(3);
  // Just the last dial is turned, so the two before it have to match as zeros.
  lock->m_AnsNo = 7;  // "007"
  lock->m_WaitTime = 0.1f;
  Arm(lock);
  TurnTo(lock->m_CheckScript.at(2), 7);
  // Runs well past the wait of 0.1 s. Without a view to change to, the watcher goes back to rest
  // and does not solve again, though the dials still show the answer.
  RunSeconds(0.5f);
  ASSERT_TRUE(lock);
  EXPECT_EQ(lock->m_eStep, CheckNumber::eSTEP_LIST::NONE);
  EXPECT_EQ(m_Solved, 1);
}

TEST_F(CheckNumberTest, ShortDialRowComparesOnlyItsOwnDigits) {
  Ref<CheckNumber> lock = MakeLock(2);
  // Two dials compare with the last two digits: 98765 mod 100 = 65, so 6 and 5 solve it and the
  // higher digits are ignored.
  lock->m_AnsNo = 98765;
  Arm(lock);
  TurnTo(lock->m_CheckScript.at(0), 6);
  TurnTo(lock->m_CheckScript.at(1), 5);
  RunFrames(1);
  EXPECT_EQ(m_Solved, 1);
}

TEST_F(CheckNumberTest, LeavingTheViewResetsTheDialsOnlyWhenAsked) {
  for (bool reset : {true, false}) {
    SCOPED_TRACE(reset);
    TearDown();
    SetUp();
    Ref<CheckNumber> lock = MakeLock(3);
    // 305 is spread over the dials as 3, 0, 5, with the zero in the middle kept. The answer 999 is
    // never shown, so the lock stays unsolved.
    lock->m_InitNo = 305;
    lock->m_AnsNo = 999;
    lock->m_bChangeReset = reset;
    Arm(lock);
    EXPECT_EQ(Shown(lock), (std::vector<int>{3, 0, 5}));
    TurnTo(lock->m_CheckScript.at(1), 8);
    // Switching off the parent resets the dials within this call, with no frame needed. Turned to
    // 3, 8, 5, they go back to 3, 0, 5 when asked and keep the 8 otherwise.
    m_View->SetActive(false);
    EXPECT_EQ(Shown(lock), reset ? (std::vector<int>{3, 0, 5}) : (std::vector<int>{3, 8, 5}));
  }
}

// ---------------------------------------------------------------- CheckIvy

class CheckIvyTest : public StageFixture {
 protected:
  // Builds a group of two ivy pieces that are cut with scissors good for three uses. The group is
  // activated last, after its list, item and button are set.
  void SetUp() override {
    StageFixture::SetUp();
    MakeStage();
    m_Scissors = ItemTemplate(ItemData::SCISSORS, 3);
    m_Back = Obj("BackButton");
    m_Ivy = MakeInactive<CheckIvy>("IvyGroup");
    for (int i = 0; i < 2; ++i) {
      Ref<GameObject> piece = Obj("Ivy" + std::to_string(i), true, m_Ivy->gameObject());
      piece->AddComponent<BoxCollider2D>();
      Ref<Animator> animator = piece->AddComponent<Animator>();
      animator->controller = "anim/Ivy";
      // The cut animation's last frame reports the end through the piece's animation events.
      Ref<AnimEvent> relay = piece->AddComponent<AnimEvent>();
      // Copies the Ref into a local because a lambda cannot capture a member by itself; the
      // listener then does not depend on the fixture. The check inside covers a group that has
      // been destroyed before the clip ends.
      Ref<CheckIvy> ivy = m_Ivy;
      relay->m_Events.AddListener([ivy] {
        if (ivy) ivy->AnimEndIvy();
      });
      m_Ivy->m_IvyList.push_back(piece);
    }
    m_Ivy->m_UseItem = m_Scissors;
    m_Ivy->m_BackButton = m_Back;
    m_Ivy->m_CutSe = Clip("se_cut");
    m_Ivy->Owner().SetActive(true);
    RunFrames(1);
  }
  // Names the hit object directly instead of using hit testing, so a test can pass a piece,
  // something else or nothing at all.
  void TapOn(const Ref<GameObject>& hit) {
    PointerEventData data;
    data.hitObject = hit;
    m_Ivy->OnPointerClick(data);
  }
  // Searches the slots of the bar by type. A result of 0 means either no scissors in the bar or
  // none of their uses left.
  int UsesLeft() const {
    for (const auto& slot : m_Bar->m_ItemArray) {
      if (slot && slot->m_Type == ItemData::SCISSORS) return slot->m_UseCount;
    }
    return 0;
  }

  Ref<ItemData> m_Scissors;
  Ref<GameObject> m_Back;
  Ref<CheckIvy> m_Ivy;
};

TEST_F(CheckIvyTest, TapBesideEveryPieceKeepsTheItem) {
  Hold(m_Scissors);
  // Covers a tap that hits nothing, one on the group itself and one on an unrelated object. The
  // right item is selected each time, so the miss alone has to protect its uses.
  for (const Ref<GameObject>& hit : {Ref<GameObject>(), m_Ivy->gameObject(), m_Back}) {
    TapOn(hit);
  }
  EXPECT_EQ(UsesLeft(), 3);
  EXPECT_EQ(m_Ivy->m_eStep, CheckIvy::eSTEP_LIST::NONE);
  EXPECT_EQ(m_Ivy->m_IvyList.size(), 2u);
  EXPECT_EQ(Playing("se_cut"), 0);
}

TEST_F(CheckIvyTest, WrongOrNoItemCutsNothing) {
  Ref<GameObject> piece = m_Ivy->m_IvyList.at(0);
  // The first tap comes with nothing held and the second with a key selected; both leave the
  // watcher at rest.
  TapOn(piece);
  EXPECT_EQ(m_Ivy->m_eStep, CheckIvy::eSTEP_LIST::NONE);
  Hold(ItemTemplate(ItemData::KEY1));
  TapOn(piece);
  EXPECT_EQ(m_Ivy->m_eStep, CheckIvy::eSTEP_LIST::NONE);
  EXPECT_TRUE(m_Back->activeSelf());
}

TEST_F(CheckIvyTest, CutAnimatesBlocksFurtherTapsAndRemovesThePieceAtItsEnd) {
  Hold(m_Scissors);
  Ref<GameObject> first = m_Ivy->m_IvyList.at(0);
  // Taken before the cut, because the list shrinks when the first piece goes and index 1 then no
  // longer exists.
  Ref<GameObject> second = m_Ivy->m_IvyList.at(1);
  // Within the tap one use is spent, the back button goes and the step becomes WAIT, which holds
  // until the animation reports its end.
  TapOn(first);
  EXPECT_EQ(UsesLeft(), 2);
  EXPECT_EQ(m_Ivy->m_eStep, CheckIvy::eSTEP_LIST::WAIT);
  EXPECT_FALSE(m_Back->activeSelf());
  EXPECT_EQ(Playing("se_cut"), 1);

  // The second piece is a valid target and uses remain, so the WAIT step is what refuses this tap.
  // The animated object must stay the first piece, since the end of the clip removes whatever is
  // recorded there.
  TapOn(second);  // while the cut animates
  EXPECT_EQ(UsesLeft(), 2);
  EXPECT_TRUE(m_Ivy->m_NowAnimObj == first);

  RunFrames(2);
  EXPECT_TRUE(first->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Cut"));
  // The clip's last event goes through the piece's AnimEvent to the listener from SetUp, which
  // calls AnimEndIvy. That removes the piece from the list, destroys it and brings back the
  // button.
  RunSeconds(0.6f);  // the clip's end event reports the end
  EXPECT_FALSE(first);
  EXPECT_EQ(m_Ivy->m_IvyList.size(), 1u);
  EXPECT_TRUE(m_Back->activeSelf());
  EXPECT_EQ(m_Ivy->m_eStep, CheckIvy::eSTEP_LIST::NONE);

  // A further use is spent, 2 to 1, which shows that the group takes taps again.
  TapOn(second);
  EXPECT_EQ(UsesLeft(), 1);
}

TEST_F(CheckIvyTest, TapDuringAViewChangeIsIgnored) {
  Ref<GameObject> a = Obj("A");
  Ref<GameObject> b = Obj("B", false);
  Ref<BgChanger> changer = MakeInactive<BgChanger>("BgChanger");
  changer->m_BgList = {a, b};
  changer->Owner().SetActive(true);
  m_Ivy->m_BgChanger = changer;
  RunFrames(1);
  Hold(m_Scissors);
  // The tap follows in the same frame, so the change has to count as running as soon as it is
  // asked for.
  changer->Change(b);
  TapOn(m_Ivy->m_IvyList.at(0));
  EXPECT_EQ(UsesLeft(), 3);
  EXPECT_EQ(m_Ivy->m_eStep, CheckIvy::eSTEP_LIST::NONE);
}

TEST_F(CheckIvyTest, PieceWithoutAnimatorIsCutAtOnce) {
  // A piece without an animator has no clip to report its end, so waiting for one would leave the
  // group in WAIT for good and the back button hidden. The cut has to finish by itself and log the
  // reason.
  Ref<GameObject> bare = Obj("BareIvy", true, m_Ivy->gameObject());
  m_Ivy->m_IvyList.push_back(bare);
  Hold(m_Scissors);
  LogCapture cap;
  TapOn(bare);
  RunFrames(1);
  EXPECT_FALSE(bare);
  EXPECT_TRUE(m_Back->activeSelf());
  EXPECT_EQ(m_Ivy->m_eStep, CheckIvy::eSTEP_LIST::NONE);
  EXPECT_TRUE(cap.Contains("no animator"));
}

TEST_F(CheckIvyTest, AnimEndOutsideACutDoesNothing) {
  // No cut is running, so there is no recorded piece to remove and the call must leave the step at
  // rest.
  m_Ivy->AnimEndIvy();
  EXPECT_EQ(m_Ivy->m_eStep, CheckIvy::eSTEP_LIST::NONE);
}

// ---------------------------------------------------------------- CheckLeaves

class CheckLeavesTest : public StageFixture {};

TEST_F(CheckLeavesTest, HidesItsObjectsOnceEveryLeafIsGone) {
  Ref<CheckLeaves> leaves = MakeInactive<CheckLeaves>("Leaves");
  Ref<GameObject> a = Obj("LeafA");
  Ref<GameObject> b = Obj("LeafB");
  Ref<GameObject> cover = Obj("Cover");
  leaves->m_LeaveList = {a, b};
  leaves->m_EraseObj = {cover};
  leaves->Owner().SetActive(true);

  RunFrames(1);
  b->SetActive(false);  // inactive is not gone
  Destroy(a);
  // One leaf is destroyed and the other merely inactive, so the cover has to stay.
  RunFrames(2);
  EXPECT_TRUE(cover->activeSelf());
  Destroy(b);
  RunFrames(2);
  EXPECT_FALSE(cover->activeSelf());
  // Showing the cover again does not last: the leaves are still gone, and the next frame hides it
  // once more.
  cover->SetActive(true);
  RunFrames(1);
  EXPECT_FALSE(cover->activeSelf()) << "repeats every frame";
}

}  // namespace
}  // namespace wr::test
