// The wait and animated touch events, the dials, the home windows and animation events.

#include <gtest/gtest.h>

#include "platform/animator.h"
#include "platform/log.h"
#include "stage/anim_event.h"
#include "stage/touch_anim_event.h"
#include "stage/touch_change_tex.h"
#include "stage/touch_wait_event.h"
#include "stage/touch_window.h"
#include "stage_fixture.h"

namespace wr::test {
namespace {

// Shares the stage helpers among the tests of several tap and animation components. Most build
// their objects inactive, set the fields and then activate them, since start-up reads what was
// set.
class TouchVariantsTest : public StageFixture {
 protected:
  // A face needs no more than a name here, because the tests tell pictures apart by it.
  static SpriteRef Face(const std::string& name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    return sprite;
  }
  int m_Success = 0;
};

// ---------------------------------------------------------------- TouchWaitEvent

TEST_F(TouchVariantsTest, WaitEventWaitsOnlyWhenEveryCheckObjectIsActive) {
  // An empty check list counts as every object being active, so the first row waits too. In the
  // last row one inactive object is enough to skip the wait.
  const struct {
    const char* name;
    int checkObjects;
    bool oneInactive;
    bool waits;
  } cases[] = {
      {"no check objects", 0, false, true},
      {"all check objects active", 2, false, true},
      {"one check object inactive", 2, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    m_Success = 0;
    MakeStage();
    Ref<TouchWaitEvent> ev = MakeInactive<TouchWaitEvent>("Pot");
    Ref<GameObject> lidDown = Obj("LidDown");
    Ref<GameObject> lidUp = Obj("LidUp", false);
    Ref<GameObject> otherButton = Obj("OtherButton");
    ev->m_PrevErasePartObj = {lidDown};
    ev->m_PrevVisiblePartObj = {lidUp};
    ev->m_WaitTime = 0.5f;
    ev->m_PreUseSe = Clip("se_lift");
    ev->m_InvalidList = {otherButton};
    for (int i = 0; i < c.checkObjects; ++i) {
      // With oneInactive set, the object at index 1 starts inactive and the one at index 0 active.
      ev->m_CheckVisiblePartObj.push_back(Obj("Check" + std::to_string(i), !(c.oneInactive && i == 1)));
    }
    ev->m_GetItem = ItemTemplate(ItemData::MATCH);
    ev->m_Events.AddListener([this] { ++m_Success; });
    ev->Owner().SetActive(true);
    RunFrames(1);

    // The tap itself swaps the two lids and plays the lifting sound, whether or not a wait
    // follows. The other button is switched off just for a wait, which keeps it from being tapped
    // meanwhile.
    ev->OnTap();
    EXPECT_FALSE(lidDown->activeSelf());
    EXPECT_TRUE(lidUp->activeSelf());
    EXPECT_EQ(Playing("se_lift"), 1);
    EXPECT_EQ(otherButton->activeSelf(), !c.waits);
    EXPECT_EQ(m_Success, 0) << "never at the tap";

    // Even without a wait the recipe is put off to the next update, so this frame separates it
    // from the tap.
    RunFrames(1);
    if (!c.waits) {
      EXPECT_EQ(m_Success, 1) << "the recipe runs at the next update";
      EXPECT_EQ(HeldCount(ItemData::MATCH), 1);
      EXPECT_TRUE(otherButton->activeSelf());
      continue;
    }
    // Brackets the wait of 0.5 s: 0.45 s plus the frame before is still short of it, and another
    // 0.1 s goes past it. The button must come back together with the recipe.
    RunSeconds(0.45f);
    EXPECT_EQ(m_Success, 0);
    EXPECT_FALSE(otherButton->activeSelf());
    RunSeconds(0.1f);
    EXPECT_EQ(m_Success, 1);
    EXPECT_EQ(HeldCount(ItemData::MATCH), 1);
    EXPECT_TRUE(otherButton->activeSelf());
  }
}

TEST_F(TouchVariantsTest, WaitEventFailingCheckDoesNothingAtAll) {
  MakeStage();
  Ref<TouchWaitEvent> ev = MakeInactive<TouchWaitEvent>("Pot");
  Ref<GameObject> lidDown = Obj("LidDown");
  // Nothing is held, so the item check fails. This event then raises no fail event and plays no
  // fail sound, although both are set.
  ev->m_UseItem = ItemTemplate(ItemData::KEY1);
  ev->m_PrevErasePartObj = {lidDown};
  ev->m_NormalSe = Clip("se_fail");
  ev->m_PreUseSe = Clip("se_lift");
  int fails = 0;
  ev->m_FailEvents.AddListener([&] { ++fails; });
  ev->Owner().SetActive(true);
  RunFrames(1);

  ev->OnTap();
  // A recipe starts one update after the tap, so the test runs on for two frames before it claims
  // that nothing happened.
  RunFrames(2);
  EXPECT_TRUE(lidDown->activeSelf());
  EXPECT_EQ(fails, 0);
  EXPECT_EQ(Playing("se_fail") + Playing("se_lift"), 0);
  EXPECT_EQ(ev->m_eWaitStep, TouchWaitEvent::eSTEP_LIST::NONE);
}

// ---------------------------------------------------------------- TouchAnimEvent

TEST_F(TouchVariantsTest, AnimatedObjectsListingEachOtherBlockEachOther) {
  MakeStage();
  Ref<ItemData> key = ItemTemplate(ItemData::KEY1);
  // Returns the door inactive, because the check lists need both doors to exist before either one
  // starts up.
  auto makeDoor = [&](const std::string& name) {
    Ref<TouchAnimEvent> door = MakeInactive<TouchAnimEvent>(name);
    Ref<Animator> animator = door->Owner().AddComponent<Animator>();
    animator->controller = "anim/Lid";
    door->m_TriggerName = "OpenTrigger";
    return door;
  };
  Ref<TouchAnimEvent> left = makeDoor("LeftDoor");
  Ref<TouchAnimEvent> right = makeDoor("RightDoor");
  // The key is required by the right door alone, so it shows whether a blocked tap costs an item.
  right->m_UseItem = key;
  left->m_CheckAnimList = {right};
  right->m_CheckAnimList = {left};
  left->Owner().SetActive(true);
  right->Owner().SetActive(true);
  RunFrames(1);

  left->OnTap();
  EXPECT_TRUE(left->m_IsAnim);
  // The trigger set by the tap is taken up when the animator updates, so the state is read a frame
  // later.
  RunFrames(1);
  EXPECT_TRUE(left->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Open"));

  // The other one ignores the tap and keeps the player's key.
  Hold(key);
  right->OnTap();
  RunFrames(1);
  EXPECT_FALSE(right->m_IsAnim);
  EXPECT_EQ(HeldCount(ItemData::KEY1), 1);
  EXPECT_TRUE(right->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

  // Once an authored event clears the first one, the second opens with the key.
  left->SetIsAnim(false);
  right->OnTap();
  RunFrames(1);
  EXPECT_TRUE(right->m_IsAnim);
  EXPECT_EQ(HeldCount(ItemData::KEY1), 0);
  EXPECT_TRUE(right->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Open"));
}

// ---------------------------------------------------------------- TouchChangeTex

TEST_F(TouchVariantsTest, DialStepsAndWrapsAndSetNoOutOfRangeKeepsThePicture) {
  Ref<TouchChangeTex> dial = MakeInactive<TouchChangeTex>("Dial");
  Ref<SpriteRenderer> renderer = dial->Owner().AddComponent<SpriteRenderer>();
  dial->m_NumTexList = {Face("n0"), Face("n1"), Face("n2")};
  dial->m_TouchSe = Clip("se_dial");
  int raised = 0;
  dial->m_Events.AddListener([&] { ++raised; });
  dial->Owner().SetActive(true);

  // Index 2 is the last of three faces, so the tap wraps: (2 + 1) mod 3 = 0. The event count of 1
  // afterwards shows that SetNo raises nothing and the tap does.
  dial->SetNo(2);
  EXPECT_EQ(renderer->sprite->name, "n2");
  dial->OnTap();
  EXPECT_EQ(dial->m_NowNo, 0);
  EXPECT_EQ(renderer->sprite->name, "n0");
  EXPECT_EQ(raised, 1);

  // An index without a face is stored as it is and the picture stays. The next tap brings it back
  // into range.
  dial->SetNo(5);
  EXPECT_EQ(dial->m_NowNo, 5);
  EXPECT_EQ(renderer->sprite->name, "n0") << "out of range keeps the old face";
  dial->OnTap();
  EXPECT_EQ(dial->m_NowNo, 0);  // (5 + 1) mod 3

  dial->SetNo(-1);
  EXPECT_EQ(renderer->sprite->name, "n0");
  // From -1 the step gives 0, which is a real face without any wrapping.
  dial->OnTap();
  EXPECT_EQ(dial->m_NowNo, 0);
  // From -5 the step gives -4. The C++ remainder of -4 by 3 is -1, so a plain remainder would
  // leave the list; the dial has to wrap that to 2.
  dial->SetNo(-5);
  dial->OnTap();
  EXPECT_EQ(dial->m_NowNo, 2) << "a negative index steps onto a real face";
  EXPECT_EQ(renderer->sprite->name, "n2");
}

TEST_F(TouchVariantsTest, DialWithoutFacesLogsAndDisabledDialIgnoresTaps) {
  Ref<TouchChangeTex> empty = Make<TouchChangeTex>("EmptyDial");
  int raised = 0;
  empty->m_Events.AddListener([&] { ++raised; });
  LogCapture cap;
  // With no faces the step would take a remainder by zero, so the dial logs and returns before it
  // changes the index or raises its event.
  empty->OnTap();
  EXPECT_TRUE(cap.Contains("m_NumTexListにテクスチャがセットされていません"));
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(empty->m_NowNo, 0);

  Ref<TouchChangeTex> locked = Make<TouchChangeTex>("LockedDial");
  locked->m_NumTexList = {Face("a"), Face("b")};
  // A disabled dial refuses the pointer handler, which is how a lock keeps its solved dials from
  // turning.
  locked->SetEnabled(false);
  locked->OnPointerClick(PointerEventData{});
  EXPECT_EQ(locked->m_NowNo, 0);
}

// ---------------------------------------------------------------- TouchWindow

TEST_F(TouchVariantsTest, HomeWindowsBeforeAndAfterTheEnding) {
  using eState = CommonData::eWINDOW_STATE_LIST;
  // Before the ending the stored state decides: CLEAR shows at start-up, while OPEN shows nothing
  // until PlayAnim. After the ending the stored state no longer counts and the bonus flag chooses
  // between clear and open, so even a stage stored as CLOSE starts open.
  const struct {
    const char* name;
    eState stored;
    bool ending;
    bool omakeClear;
    bool clear, open;                    // after start-up
    bool clearAfterPlay, openAfterPlay;  // after PlayAnim
  } cases[] = {
      {"closed stage", eState::CLOSE, false, false, false, false, false, false},
      {"open stage starts closed", eState::OPEN, false, false, false, false, false, true},
      {"cleared stage", eState::CLEAR, false, false, true, false, true, false},
      {"after the ending", eState::CLEAR, true, false, false, true, false, true},
      {"after the ending, bonus cleared", eState::CLEAR, true, true, true, false, true, false},
      {"after the ending, stage still closed", eState::CLOSE, true, false, false, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Ref<CommonData> common = MakeCommon();
    // Stage numbers start at 1 and the lists at 0, so window 3 reads index 2.
    common->m_WindowStateList.at(2) = c.stored;
    common->m_IsEnding = c.ending;
    common->m_OmakeClearList.at(2) = c.omakeClear;
    Ref<TouchWindow> window = MakeInactive<TouchWindow>("Window03");
    // Both pictures start active, so one that is off after start-up was switched off by the
    // window.
    Ref<GameObject> clear = Obj("Clear", true, window->gameObject());
    Ref<GameObject> open = Obj("Open", true, window->gameObject());
    window->m_StageNo = 3;
    window->m_Clear = clear;
    window->m_Open = open;
    window->Owner().SetActive(true);
    RunFrames(1);
    EXPECT_EQ(clear->activeSelf(), c.clear);
    EXPECT_EQ(open->activeSelf(), c.open);
    // Read without a frame between: PlayAnim changes the pictures within the call.
    window->PlayAnim();
    EXPECT_EQ(clear->activeSelf(), c.clearAfterPlay);
    EXPECT_EQ(open->activeSelf(), c.openAfterPlay);
  }
}

TEST_F(TouchVariantsTest, ForceChangeStateIgnoresUnknownStates) {
  // The window stays inactive, so no start-up interferes and the pictures change through the
  // forced state alone. They begin opposite to what state 2 sets, and 7 has to leave them so.
  Ref<TouchWindow> window = MakeInactive<TouchWindow>("Window01");
  Ref<GameObject> clear = Obj("Clear", false);
  Ref<GameObject> open = Obj("Open", true);
  window->m_Clear = clear;
  window->m_Open = open;
  window->ForceChangeStateNo(7);
  EXPECT_FALSE(clear->activeSelf());
  EXPECT_TRUE(open->activeSelf());
  window->ForceChangeStateNo(2);
  EXPECT_TRUE(clear->activeSelf());
  EXPECT_FALSE(open->activeSelf());
}

// ---------------------------------------------------------------- AnimEvent

TEST_F(TouchVariantsTest, AnimEventTypes) {
  // The types 0 to 7 each have an effect; -1 and 8 lie just outside and must change nothing. Type
  // 0 swaps the part lists and destroys the object, 1 hides the sprite, 2 enables the colliders, 3
  // deactivates the object, 4 swaps the lists, 5 raises the event, 6 plays the sound and 7 stops
  // the animator.
  for (int type = -1; type <= 8; ++type) {
    SCOPED_TRACE(type);
    TearDown();
    SetUp();
    m_Sound = MakeSound();
    Ref<AnimEvent> anim = MakeInactive<AnimEvent>("Anim");
    Ref<SpriteRenderer> sprite = anim->Owner().AddComponent<SpriteRenderer>();
    Ref<Animator> animator = anim->Owner().AddComponent<Animator>();
    Ref<BoxCollider2D> ownBox = anim->Owner().AddComponent<BoxCollider2D>();
    Ref<GameObject> child = Obj("Child", true, anim->gameObject());
    Ref<BoxCollider2D> childBox = child->AddComponent<BoxCollider2D>();
    Ref<GameObject> hiddenChild = Obj("HiddenChild", false, anim->gameObject());
    Ref<BoxCollider2D> hiddenBox = hiddenChild->AddComponent<BoxCollider2D>();
    // The colliders start disabled so that type 2 has something to change. The one on the inactive
    // child tells whether the search stops at active children.
    for (const auto& box : {ownBox, childBox, hiddenBox}) box->SetEnabled(false);
    Ref<GameObject> erase = Obj("Erase");
    Ref<GameObject> visible = Obj("Visible", false);
    anim->m_ErasePartObj = {erase, Ref<GameObject>()};
    anim->m_VisiblePartObj = {visible};
    anim->m_PlaySE = Clip("se_anim");
    int raised = 0;
    anim->m_Events.AddListener([&] { ++raised; });
    anim->Owner().SetActive(true);

    anim->EventTrigger(type);
    // Type 0 destroys the object, which shows once a frame has run.
    RunFrames(1);

    const bool swaps = type == 0 || type == 4;
    EXPECT_EQ(static_cast<bool>(anim), type != 0);
    EXPECT_EQ(erase->activeSelf(), !swaps);
    EXPECT_EQ(visible->activeSelf(), swaps);
    // After type 0 the object and its components are gone, so the checks below have nothing to
    // read. The two part objects are separate from it and could still be checked above.
    if (type == 0) continue;
    EXPECT_EQ(sprite->enabled(), type != 1);
    EXPECT_EQ(ownBox->enabled(), type == 2);
    EXPECT_EQ(childBox->enabled(), type == 2);
    EXPECT_FALSE(hiddenBox->enabled()) << "inactive children keep theirs";
    EXPECT_EQ(anim->Owner().activeSelf(), type != 3);
    EXPECT_EQ(raised, type == 5 ? 1 : 0);
    EXPECT_EQ(Playing("se_anim"), type == 6 ? 1 : 0);
    EXPECT_EQ(animator->enabled(), type != 7);
  }
}

}  // namespace
}  // namespace wr::test
