/*
 * Checks how an icon in the bar turns pointer events into selecting, deselecting and opening its
 * close-up. The tests call the handlers in the order down, up, click, let time pass between them
 * to form a hold, and read the result from the bar's selection, the press indicator and the
 * window. One test sends a real touch through the input instead.
 */
#include "inventory/item_data.h"

#include <gtest/gtest.h>

#include "inventory/inventory_fixture.h"

namespace wr::test {
namespace {

class IconFixture : public InventoryFixture {
 protected:
  void SetUp() override {
    InventoryFixture::SetUp();
    AddItems(3);
    m_Icon = Held(1);
  }
  void Down(const Ref<ItemData>& icon) { icon->OnPointerDown(EventOn(icon->gameObject())); }
  void Up(const Ref<ItemData>& icon) { icon->OnPointerUp(EventOn(icon->gameObject())); }
  void Click(const Ref<ItemData>& icon) { icon->OnPointerClick(EventOn(icon->gameObject())); }

  Ref<ItemData> m_Icon;
};

TEST(ItemDataTypes, ListHasTheAuthoredValuesAndRanges) {
  EXPECT_EQ(ItemData::NONE, 0);
  EXPECT_EQ(ItemData::KEY1, 12);
  EXPECT_EQ(ItemData::COOK1, 18);
  EXPECT_EQ(ItemData::COOK6, 23);
  EXPECT_EQ(ItemData::TUTORIAL_KEY, 49);
  EXPECT_EQ(ItemData::CAT_PIECE1, 50);
  EXPECT_EQ(ItemData::MAX, 55);
  EXPECT_TRUE(ItemData::IsCook(ItemData::COOK3));
  EXPECT_FALSE(ItemData::IsCook(ItemData::PAZZULE));
  // CAT_PIECE5 is 54, the last value before MAX, and TUTORIAL_KEY at 49 lies just below the first
  // piece, so both ends of the range are tried.
  EXPECT_TRUE(ItemData::IsCatPiece(ItemData::CAT_PIECE5));
  EXPECT_FALSE(ItemData::IsCatPiece(ItemData::TUTORIAL_KEY));
}

TEST_F(IconFixture, TapSelectsAndTapAgainDeselects) {
  Tap(m_Icon);
  EXPECT_EQ(m_Bar->GetSelect(), m_Icon);
  Tap(Held(0));
  EXPECT_EQ(m_Bar->GetSelect(), Held(0));
  Tap(Held(0));
  EXPECT_FALSE(m_Bar->GetSelect());
  EXPECT_FALSE(m_Bar->PressIcon());
}

TEST_F(IconFixture, HoldingTheSelectedIconOpensItsCloseUpAfterTheHoldTime) {
  // Holding is timed on a selected icon only, so the tap has to come first.
  Tap(m_Icon);
  Down(m_Icon);
  EXPECT_TRUE(m_Icon->m_IsPress);
  EXPECT_TRUE(m_Bar->PressIcon()) << "the press indicator shows while the hold is timed";
  // The window is still closed after 1.1 s and open after 1.25 s, so the hold time lies in
  // between.
  RunSeconds(1.1f);
  EXPECT_FALSE(m_Window->Owner().activeSelf());
  RunSeconds(0.15f);
  EXPECT_TRUE(m_Window->Owner().activeSelf());
  EXPECT_TRUE(m_Window->IsSameItem(m_Icon));
  EXPECT_TRUE(m_Icon->Owner().activeSelf()) << "a close-up on hold keeps the icon visible";
  EXPECT_FALSE(m_Icon->m_IsPress);
  EXPECT_FALSE(m_Bar->PressIcon());

  // The tap that ends this hold leaves the window open.
  Up(m_Icon);
  Click(m_Icon);
  EXPECT_EQ(m_Window->m_eStep, ItemWindow::eSTEP_LIST::NONE);

  // A tap on the icon whose close-up is open closes it and keeps the selection.
  Tap(m_Icon);
  EXPECT_EQ(m_Window->m_eStep, ItemWindow::eSTEP_LIST::CLOSE);
  EXPECT_EQ(m_Bar->GetSelect(), m_Icon);
}

TEST_F(IconFixture, HoldEndedEarlyOpensNothing) {
  struct Case {
    const char* name;
    bool exit;  // slid off instead of lifted
  };
  for (const Case& c : {Case{"lifted", false}, Case{"slid off", true}}) {
    SCOPED_TRACE(c.name);
    // Selects the icon again in both rounds. This relies on the click at the end of the loop,
    // which clears the selection; without it the second tap would deselect.
    Tap(m_Icon);
    Down(m_Icon);
    RunSeconds(1.0f);
    if (c.exit) {
      m_Icon->OnPointerExit(EventOn(m_Icon->gameObject()));
    } else {
      Up(m_Icon);
    }
    EXPECT_FALSE(m_Bar->PressIcon());
    // Brings the total to 1.5 s, longer than an unbroken hold needs to open the window.
    RunSeconds(0.5f);
    EXPECT_FALSE(m_Window->Owner().activeSelf());
    Click(m_Icon);  // deselect for the next case (as the lift's tap would)
  }
}

TEST_F(IconFixture, SecondDownDuringAHoldEndsIt) {
  Tap(m_Icon);
  Down(m_Icon);
  ASSERT_TRUE(m_Icon->m_IsPress);
  Down(m_Icon);
  EXPECT_FALSE(m_Icon->m_IsPress);
  EXPECT_FALSE(m_Bar->PressIcon());
  RunSeconds(1.5f);
  EXPECT_FALSE(m_Window->Owner().activeSelf());
}

TEST_F(IconFixture, HoldOnAnUnselectedIconOrOneWithoutCloseUpOpensNothing) {
  Down(m_Icon);
  EXPECT_FALSE(m_Icon->m_IsPress) << "touching an icon that is not selected starts nothing";
  Up(m_Icon);

  m_Bar->AddItem(ItemTemplate(ItemData::ORB, 1, /*detail=*/false), true);
  Ref<ItemData> plain = Held(3);
  Tap(plain);
  Down(plain);
  RunSeconds(1.5f);
  EXPECT_FALSE(m_Window->Owner().activeSelf());
}

TEST_F(IconFixture, SelectionCancelBlocksTheTapUntilTheNextDown) {
  // Stands for the mark that a drag leaves on the icons. A click alone respects it, while the tap
  // below begins with a down, which clears it.
  m_Icon->m_IsSelCancel = true;
  Click(m_Icon);
  EXPECT_FALSE(m_Bar->GetSelect());
  Tap(m_Icon);
  EXPECT_EQ(m_Bar->GetSelect(), m_Icon);
}

TEST_F(IconFixture, RealTouchOnTheIconSelectsIt) {
  // The icon's world position is turned into a screen point, so the camera, the collider and the
  // event delivery take part.
  Vector3 at = m_Icon->transform()->position();
  Touch(TouchPhase::Began, at);
  Touch(TouchPhase::Ended, at);
  RunFrames(1);
  EXPECT_EQ(m_Bar->GetSelect(), m_Icon);
}

}  // namespace
}  // namespace wr::test
