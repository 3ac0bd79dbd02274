/*
 * Checks the item bar as a whole: picking up, using up, selecting, paging by arrows and dragging
 * the strip. Items are held in packed slots, and five of them fit into view; beyond that the strip
 * can move left by 0.8 per extra slot, with the background moving 1.56 in step. Picking up, using
 * up and paging start an animated scroll, so tests let it settle before they compare positions or
 * begin a drag. Most positions are worked out from the left ends, 1.75 for the icons and 3.9 for
 * the background.
 */
#include "inventory/item_manager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "inventory/inventory_fixture.h"
#include "platform/render_model.h"
#include "platform/time.h"
#include "platform/transform_extension.h"

namespace wr::test {
namespace {

using Step = ItemManager::eSCROLL_LIST;

SpriteRef Picture(const std::string& name, float w, float h) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = sprite->file = name;
  sprite->pixelWidth = w;
  sprite->pixelHeight = h;
  return sprite;
}

// Gives the first entry with that name, or null. The pointer leads into the given list, so the
// list must outlive it and stay unchanged.
const PictureUse* UseOf(const std::vector<PictureUse>& uses, const std::string& name) {
  for (const PictureUse& use : uses) {
    if (use.sprite && use.sprite->name == name) return &use;
  }
  return nullptr;
}

// What a pick-up will draw is listed before it happens, at the sizes it then draws: the icon in its
// slot (the strip shrinks it here), the pick-up picture and the close-up (enlarged) in the window.
TEST_F(InventoryFixture, PicturesOfAPickUpAreListedAheadAtTheSizesItDraws) {
  Ref<ItemData> bell = ItemTemplate(ItemData::BELL, 1, true, true);
  bell->GetComponent<SpriteRenderer>()->sprite = Picture("icon", 100, 100);
  bell->m_GetOnlyObj->GetComponent<SpriteRenderer>()->sprite = Picture("get", 300, 200);
  bell->m_DetailObj->GetComponent<SpriteRenderer>()->sprite = Picture("detail", 200, 100);
  bell->m_DetailObj->transform()->SetLocalScale({3, 3, 1});
  m_IconStrip->transform()->SetLocalScale({0.5f, 0.5f, 1});

  std::vector<PictureUse> ahead;
  LaterPictures later(ahead);
  // Called with the template while no clone exists yet, so the sizes have to be worked out from
  // the slot and the window.
  m_Bar->AddPicturesOf(bell, later);
  ASSERT_EQ(ahead.size(), 3u);

  m_Bar->AddItem(bell, false);
  RunFrames(1);
  // The clones are in the world now: listed as any scene object is, at the size they are drawn.
  std::vector<PictureUse> shown = ScenePictureUses();
  for (const char* name : {"icon", "get", "detail"}) {
    const PictureUse* before = UseOf(ahead, name);
    const PictureUse* now = UseOf(shown, name);
    ASSERT_TRUE(before && now) << name;
    EXPECT_NEAR(before->width, now->width, 0.5f) << name;
    EXPECT_NEAR(before->height, now->height, 0.5f) << name;
  }
  // At a screen height of 1920 the factor is 1: the close-up is 3 * 200 = 600 wide and the icon
  // 0.5 * 100 = 50.
  EXPECT_NEAR(UseOf(ahead, "detail")->width, 3 * 200 * Screen::height() / 1920.0f, 0.5f);
  EXPECT_NEAR(UseOf(ahead, "icon")->width, 0.5f * 100 * Screen::height() / 1920.0f, 0.5f);
}

// A cat piece never enters the strip: only the effect it starts is listed; no item, nothing.
TEST_F(InventoryFixture, PicturesOfACatPieceAreItsEffect) {
  m_PieceEffect->AddComponent<SpriteRenderer>()->sprite = Picture("piece_effect", 100, 100);
  Ref<ItemData> piece = ItemTemplate(ItemData::CAT_PIECE1);
  piece->GetComponent<SpriteRenderer>()->sprite = Picture("piece_icon", 100, 100);
  std::vector<PictureUse> ahead;
  LaterPictures later(ahead);
  m_Bar->AddPicturesOf(piece, later);
  // An empty reference must add nothing, so the one entry checked below comes from the piece.
  m_Bar->AddPicturesOf({}, later);
  ASSERT_EQ(ahead.size(), 1u);
  EXPECT_EQ(ahead[0].sprite->name, "piece_effect");
}

TEST_F(InventoryFixture, StartCollectsTenAnchorsAndPlacesTheStripAtItsLeftEnd) {
  ASSERT_EQ(m_Bar->PosList().size(), 10u);
  EXPECT_EQ(m_Bar->PosList().front()->Owner().Name(), "prf_if_bg_icon_no_01");
  EXPECT_EQ(m_Bar->PosList().back()->Owner().Name(), "prf_if_bg_icon_no_10");
  EXPECT_FLOAT_EQ(m_IconStrip->transform()->localPosition().x, 1.75f);
  EXPECT_FLOAT_EQ(m_Background->transform()->localPosition().x, 3.9f);
  EXPECT_EQ(m_Bar->GetCatPieceManager(), m_Pieces);
  // The bar hooks itself into the input adapter when it starts; drags reach it through these
  // callbacks.
  EXPECT_TRUE(static_cast<bool>(m_Input->m_OnDownCallback));
  EXPECT_FALSE(m_ArrowBack->activeSelf());
  EXPECT_FALSE(m_ArrowNext->activeSelf());
}

TEST_F(InventoryFixture, PickUpAdoptsClonesIntoPackedSlotsInOrder) {
  auto key = ItemTemplate(ItemData::KEY1);
  auto fish = ItemTemplate(ItemData::FISH);
  m_Bar->AddItem(key, true);
  m_Bar->AddItem(fish, true);
  ASSERT_EQ(m_Bar->GetItemDataNum(), 2);
  EXPECT_EQ(m_Bar->GetBlankItemDataIndex(), 2);
  EXPECT_EQ(Held(0)->m_Type, ItemData::KEY1);
  EXPECT_EQ(Held(1)->m_Type, ItemData::FISH);
  EXPECT_FALSE(Held(0) == key) << "the bar holds a clone, not the template";
  for (int slot = 0; slot < 2; ++slot) {
    Ref<ItemData> icon = Held(slot);
    EXPECT_EQ(icon->transform()->parent(), m_Bar->PosList().at(static_cast<size_t>(slot)));
    EXPECT_NEAR(icon->transform()->localPosition().y, -0.04f, 1e-6f);
    EXPECT_EQ(icon->m_ItemManager, m_Bar);
    EXPECT_EQ(icon->GetComponent<SpriteRenderer>()->maskInteraction, SpriteMaskInteraction::VisibleInsideMask);
    // The listener belongs to the clone; the template must stay without one, as checked after the
    // loop, since it can be picked up again.
    EXPECT_EQ(icon->m_PressEvent.ListenerCount(), 1u);
    EXPECT_TRUE(icon->Owner().activeSelf()) << "a direct pick-up shows the icon at once";
  }
  EXPECT_EQ(key->m_PressEvent.ListenerCount(), 0u);
  EXPECT_FALSE(m_Window->Owner().activeSelf());
}

TEST_F(InventoryFixture, SixthItemScrollsToTheRightEndAndClearsTheSelection) {
  // Five items are as many as fit, so no arrow shows yet and a selection can be made before the
  // sixth arrives.
  AddItems(5);
  SettleScroll();
  m_Bar->SelectItem(Held(0));
  ASSERT_TRUE(m_Bar->GetSelect());
  EXPECT_TRUE(m_ArrowNext->activeSelf() == false);

  AddItems(1);
  EXPECT_FALSE(m_Bar->GetSelect());
  EXPECT_EQ(m_Bar->PageNo(), 1);
  EXPECT_TRUE(m_ArrowBack->activeSelf());
  EXPECT_FALSE(m_ArrowNext->activeSelf());
  // One slot beyond five: 0.1 s of scroll, linear curve.
  RunFrames(1);  // START_R records the ends
  EXPECT_EQ(m_Bar->ScrollStep(), Step::WAIT);
  RunFrames(3);  // 0.05 s
  // Three frames are 0.05 s, half of the scroll, so the strip has covered half of the 0.8 step.
  EXPECT_NEAR(m_IconStrip->transform()->localPosition().x, 1.75f - 0.4f, 1e-4f);
  RunFrames(3);
  EXPECT_NEAR(m_IconStrip->transform()->localPosition().x, 0.95f, 1e-5f);
  // The background travels further than the icons for the same slot, 1.56 against 0.8.
  EXPECT_NEAR(m_Background->transform()->localPosition().x, 3.9f - 1.56f, 1e-5f);
  SettleScroll();
  EXPECT_NEAR(IconStripX(), 0.95f, 1e-5f);
}

TEST_F(InventoryFixture, EleventhItemIsDroppedAndTheStripRescrollsRight) {
  AddItems(10);
  SettleScroll();
  EXPECT_NEAR(IconStripX(), 1.75f - 5 * 0.8f, 1e-5f);
  // Goes back to the left end first, since a scroll to the right could not be seen from the right
  // end.
  m_Bar->ChangePage(-1);
  SettleScroll();
  auto eleventh = ItemTemplate(ItemData::TREE);
  // Counted after the template was made, so a clone would be the one thing to raise the number.
  size_t objects = world().AllObjects().size();
  m_Bar->AddItem(eleventh, false);
  EXPECT_EQ(m_Bar->GetItemDataNum(), 10);
  EXPECT_EQ(world().AllObjects().size(), objects) << "no clone was made";
  EXPECT_EQ(m_Bar->ScrollStep(), Step::START_R);
  SettleScroll();
  EXPECT_NEAR(IconStripX(), 1.75f - 4.0f, 1e-5f);
}

TEST_F(InventoryFixture, CatPieceNeverEntersTheStripAndStartsTheEffect) {
  AddItems(2);
  m_Bar->AddItem(ItemTemplate(ItemData::CAT_PIECE3), false);
  EXPECT_EQ(m_Bar->GetItemDataNum(), 2);
  EXPECT_FALSE(m_Window->Owner().activeSelf());
  auto effects = FindObjectsOfType<PieceGetEvent>();
  ASSERT_EQ(effects.size(), 1u);
  // Numbers on the effect start at 0, so the third piece carries 2.
  EXPECT_EQ(effects.front()->m_No, 2);
  EXPECT_EQ(effects.front()->m_CatPieceManager, m_Pieces);
  EXPECT_EQ(m_Bar->ScrollStep(), Step::NONE);
}

TEST_F(InventoryFixture, UseCountsDecideWhenAnItemLeaves) {
  struct Case {
    int useCount;
    int usesUntilGone;  // 0: never
  };
  // A count of -1 never runs out, and 0 behaves like 1: both are gone after the first use. With 3
  // the item survives two uses and leaves on the third.
  const Case cases[] = {{-1, 0}, {0, 1}, {1, 1}, {3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE("use count " + std::to_string(c.useCount));
    m_Bar->AddItem(ItemTemplate(ItemData::MATCH, c.useCount), true);
    Ref<ItemData> icon = Held(0);
    m_Bar->SelectItem(icon);
    int gone = 0;
    // Four uses are one more than the largest count in the table, so an item still held afterwards
    // counts as unlimited.
    for (int use = 1; use <= 4 && !gone; ++use) {
      m_Bar->UseItem(icon);
      if (!m_Bar->m_ItemArray.at(0)) gone = use;
      if (!gone) {
        EXPECT_EQ(m_Bar->GetSelect(), icon) << "a partly used item stays selected";
      }
    }
    EXPECT_EQ(gone, c.usesUntilGone);
    if (gone) {
      EXPECT_FALSE(m_Bar->GetSelect());
      EXPECT_FALSE(m_Bar->SelCursol());
      RunFrames(1);
      EXPECT_FALSE(icon) << "the used-up icon is destroyed";
    } else {
      m_Bar->SelectItem(icon);  // deselect
      // The unlimited item would stay in slot 0 and push the next case's item to slot 1, so it is
      // taken out by hand. The slot is emptied before the object is destroyed.
      m_Bar->m_ItemArray.at(0).Reset();
      Destroy(icon->gameObject());
      RunFrames(1);
    }
  }
}

TEST_F(InventoryFixture, UseItemIgnoresAnIconThatIsNotSelected) {
  AddItems(2);
  m_Bar->SelectItem(Held(0));
  Ref<ItemData> other = Held(1);
  m_Bar->UseItem(other);
  // An empty reference must be ignored as well; the count of 2 below covers both calls.
  m_Bar->UseItem(Ref<ItemData>());
  EXPECT_EQ(m_Bar->GetItemDataNum(), 2);
  EXPECT_EQ(other->m_UseCount, 1);
}

TEST_F(InventoryFixture, UsingUpKeepsTheRightEndWithSixAndReturnsLeftAtFive) {
  AddItems(7);
  SettleScroll();
  m_Bar->SelectItem(Held(6));
  // Six items are left, one more than fits, so the strip stays on the right page and its end moves
  // to 1.75 - 0.8 = 0.95.
  m_Bar->UseItem(Held(6));
  EXPECT_EQ(m_Bar->GetItemDataNum(), 6);
  EXPECT_EQ(m_Bar->ScrollStep(), Step::START_R);
  EXPECT_EQ(m_Bar->PageNo(), 1);
  SettleScroll();
  EXPECT_NEAR(IconStripX(), 0.95f, 1e-5f);

  Ref<ItemData> first = Held(0);
  Ref<ItemData> second = Held(1);
  m_Bar->SelectItem(first);
  m_Bar->UseItem(first);
  EXPECT_EQ(m_Bar->GetItemDataNum(), 5);
  EXPECT_EQ(Held(0), second) << "the rest is packed to the front";
  EXPECT_EQ(second->transform()->parent(), m_Bar->PosList().at(0));
  // Five items fit without scrolling, so the bar returns to the left end and to page 0.
  EXPECT_EQ(m_Bar->ScrollStep(), Step::START_L);
  EXPECT_EQ(m_Bar->PageNo(), 0);
  SettleScroll();
  EXPECT_NEAR(IconStripX(), 1.75f, 1e-5f);
  EXPECT_FALSE(m_ArrowNext->activeSelf());
  EXPECT_FALSE(m_ArrowBack->activeSelf());
}

// Two clones of one template have the same type, so the used icon must be found as an object and
// not by its type. The second match then moves from slot 2 to slot 1.
TEST_F(InventoryFixture, UsingUpOneOfTwoSameTypeIconsKeepsTheOther) {
  auto match = ItemTemplate(ItemData::MATCH);
  m_Bar->AddItem(match, true);
  AddItems(1);
  m_Bar->AddItem(match, true);
  Ref<ItemData> firstMatch = Held(0);
  Ref<ItemData> secondMatch = Held(2);
  m_Bar->SelectItem(firstMatch);
  m_Bar->UseItem(firstMatch);
  ASSERT_EQ(m_Bar->GetItemDataNum(), 2);
  EXPECT_EQ(Held(1), secondMatch);
  EXPECT_EQ(secondMatch->transform()->parent(), m_Bar->PosList().at(1));
}

TEST_F(InventoryFixture, SelectionRaisesItsSlotAndPlacesTheCursor) {
  AddItems(3);
  // Read before the selection, because selecting lifts the anchor itself and the icon with it.
  const float rest = AnchorY(0);
  m_Bar->SelectItem(Held(0));
  ASSERT_TRUE(m_Bar->SelCursol());
  EXPECT_NEAR(AnchorY(0), rest + 0.1f, 1e-6f);
  Transform& cursor = *m_Bar->SelCursol()->transform();
  // As a child of the strip the cursor moves along when the strip scrolls.
  EXPECT_EQ(cursor.parent(), m_IconStrip->transform());
  EXPECT_NEAR(cursor.position().x, m_Bar->PosList().at(0)->position().x, 1e-6f);
  EXPECT_NEAR(cursor.position().y, Held(0)->transform()->position().y, 1e-6f);

  m_Bar->SelectItem(Held(2));
  EXPECT_NEAR(AnchorY(0), rest, 1e-6f);
  EXPECT_NEAR(AnchorY(2), rest + 0.1f, 1e-6f);
  // The same cursor object is moved over, which is why the reference taken above still serves.
  EXPECT_NEAR(cursor.position().x, m_Bar->PosList().at(2)->position().x, 1e-6f);

  m_Bar->SelectItem(Held(2));  // the selected one again: deselect
  EXPECT_FALSE(m_Bar->GetSelect());
  EXPECT_NEAR(AnchorY(2), rest, 1e-6f);
  // The cursor is destroyed, and the bar's reference to it is checked once a frame has passed.
  RunFrames(1);
  EXPECT_FALSE(m_Bar->SelCursol());
}

TEST_F(InventoryFixture, NoCursorTemplateMeansNoSelection) {
  AddItems(1);
  m_Bar->m_SelCursolTemplate = Ref<GameObject>();
  m_Bar->SelectItem(Held(0));
  EXPECT_FALSE(m_Bar->GetSelect());
}

TEST_F(InventoryFixture, ArrowsChangePageAndClearTheSelection) {
  AddItems(7);
  SettleScroll();
  // The pick-ups left the strip on the right page, so it goes left first; then the next arrow
  // shows and has somewhere to lead.
  m_Bar->ChangePage(-1);
  SettleScroll();
  EXPECT_TRUE(m_ArrowNext->activeSelf());
  m_Bar->SelectItem(Held(1));

  auto next = m_ArrowNext->GetComponent<ItemUIArrow>();
  next->OnPointerClick(EventOn(m_ArrowNext));
  EXPECT_FALSE(m_Bar->GetSelect());
  EXPECT_EQ(m_Bar->PageNo(), 1);
  SettleScroll();
  // Seven items are two more than fit, so the right end lies two slots away.
  EXPECT_NEAR(IconStripX(), 1.75f - 2 * 0.8f, 1e-5f);
  EXPECT_NEAR(BackgroundX(), 3.9f - 2 * 1.56f, 1e-5f);
  EXPECT_TRUE(m_ArrowBack->activeSelf());
  EXPECT_FALSE(m_ArrowNext->activeSelf());

  auto back = m_ArrowBack->GetComponent<ItemUIArrow>();
  back->OnPointerClick(EventOn(m_ArrowBack));
  EXPECT_EQ(m_Bar->PageNo(), 0);
  SettleScroll();
  EXPECT_NEAR(IconStripX(), 1.75f, 1e-5f);

  // Only two pages, whatever the step.
  m_Bar->ChangePage(5);
  EXPECT_EQ(m_Bar->PageNo(), 1);
  m_Bar->ChangePage(-7);
  EXPECT_EQ(m_Bar->PageNo(), 0);
}

TEST_F(InventoryFixture, ZeroLengthScrollWhilePausedEndsWithoutNaN) {
  AddItems(3);
  Time::SetTimeScale(0);
  // With three items on the left page the way is zero and so is the scroll's length, and the
  // stopped clock adds no time. A plain division would be 0 / 0 and put NaN into the strip's
  // position.
  m_Bar->ChangePage(-1);
  RunFrames(3);
  // Set back before the checks, because the scale is global and would stop the clock for later
  // tests.
  Time::SetTimeScale(1);
  EXPECT_FALSE(std::isnan(IconStripX()));
  EXPECT_NEAR(IconStripX(), 1.75f, 1e-6f);
  EXPECT_EQ(m_Bar->ScrollStep(), Step::NONE);
}

TEST_F(InventoryFixture, PressIndicatorFollowsThePressEvent) {
  AddItems(1);
  Ref<ItemData> icon = Held(0);
  icon->SetPress(true);
  ASSERT_TRUE(m_Bar->PressIcon());
  Ref<GameObject> indicator = m_Bar->PressIcon();
  icon->SetPress(true);
  EXPECT_EQ(m_Bar->PressIcon(), indicator) << "one indicator at a time";
  icon->SetPress(false);
  // The bar lets go of the indicator at once, while the object itself lives until the frame is
  // over.
  EXPECT_FALSE(m_Bar->PressIcon());
  RunFrames(1);
  EXPECT_FALSE(indicator);
}

TEST_F(InventoryFixture, DisablingTheBarRemovesTheInputCallbacks) {
  m_Bar->Owner().SetActive(false);
  // The adapter sits on another object and stays active, so callbacks left in it would still reach
  // the disabled bar.
  EXPECT_FALSE(static_cast<bool>(m_Input->m_OnDownCallback));
  EXPECT_FALSE(static_cast<bool>(m_Input->m_OnDragCallback));
  EXPECT_FALSE(static_cast<bool>(m_Input->m_OnUpCallback));
}

// ---------------------------------------------------------------- dragging the strip

class DragFixture : public InventoryFixture {
 protected:
  // Starts with eight items on the left page, so the strip has three slots of 0.8 to move to the
  // right end.
  void SetUp() override {
    InventoryFixture::SetUp();
    AddItems(8);
    SettleScroll();
    m_Bar->ChangePage(-1);
    SettleScroll();
  }
};

TEST_F(DragFixture, StripFollowsTheFingerAndTheThresholdCancelsSelectionAndTaps) {
  m_Bar->SelectItem(Held(2));
  Touch(TouchPhase::Began, {0, kStripY, 0});
  EXPECT_TRUE(m_Bar->IsDrag());
  // A move of 0.5 takes the strip from 1.75 to 1.25 but leaves selection and taps alone. The move
  // to 0.9 further down is beyond the threshold, which therefore lies between the two.
  Touch(TouchPhase::Moved, {-0.5f, kStripY, 0});
  RunFrames(1);
  EXPECT_NEAR(IconStripX(), 1.25f, 1e-3f) << "below the threshold the strip still follows";
  // The background keeps its rest distance of 3.9 - 1.75 = 2.15 during a drag, unlike in an
  // animated scroll, where it moves faster than the icons.
  EXPECT_NEAR(BackgroundX(), 1.25f + (3.9f - 1.75f), 1e-3f);
  EXPECT_TRUE(m_Bar->GetSelect()) << "below the threshold the selection stays";
  EXPECT_FALSE(Held(0)->m_IsSelCancel);

  Touch(TouchPhase::Moved, {-0.9f, kStripY, 0});
  EXPECT_FALSE(m_Bar->GetSelect());
  for (int slot = 0; slot < 8; ++slot) EXPECT_TRUE(Held(slot)->m_IsSelCancel);
  RunFrames(1);
  EXPECT_NEAR(IconStripX(), 0.85f, 1e-3f);
  EXPECT_TRUE(m_ArrowBack->activeSelf());
  EXPECT_TRUE(m_ArrowNext->activeSelf());

  // Far beyond the right end: clamped to n - 5 slots.
  Touch(TouchPhase::Moved, {-2.7f, kStripY, 0});
  RunFrames(1);
  // The finger asks for 1.75 - 2.7 = -0.95, but the end for eight items is -0.65.
  EXPECT_NEAR(IconStripX(), 1.75f - 3 * 0.8f, 1e-4f);

  Touch(TouchPhase::Ended, {-2.7f, kStripY, 0});
  EXPECT_FALSE(m_Bar->IsDrag());
  EXPECT_NEAR(IconStripX(), 1.75f - 3 * 0.8f, 1e-4f);
  EXPECT_TRUE(m_ArrowBack->activeSelf());
  EXPECT_FALSE(m_ArrowNext->activeSelf());
  EXPECT_EQ(m_Bar->PageNo(), 0) << "snapping does not change the page";
}

TEST_F(DragFixture, ReleaseSnapsToTheNearerSlotAndHalfWayToTheLowerIndex) {
  struct Case {
    float iconWidth;
    float x;
    float snapped;
  };
  // A fifth of the width is one slot, so width 4 gives 0.8. From 1.36 the strip is 0.39 / 0.8 =
  // 0.49 slots away and goes back to slot 0; from 1.34 it is 0.51 and goes on to 0.95. The
  // half-way case uses width 5 because its slot of 1.0 makes 1.25 exactly 0.5 away, with no
  // rounding that could tip it.
  const Case cases[] = {
      {4, 1.75f, 1.75f},         {4, 1.36f, 1.75f},        {4, 1.34f, 0.95f},
      {4, 0.96f, 0.95f},         {4, 0.2f, 0.15f},         {4, -0.6f, -0.65f},
      {5, 1.25f, 1.75f},  // exactly half way (b = 1): the lower index
      {5, 1.2f, 0.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("width " + std::to_string(c.iconWidth) + " x " + std::to_string(c.x));
    m_Bar->m_ScrollIconWidth = c.iconWidth;
    TransformExtension::SetPositionX(*m_IconStrip->transform(), c.x);
    // Called without a touch, since the strip was put in place by hand and only the snapping
    // matters here.
    m_Bar->OnInputUp();
    EXPECT_NEAR(IconStripX(), c.snapped, 1e-5f);
    EXPECT_NEAR(BackgroundX(), c.snapped + (3.9f - 1.75f), 1e-5f);
  }
}

TEST_F(DragFixture, TapThatEndsADragSelectsNothing) {
  Touch(TouchPhase::Began, {0, kStripY, 0});
  Touch(TouchPhase::Moved, {-1.0f, kStripY, 0});
  Touch(TouchPhase::Ended, {-1.0f, kStripY, 0});
  Ref<ItemData> icon = Held(3);
  // There is no down here on purpose: it would clear the mark that the drag left, and the click
  // would then select the icon.
  icon->OnPointerUp(EventOn(icon->gameObject()));
  icon->OnPointerClick(EventOn(icon->gameObject()));
  EXPECT_FALSE(m_Bar->GetSelect());
  // The next touch on the icon clears the cancel again.
  Tap(icon);
  EXPECT_EQ(m_Bar->GetSelect(), icon);
}

TEST_F(DragFixture, DragsAreRefusedDuringAScrollAndOutsideTheStrip) {
  // Starts a scroll that is still running when the touch begins in the next step.
  m_Bar->ChangePage(1);
  Touch(TouchPhase::Began, {0, kStripY, 0});
  EXPECT_NE(m_Bar->ScrollStep(), Step::NONE);
  EXPECT_FALSE(m_Bar->IsDrag()) << "a drag that begins during an animated scroll is ignored";
  Touch(TouchPhase::Ended, {0, kStripY, 0});
  SettleScroll();

  struct Case {
    Vector3 world;
    bool drags;
  };
  const Case cases[] = {
      {{0, -3.8f, 0}, false}, {{0, -3.7f, 0}, false}, {{0, -3.85f, 0}, true}, {{2.9f, kStripY, 0}, false},
      {{-2.9f, kStripY, 0}, false}, {{2.7f, kStripY, 0}, true}, {{0, -4.99f, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.world.x) + ", " + std::to_string(c.world.y));
    // The start point as the camera maps it back: strictly inside x -2.8..2.8 and y -5..-3.8.
    Vector3 back = m_Camera->ScreenToWorldPoint(Vector3(ScreenOf(c.world)));
    bool inside = back.x > -2.8f && back.x < 2.8f && back.y > -5.0f && back.y < -3.8f;
    // Points close to the edge could change sides by rounding on the way to the screen and back.
    // Stopping here tells a bad test point from a bar that decides wrongly.
    ASSERT_EQ(inside, c.drags) << "fixture: the screen round trip moved the point across the edge";
    Touch(TouchPhase::Began, c.world);
    EXPECT_EQ(m_Bar->IsDrag(), c.drags);
    // Ends the drag, so that the next case begins with a new touch and a cleared drag state.
    Touch(TouchPhase::Ended, c.world);
  }
}

TEST_F(InventoryFixture, StripStaysAtItsLeftEndWhenItemsAreUsedUpDuringADrag) {
  AddItems(6);
  SettleScroll();
  m_Bar->ChangePage(-1);
  SettleScroll();
  Touch(TouchPhase::Began, {0, kStripY, 0});
  ASSERT_TRUE(m_Bar->IsDrag());
  // The finger stays down while the count falls from 6 to 4. The scroll room is the count minus
  // five, here -1, and taken as it is the limit would lie at 1.75 + 0.8 = 2.55, past the left end.
  for (int use = 0; use < 2; ++use) {
    Ref<ItemData> icon = Held(0);
    m_Bar->SelectItem(icon);
    m_Bar->UseItem(icon);
  }
  ASSERT_EQ(m_Bar->GetItemDataNum(), 4);
  Touch(TouchPhase::Moved, {-0.3f, kStripY, 0});
  RunFrames(10);
  EXPECT_NEAR(IconStripX(), 1.75f, 1e-5f) << "never beyond the left end, whatever the held count";
  Touch(TouchPhase::Ended, {-0.3f, kStripY, 0});
  EXPECT_NEAR(IconStripX(), 1.75f, 1e-5f);
}

TEST_F(InventoryFixture, WithFiveItemsTouchesNeverDrag) {
  AddItems(5);
  SettleScroll();
  Touch(TouchPhase::Began, {0, kStripY, 0});
  // Five items leave no room to scroll, so the touch is refused although it lies inside the strip
  // and no scroll is running.
  EXPECT_FALSE(m_Bar->IsDrag());
  Touch(TouchPhase::Moved, {-1.5f, kStripY, 0});
  RunFrames(1);
  EXPECT_NEAR(IconStripX(), 1.75f, 1e-6f);
  EXPECT_FALSE(m_ArrowNext->activeSelf());
  Touch(TouchPhase::Ended, {-1.5f, kStripY, 0});
}

}  // namespace
}  // namespace wr::test
