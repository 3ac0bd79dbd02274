/*
 * Opens the close-up window by adding an item to the bar, lets simulated time pass, then reads
 * back the step, the pictures, the transform and the icon's visibility. The last template flag
 * picks the route: when true, a second picture lies on top and the window passes through WAIT and
 * FADEOUT before resting at NONE; when false, it starts at NONE. From there a mask tap leads
 * through CLOSE and CLOSE_WAIT to an inactive window. Steps move as frames run, so each wait
 * places the next check in a known step.
 */
#include "inventory/item_window.h"

#include <gtest/gtest.h>

#include "inventory/inventory_fixture.h"

namespace wr::test {
namespace {

using WStep = ItemWindow::eSTEP_LIST;

// Leaves out renderers whose object is already marked for destruction, since they can still turn
// up among the children and would spoil the counts.
std::vector<Ref<SpriteRenderer>> Pictures(ItemWindow& window) {
  std::vector<Ref<SpriteRenderer>> out;
  for (auto& r : window.Owner().GetComponentsInChildren<SpriteRenderer>(true)) {
    if (!r->Owner().IsDestroyPending()) out.push_back(r);
  }
  return out;
}

class WindowFixture : public InventoryFixture {
 protected:
  void TapMask() { m_Window->OnPointerClick(EventOn(m_Mask)); }
};

TEST_F(WindowFixture, PickUpCloseUpShowsTheGetOnlyPictureThenFadesItAndRefusesToCloseMeanwhile) {
  m_Bar->AddItem(ItemTemplate(ItemData::BELL, 1, true, true), false);
  Ref<ItemData> icon = Held(0);
  ASSERT_TRUE(m_Window->Owner().activeSelf());
  EXPECT_FALSE(icon->Owner().activeSelf()) << "the new icon stays hidden during its pick-up close-up";
  EXPECT_TRUE(icon->m_bStart);
  auto pictures = Pictures(*m_Window);
  // Index 0 is the get-only picture, drawn above the ordinary close-up, which has order 1 and is
  // the one left after the fade.
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures.at(0)->sortingOrder, 2);
  EXPECT_EQ(pictures.at(1)->sortingOrder, 1);
  Ref<SpriteRenderer> getOnly = m_Window->m_SpriteRender;
  ASSERT_TRUE(getOnly);

  // The checks fall 0.45, 0.75 and 1.10 seconds after the pick-up: before, during and after the
  // fade. Changing one wait shifts the later ones too.
  RunSeconds(0.45f);
  EXPECT_EQ(m_Window->m_eStep, WStep::WAIT);
  EXPECT_FLOAT_EQ(getOnly->color.a, 1);
  m_Window->Close();
  TapMask();
  EXPECT_EQ(m_Window->m_eStep, WStep::WAIT) << "no close during the pick-up sequence";

  RunSeconds(0.3f);
  EXPECT_EQ(m_Window->m_eStep, WStep::FADEOUT);
  EXPECT_GT(getOnly->color.a, 0.2f);
  EXPECT_LT(getOnly->color.a, 0.9f);
  m_Bar->CloseDetailWIndow();
  EXPECT_EQ(m_Window->m_eStep, WStep::FADEOUT);

  RunSeconds(0.35f);
  EXPECT_EQ(m_Window->m_eStep, WStep::NONE);
  // A reference to a destroyed object tests false, so the picture is really gone and not just
  // transparent.
  EXPECT_FALSE(getOnly);
  EXPECT_EQ(Pictures(*m_Window).size(), 1u);
  EXPECT_FALSE(icon->Owner().activeSelf());
}

TEST_F(WindowFixture, MaskTapShrinksTheWindowIntoTheIconAndRestoresIt) {
  m_Bar->AddItem(ItemTemplate(ItemData::BELL, 1, true, false), false);
  Ref<ItemData> icon = Held(0);
  EXPECT_EQ(m_Window->m_eStep, WStep::NONE) << "without a get-only picture the window can close at once";

  // Tapping the close-up picture itself does not close.
  m_Window->OnPointerClick(EventOn(Pictures(*m_Window).at(0)->gameObject()));
  EXPECT_EQ(m_Window->m_eStep, WStep::NONE);

  TapMask();
  EXPECT_EQ(m_Window->m_eStep, WStep::CLOSE);
  RunFrames(1);  // CLOSE records the start
  // Lands inside the shrink, so scale and height have both left their start value of 1 without
  // reaching the end; another 0.15 seconds finishes it.
  RunSeconds(0.1f);
  Transform& t = *m_Window->transform();
  EXPECT_EQ(m_Window->m_eStep, WStep::CLOSE_WAIT);
  EXPECT_GT(t.localScale().x, 0.2f);
  EXPECT_LT(t.localScale().x, 1.0f);
  Vector3 iconAt = icon->transform()->position();
  EXPECT_LT(t.localPosition().y, 1.0f);
  EXPECT_GT(t.localPosition().y, iconAt.y);

  RunSeconds(0.15f);
  EXPECT_FALSE(m_Window->Owner().activeSelf());
  EXPECT_EQ(t.localPosition(), Vector3(0, 1, 0));
  EXPECT_FLOAT_EQ(t.localScale().x, 1);
  EXPECT_FLOAT_EQ(t.localScale().y, 1);
  EXPECT_TRUE(icon->Owner().activeSelf()) << "the hidden icon shows once the window has shrunk into it";
  EXPECT_FALSE(m_Window->m_ItemObj);
  RunFrames(1);
  EXPECT_TRUE(Pictures(*m_Window).empty());
}

TEST_F(WindowFixture, GetOnlyPictureIsShownOncePerIcon) {
  m_Bar->AddItem(ItemTemplate(ItemData::BELL, 1, true, true), false);
  Ref<ItemData> icon = Held(0);
  // Outlasts the pick-up sequence, during which the tap would be ignored.
  RunSeconds(1.2f);
  TapMask();
  RunSeconds(0.5f);
  ASSERT_FALSE(m_Window->Owner().activeSelf());

  m_Bar->SelectItem(icon);
  m_Bar->ShowSelectItemDetail();
  RunFrames(1);  // the window left off at CLOSE_END when it went inactive
  EXPECT_EQ(m_Window->m_eStep, WStep::NONE);
  EXPECT_EQ(Pictures(*m_Window).size(), 1u);
  EXPECT_EQ(Pictures(*m_Window).at(0)->sortingOrder, 1);
}

TEST_F(WindowFixture, HoldingAnotherIconDuringAPickUpBringsTheHiddenIconBack) {
  AddItems(1);
  Ref<ItemData> held = Held(0);
  m_Bar->AddItem(ItemTemplate(ItemData::BELL, 1, true, true), false);
  Ref<ItemData> picked = Held(1);
  ASSERT_FALSE(picked->Owner().activeSelf());
  // Still inside WAIT, so the change of item cuts the sequence short.
  RunSeconds(0.3f);

  LogCapture log;
  m_Bar->SelectItem(held);
  m_Bar->ShowSelectItemDetail();
  EXPECT_TRUE(picked->Owner().activeSelf()) << "the picked-up icon must not stay hidden";
  EXPECT_TRUE(m_Window->IsSameItem(held));
  EXPECT_EQ(m_Window->m_eStep, WStep::NONE);
  RunFrames(1);
  EXPECT_EQ(Pictures(*m_Window).size(), 1u);
  // Long enough for the interrupted sequence to have reached its fade, had it wrongly carried on
  // with a destroyed picture.
  RunSeconds(1.2f);
  EXPECT_FALSE(log.Contains("empty reference"));
  TapMask();
  RunSeconds(0.5f);
  EXPECT_FALSE(m_Window->Owner().activeSelf());
  EXPECT_TRUE(held->Owner().activeSelf());
}

TEST_F(WindowFixture, IconUsedUpWhileClosingLeavesTheWindowInPlace) {
  m_Bar->AddItem(ItemTemplate(ItemData::BELL, 1, true, false), false);
  Ref<ItemData> icon = Held(0);
  TapMask();
  // Gets past CLOSE, so the shrink is under way when its target icon is used up.
  RunFrames(2);
  m_Bar->SelectItem(icon);
  m_Bar->UseItem(icon);
  LogCapture log;
  RunSeconds(0.4f);
  EXPECT_FALSE(m_Window->Owner().activeSelf());
  EXPECT_EQ(m_Window->transform()->localPosition(), Vector3(0, 1, 0));
  EXPECT_FALSE(log.Contains("empty reference"));
}

}  // namespace
}  // namespace wr::test
