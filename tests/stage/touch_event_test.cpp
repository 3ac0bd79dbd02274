// TouchEvent: the tap check, the success recipe, the background change and the own fade-out.

#include "stage/touch_event.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/camera.h"
#include "platform/render_model.h"
#include "stage/bg_changer.h"
#include "stage_fixture.h"

namespace wr::test {
namespace {

using eThis = TouchEvent::eTHIS_STATE_LIST;
using ePart = TouchEvent::ePART_STATE_LIST;
using eBg = TouchEvent::eBGCHANGE_TYPE_LIST;

// Counts the outcomes of taps through listeners on the success and fail events. A test builds an
// inactive event, sets its fields, arms it and then taps it, mostly by calling OnTap directly, so
// no camera or hit testing takes part.
class TouchEventTest : public StageFixture {
 protected:
  // A tappable object with a collider and a sprite; call Arm() after setting its fields.
  Ref<TouchEvent> MakeEvent(const std::string& name = "Box") {
    // Stays inactive so that start-up runs in Arm, after the test has set the fields.
    Ref<TouchEvent> ev = MakeInactive<TouchEvent>(name);
    ev->Owner().AddComponent<SpriteRenderer>();
    ev->Owner().AddComponent<BoxCollider2D>();
    // m_NormalSe is the sound of a refused tap and m_UseSe that of a passing one, so counting the
    // two clips tells the outcomes apart.
    ev->m_NormalSe = m_FailSe;
    ev->m_UseSe = m_UseSe;
    // These listeners add to fixture members, which a manual TearDown and SetUp does not clear.
    // Tests that loop over cases therefore zero the counters themselves.
    ev->m_Events.AddListener([this] { ++m_Success; });
    ev->m_FailEvents.AddListener([this] { ++m_Fail; });
    return ev;
  }
  // Call this after MakeStage and MakeChanger: start-up looks up the bar and the changer here, so
  // they have to exist by then.
  void Arm(const Ref<TouchEvent>& ev) {
    ev->Owner().SetActive(true);
    RunFrames(1);  // start-up looks up the bar and the changer
  }
  // Makes a changer with two views, m_Room showing and m_Shelf hidden, so a change to m_Shelf is
  // visible in both. The list is filled before the object is activated.
  Ref<BgChanger> MakeChanger() {
    m_Room = Obj("RoomA");
    m_Shelf = Obj("RoomB", false);
    Ref<BgChanger> changer = MakeInactive<BgChanger>("BgChanger");
    changer->m_BgList = {m_Room, m_Shelf};
    changer->Owner().SetActive(true);
    return changer;
  }

  AudioClipRef m_FailSe = Clip("se_fail");
  AudioClipRef m_UseSe = Clip("se_open");
  int m_Success = 0;
  int m_Fail = 0;
  Ref<GameObject> m_Room;
  Ref<GameObject> m_Shelf;
};

TEST_F(TouchEventTest, TapDuringBackgroundChangeIsIgnoredWithoutUsingTheItem) {
  MakeStage();
  Ref<BgChanger> changer = MakeChanger();
  Ref<ItemData> key = ItemTemplate(ItemData::KEY1);
  Ref<TouchEvent> ev = MakeEvent();
  ev->m_UseItem = key;
  Arm(ev);
  Ref<ItemData> held = Hold(key);

  // Without a change type this call takes time: one frame later the changer still reports a
  // change, which is the state the tap has to meet.
  changer->Change(m_Shelf);
  RunFrames(1);
  ASSERT_TRUE(changer->IsChange());
  // Enters through the pointer handler, as a real tap does, and not through OnTap. The right item
  // is held and selected, so nothing but the running change can stop the tap.
  ev->OnPointerClick(PointerEventData{});

  EXPECT_EQ(m_Success, 0);
  EXPECT_EQ(m_Fail, 0);
  // Counts cannot be negative, so a sum of 0 means that neither sound played.
  EXPECT_EQ(Playing("se_fail") + Playing("se_open"), 0);
  EXPECT_EQ(HeldCount(ItemData::KEY1), 1);
  EXPECT_TRUE(m_Bar->GetSelect() == held);
}

// One way to fail the item check. heldType and select have a meaning for the item in the bar, so
// they are ignored by Hold when holdSomething is false.
struct WrongItemCase {
  const char* name;
  bool holdSomething;
  ItemData::eTYPE_LIST heldType;
  bool select;
};

TEST_F(TouchEventTest, WrongOrMissingItemFailsAndKeepsTheSelection) {
  const WrongItemCase cases[] = {
      {"nothing held", false, ItemData::NONE, false},
      {"right item held but not selected", true, ItemData::KEY1, false},
      {"other item selected", true, ItemData::MATCH, true},
  };
  for (const WrongItemCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Rebuilds the fixture by hand so that items, sounds and objects of one case do not leak into
    // the next. The counters are plain members and need their own reset.
    TearDown();
    SetUp();
    m_Success = m_Fail = 0;
    MakeStage();
    Ref<TouchEvent> ev = MakeEvent();
    ev->m_UseItem = ItemTemplate(ItemData::KEY1);
    Ref<GameObject> lid = Obj("Lid");
    ev->m_UsePart = lid;
    // A passing tap would hide the lid, so the lid staying active shows that a refused tap leaves
    // the used part alone.
    ev->m_UseState = ePart::HIDDEN;
    Arm(ev);
    Ref<ItemData> held;
    if (c.holdSomething) held = Hold(ItemTemplate(c.heldType), c.select);

    ev->OnTap();

    EXPECT_EQ(m_Fail, 1);
    EXPECT_EQ(m_Success, 0);
    EXPECT_EQ(Playing("se_fail"), 1);
    EXPECT_EQ(Playing("se_open"), 0);
    EXPECT_TRUE(lid->activeSelf());
    if (c.holdSomething) {
      EXPECT_EQ(HeldCount(c.heldType), 1);
    }
    // The selection has to be the same as before the tap: a wrong item stays selected, and an item
    // that was merely held does not become selected.
    EXPECT_EQ(static_cast<bool>(m_Bar->GetSelect()), c.select);
  }
}

TEST_F(TouchEventTest, ItemIsKeptWhenTheCatPieceConditionFails) {
  MakeStage(3);
  Ref<ItemData> key = ItemTemplate(ItemData::KEY1);
  Ref<TouchEvent> ev = MakeEvent();
  ev->m_UseItem = key;
  ev->m_CatNum = 2;
  Arm(ev);
  Ref<ItemData> held = Hold(key);
  // One piece against a condition of 2 refuses the tap although the right item is selected. This
  // separates the piece check from the item check and shows that the item is taken after both have
  // passed.
  m_Pieces->m_NowNum = 1;

  ev->OnTap();
  // The frame lets a deferred removal finish, so an item used up by mistake would show in the
  // count.
  RunFrames(1);
  EXPECT_EQ(m_Fail, 1);
  EXPECT_EQ(m_Success, 0);
  EXPECT_EQ(HeldCount(ItemData::KEY1), 1) << "a refused tap must not use up the item";
  EXPECT_TRUE(m_Bar->GetSelect() == held);

  // With the second piece the same item now opens the object, and only then is it used.
  m_Pieces->m_NowNum = 2;
  ev->OnTap();
  RunFrames(1);
  EXPECT_EQ(m_Success, 1);
  EXPECT_EQ(HeldCount(ItemData::KEY1), 0);
  EXPECT_FALSE(m_Bar->GetSelect());
}

TEST_F(TouchEventTest, PassingTapEndsTheHoldOfTheUsedIcon) {
  MakeStage();
  // Three uses leave the item alive after one tap, with 2 left, so its press flag and use count
  // can still be read through held.
  Ref<ItemData> key = ItemTemplate(ItemData::KEY1, 3);
  Ref<TouchEvent> ev = MakeEvent();
  ev->m_UseItem = key;
  Arm(ev);
  Ref<ItemData> held = Hold(key);
  held->SetPress(true);

  ev->OnTap();
  EXPECT_EQ(m_Success, 1);
  EXPECT_FALSE(held->m_IsPress);
  EXPECT_EQ(held->m_UseCount, 2);
}

TEST_F(TouchEventTest, UsedPartFollowsItsState) {
  // Each start state is the opposite of what its recipe sets, so a tap that did nothing would fail
  // the VISIBLE, HIDDEN and DELETE rows. NONE must leave the part as it was.
  const struct {
    ePart state;
    bool startActive;
    bool alive;
    bool active;
  } cases[] = {
      {ePart::NONE, true, true, true},
      {ePart::VISIBLE, false, true, true},
      {ePart::HIDDEN, true, true, false},
      {ePart::DELETE, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    TearDown();
    SetUp();
    MakeStage();
    Ref<TouchEvent> ev = MakeEvent();
    Ref<GameObject> part = Obj("Part", c.startActive);
    ev->m_UsePart = part;
    ev->m_UseState = c.state;
    Arm(ev);
    ev->OnTap();
    // Destruction takes effect by the end of the frame, so the DELETE row is checked after one has
    // run. The Ref to a destroyed object then tests false.
    RunFrames(1);
    ASSERT_EQ(static_cast<bool>(part), c.alive);
    if (c.alive) {
      EXPECT_EQ(part->activeSelf(), c.active);
    }
  }
}

TEST_F(TouchEventTest, PassingTapRunsTheWholeRecipe) {
  MakeStage();
  Ref<TouchEvent> ev = MakeEvent();
  Ref<GameObject> closed = Obj("Closed");
  Ref<GameObject> open = Obj("Open", false);
  Ref<GameObject> keyOnShelf = Obj("KeyOnShelf");
  // Empty entries must be skipped without ending the walk. In the visible list the empty one comes
  // first, so the real object behind it proves that the loop goes on.
  ev->m_UseErasePartObj = {closed, Ref<GameObject>()};
  ev->m_UseVisiblePartObj = {Ref<GameObject>(), open};
  ev->m_GetItem = ItemTemplate(ItemData::KEY1);
  ev->m_GetPart = keyOnShelf;
  Arm(ev);

  ev->OnTap();
  RunFrames(1);
  EXPECT_EQ(m_Success, 1);
  EXPECT_FALSE(closed->activeSelf());
  EXPECT_TRUE(open->activeSelf());
  EXPECT_EQ(HeldCount(ItemData::KEY1), 1);
  // The picked-up part is destroyed, not just hidden, while its item goes into the bar.
  EXPECT_FALSE(keyOnShelf);
  EXPECT_EQ(Playing("se_get_item"), 1);
  EXPECT_EQ(Playing("se_open"), 1);
  EXPECT_TRUE(ev) << "fate NONE keeps the object";
}

// While the object can be tapped, what a passing tap opens, shows and gives is listed for the window
// to prepare first: the view it changes to, the parts it shows, what its calls bring in, the item's
// icon. Switched off, only the scene's own walk lists those views, as later.
TEST_F(TouchEventTest, WhatATapOpensIsListedFirstWhileItCanBeTapped) {
  Make<Camera>("Main Camera")->Owner().SetTag("MainCamera");
  MakeStage();
  // Gives an object a sprite whose name and file match the label, so the listed pictures can be
  // compared by name. Returning the object lets it be used inline.
  auto pictured = [&](const std::string& name, const Ref<GameObject>& object) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = sprite->file = name;
    sprite->pixelWidth = sprite->pixelHeight = 100;
    object->AddComponent<SpriteRenderer>()->sprite = sprite;
    return object;
  };
  Ref<TouchEvent> ev = MakeEvent();
  ev->m_ChangeBg = pictured("closeup", Obj("CloseUp", false));
  ev->m_UseVisiblePartObj = {pictured("opened", Obj("Opened", false))};
  Ref<GameObject> grown = pictured("grown", Obj("Grown", false));
  // The two calls bring in their objects by different routes: this one has no target and carries
  // the object as its argument, while the SetActive call names the lamp as its target and carries
  // a bool. Both have to be followed.
  ev->m_Events.Calls().push_back({{}, "ScaleChange", EventArg(grown)});
  Ref<GameObject> lamp = pictured("lamp", Obj("Lamp", false));
  ev->m_Events.Calls().push_back({lamp.Weak(), "SetActive", EventArg(true)});
  ev->m_GetItem = ItemTemplate(ItemData::KEY1);
  pictured("key_icon", ev->m_GetItem->gameObject());
  Arm(ev);

  // Collects the names marked soon into a set, so neither repeats nor their order matter in the
  // comparison. The order is checked apart from this.
  auto soon = [] {
    std::set<std::string> names;
    for (const PictureUse& use : ScenePictureUses()) {
      if (use.soon) names.insert(use.sprite->name);
    }
    return names;
  };
  EXPECT_EQ(soon(), (std::set<std::string>{"closeup", "opened", "grown", "lamp", "key_icon"}));
  std::vector<PictureUse> uses = ScenePictureUses();
  // True when no soon entry comes after one that is not soon, so a reader can take the urgent
  // pictures from the front of the list.
  EXPECT_TRUE(std::is_partitioned(uses.begin(), uses.end(), [](const PictureUse& use) { return use.soon; }));
  ev->Owner().SetActive(false);
  EXPECT_TRUE(soon().empty());
}

TEST_F(TouchEventTest, FadeChangeAppliesThePartListsAtTheBlackPoint) {
  MakeStage();
  Ref<BgChanger> changer = MakeChanger();
  Ref<TouchEvent> ev = MakeEvent();
  Ref<GameObject> hide = Obj("Hide");
  Ref<GameObject> show = Obj("Show", false);
  ev->m_ChangeBg = m_Shelf;
  ev->m_eBGChangeType = eBg::FADE;
  ev->m_UseErasePartObj = {hide};
  ev->m_UseVisiblePartObj = {show};
  Arm(ev);

  ev->OnTap();
  EXPECT_TRUE(hide->activeSelf()) << "not at the tap";
  EXPECT_FALSE(show->activeSelf());
  // The success event belongs to the tap and fires at once; the part lists wait for the fade.
  EXPECT_EQ(m_Success, 1);

  // Run until the view swaps: that is the black point, and the lists change with it.
  int frames = 0;
  // Steps frame by frame because the lists must change in the very frame that swaps the views.
  // While the room still shows, both parts must be untouched; in the swap frame the inner check is
  // skipped and the checks after the loop take over. The limit of 120 frames ends the loop if the
  // swap never comes.
  while (m_Room->activeSelf() && frames < 120) {
    RunFrames(1);
    ++frames;
    if (m_Room->activeSelf()) {
      EXPECT_TRUE(hide->activeSelf());
      EXPECT_FALSE(show->activeSelf());
    }
  }
  ASSERT_LT(frames, 120);
  EXPECT_TRUE(m_Shelf->activeSelf());
  EXPECT_FALSE(hide->activeSelf());
  EXPECT_TRUE(show->activeSelf());
  EXPECT_FLOAT_EQ(m_FadeBoard->m_Rederer->color.a, 1.0f) << "the screen is black at the swap";
}

TEST_F(TouchEventTest, InstantChangeSwapsAtOnceAndLeavesThePartListsAlone) {
  MakeStage();
  Ref<BgChanger> changer = MakeChanger();
  Ref<TouchEvent> ev = MakeEvent();
  Ref<GameObject> hide = Obj("Hide");
  Ref<GameObject> show = Obj("Show", false);
  ev->m_ChangeBg = m_Shelf;
  ev->m_eBGChangeType = eBg::INSTANT;
  ev->m_UseErasePartObj = {hide};
  ev->m_UseVisiblePartObj = {show};
  Arm(ev);

  // The results are read straight after the tap with no frame between, so the swap has to happen
  // inside the call.
  ev->OnTap();
  EXPECT_FALSE(m_Room->activeSelf());
  EXPECT_TRUE(m_Shelf->activeSelf());
  EXPECT_FALSE(changer->IsChange());
  // Leaves time for a late change: with INSTANT the part lists must stay unapplied, not merely be
  // delayed.
  RunFrames(30);
  EXPECT_TRUE(hide->activeSelf());
  EXPECT_FALSE(show->activeSelf());
}

TEST_F(TouchEventTest, FadeDeleteShowsFiveStepsOfAlphaThenDestroys) {
  MakeStage();
  Ref<TouchEvent> ev = MakeEvent();
  ev->m_ThisState = eThis::FADE_DELETE;
  Arm(ev);
  Ref<SpriteRenderer> sprite = ev->GetComponent<SpriteRenderer>();
  Ref<BoxCollider2D> collider = ev->GetComponent<BoxCollider2D>();
  // Distinct colour channels show that the fade writes alpha and keeps the rest.
  sprite->color = Color(0.2f, 0.4f, 0.6f, 1);

  ev->OnTap();
  RunFrames(1);  // the start frame
  EXPECT_FLOAT_EQ(sprite->color.a, 1.0f);
  // Six values make five steps of 0.2. After the start frame, each frame shows the next one, and
  // alpha 0 stays for a frame of its own before the next frame destroys the object. The comparison
  // has a tolerance because 0.2 has no exact float form.
  const float alphas[] = {1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.0f};
  for (float a : alphas) {
    RunFrames(1);
    // The sprite and collider belong to the event's object, so the test must stop here if that has
    // gone too early.
    ASSERT_TRUE(ev);
    EXPECT_NEAR(sprite->color.a, a, 1e-6f);
    EXPECT_FLOAT_EQ(sprite->color.r, 0.2f);
    EXPECT_FLOAT_EQ(sprite->color.b, 0.6f);
    EXPECT_TRUE(collider->enabled()) << "still tappable during the fade";
  }
  RunFrames(1);
  EXPECT_FALSE(ev);
}

TEST_F(TouchEventTest, OwnFateWithoutFade) {
  MakeStage();
  // FADE_DELETE without a sprite renderer goes at once, like DELETE.
  for (eThis fate : {eThis::FADE_DELETE, eThis::DELETE}) {
    // Built without MakeEvent, which would add the sprite renderer that this case has to lack.
    Ref<TouchEvent> ev = MakeInactive<TouchEvent>("Plain");
    ev->m_ThisState = fate;
    Arm(ev);
    ev->OnTap();
    RunFrames(1);
    EXPECT_FALSE(ev) << static_cast<int>(fate);
  }
  // HIDDEN leaves it visible but no longer tappable.
  Ref<TouchEvent> ev = MakeEvent();
  ev->m_ThisState = eThis::HIDDEN;
  Arm(ev);
  ev->OnTap();
  RunFrames(1);
  ASSERT_TRUE(ev);
  // HIDDEN switches off the collider alone; the renderer and the object itself stay on.
  EXPECT_FALSE(ev->GetComponent<BoxCollider2D>()->enabled());
  EXPECT_TRUE(ev->GetComponent<SpriteRenderer>()->enabled());
  EXPECT_TRUE(ev->Owner().activeSelf());
}

TEST_F(TouchEventTest, WithoutItemBarEveryTapPassesButOnlyFateSoundAndEventRun) {
  // Sets up the common data and the sound but no item bar, in place of MakeStage. The item and
  // piece conditions below are not met, yet the tap has to pass.
  m_Common = MakeCommon();
  m_Sound = MakeSound();
  Ref<TouchEvent> ev = MakeEvent();
  Ref<GameObject> part = Obj("Part");
  Ref<GameObject> hide = Obj("Hide");
  ev->m_UseItem = ItemTemplate(ItemData::KEY1);
  ev->m_CatNum = 3;
  ev->m_UsePart = part;
  ev->m_UseState = ePart::DELETE;
  ev->m_UseErasePartObj = {hide};
  ev->m_GetItem = ItemTemplate(ItemData::MATCH);
  ev->m_ThisState = eThis::DELETE;
  Arm(ev);

  ev->OnTap();
  RunFrames(1);
  EXPECT_EQ(m_Success, 1);
  EXPECT_EQ(Playing("se_open"), 1);
  EXPECT_EQ(Playing("se_get_item"), 0);
  // The part survives its DELETE state because the part, list and item steps are left out without
  // a bar, while the own fate below still runs.
  EXPECT_TRUE(part);
  EXPECT_TRUE(hide->activeSelf());
  EXPECT_FALSE(ev);
}

TEST_F(TouchEventTest, WithoutItemBarABackgroundChangeCountsNoCollectedPieces) {
  // No bar, no pieces: a piece condition of 0 switches the view, any higher one does not,
  // while the tap itself still passes.
  for (int catNum : {0, 1}) {
    SCOPED_TRACE(catNum);
    TearDown();
    SetUp();
    m_Success = 0;
    m_Common = MakeCommon();
    Ref<BgChanger> changer = MakeChanger();
    Ref<TouchEvent> ev = MakeEvent();
    ev->m_ChangeBg = m_Shelf;
    ev->m_eBGChangeType = eBg::INSTANT;
    ev->m_CatNum = catNum;
    Arm(ev);
    ev->OnTap();
    EXPECT_EQ(m_Success, 1);
    // With no pieces counted, 0 meets a condition of 0 and the views swap, while 0 falls short of
    // 1 and they stay. The success count is 1 both times, since the condition here holds back the
    // view change and not the tap.
    EXPECT_EQ(m_Shelf->activeSelf(), catNum == 0);
    EXPECT_EQ(m_Room->activeSelf(), catNum != 0);
  }
}

}  // namespace
}  // namespace wr::test
