// Stage 1's tutorial against a real item bar and close-up window.

#include "inventory/inventory_fixture.h"
#include "scenes/stage_name.h"
#include "scenes/tutorial_main.h"
#include "state/common_data.h"

namespace wr::test {
namespace {

using eSTEP = TutorialMain::eSTEP_LIST;

// Drives the tutorial's step machine through the real item bar. A test acts on m_Bar, runs frames,
// then compares m_eStep and the Panels() string. SetUp sets the tutorial flag and calls
// BeforeTutorial before it activates the tutorial object, so startup sees both.
class TutorialTest : public InventoryFixture {
 protected:
  void SetUp() override {
    InventoryFixture::SetUp();
    m_Common = FindWithTag("Common")->AddComponent<CommonData>();
    m_Common->m_IsTutorial = true;
    BeforeTutorial();
    m_Tutorial = MakeInactive<TutorialMain>("Tutorial");
    // Panels start hidden, so a visible one was switched on by the tutorial.
    auto panel = [&](const char* name) {
      Ref<GameObject> obj = world().CreateObject(name);
      obj->SetActive(false);
      return obj;
    };
    m_Tutorial->m_Gate = panel("Gate");
    m_Tutorial->m_Tutorial01Visible = panel("Panel1");
    m_Tutorial->m_Tutorial02Visible = panel("Panel2");
    m_Tutorial->m_Tutorial03Visible = panel("Panel3");
    m_Tutorial->m_Tutorial04Visible = panel("Panel4");
    // Unlike the others this one starts active, which lets the title card tests see it being
    // switched off.
    m_Tutorial->tishi6 = world().CreateObject("Tishi6");
    m_Tutorial->tishi7 = panel("Tishi7");
    m_Tutorial->Owner().SetActive(true);
    RunFrames(1);
  }
  // Shown panels 1 to 4 as "0101".
  std::string Panels() const {
    std::string out;
    for (const auto& p : {m_Tutorial->m_Tutorial01Visible, m_Tutorial->m_Tutorial02Visible,
                          m_Tutorial->m_Tutorial03Visible, m_Tutorial->m_Tutorial04Visible}) {
      out += p->activeSelf() ? '1' : '0';
    }
    return out;
  }
  // Hook for derived fixtures. It runs once the base objects and m_Common exist, but before the
  // tutorial is created.
  virtual void BeforeTutorial() {}
  bool WindowOpen() const { return m_Window->Owner().activeSelf(); }
  template <typename F>
  bool Until(F predicate, int frames = 120) {
    // The predicate is tried before each frame, so a condition that already holds costs none. It
    // is evaluated again for the result and must therefore have no side effects.
    for (int i = 0; i < frames && !predicate(); ++i) RunFrames(1);
    return predicate();
  }

  Ref<CommonData> m_Common;
  Ref<TutorialMain> m_Tutorial;
};

TEST_F(TutorialTest, PanelsFollowPickUpSelectOpenAndClose) {
  EXPECT_FALSE(m_Tutorial->m_Gate->activeSelf());  // tutorial mode
  RunFrames(5);
  EXPECT_EQ(m_Tutorial->m_eStep, eSTEP::NO01);
  EXPECT_EQ(Panels(), "0000");

  m_Bar->AddItem(ItemTemplate(ItemData::BACKET), false);  // the close-up opens
  ASSERT_TRUE(Until([&] { return m_Tutorial->m_eStep == eSTEP::NO02; }));
  EXPECT_TRUE(WindowOpen());
  // The step has moved on, but panel 1 is held back while the close-up covers the screen.
  EXPECT_EQ(Panels(), "0000");
  m_Bar->CloseDetailWIndow();
  ASSERT_TRUE(Until([&] { return !WindowOpen(); }));
  // Until stops in the very frame the window closes; the tutorial gets one more frame to react.
  RunFrames(1);
  EXPECT_EQ(Panels(), "1000");

  m_Bar->SelectItem(Held(0));
  RunFrames(1);
  EXPECT_EQ(m_Tutorial->m_eStep, eSTEP::NO03);
  EXPECT_EQ(Panels(), "0100");

  m_Bar->ShowSelectItemDetail();
  ASSERT_TRUE(Until([&] { return m_Tutorial->m_eStep == eSTEP::NO04; }));
  EXPECT_EQ(Panels(), "0010");

  m_Bar->CloseDetailWIndow();
  ASSERT_TRUE(Until([&] { return m_Tutorial->m_eStep == eSTEP::NO05; }));
  EXPECT_EQ(Panels(), "0001");
  // NO05 is not left by time alone.
  RunFrames(10);
  EXPECT_EQ(m_Tutorial->m_eStep, eSTEP::NO05);

  m_Tutorial->showTishi7();
  EXPECT_FALSE(m_Tutorial->tishi6->activeSelf());
  EXPECT_TRUE(m_Tutorial->tishi7->activeSelf());
  m_Tutorial->SaveTutorialEnd();
  EXPECT_TRUE(m_Common->m_IsTutorialEnd);
  // The default is 0, so a 1 can only come from a stored value. The flag in memory and the saved
  // one are both needed.
  EXPECT_EQ(Prefs::GetInt("Tutorial", 0), 1);
}

TEST_F(TutorialTest, SelectingWhileTheFirstCloseUpIsOpenSkipsPanelOne) {
  m_Bar->AddItem(ItemTemplate(ItemData::BACKET), false);
  ASSERT_TRUE(Until([&] { return m_Tutorial->m_eStep == eSTEP::NO02; }));
  ASSERT_TRUE(WindowOpen());
  // The window is still open here, so the step goes from NO02 to NO03 without panel 1 having been
  // shown.
  m_Bar->SelectItem(Held(0));
  RunFrames(1);
  EXPECT_EQ(m_Tutorial->m_eStep, eSTEP::NO03);
  EXPECT_EQ(Panels(), "0100");
}

// The stage's title card is on screen when the tutorial starts: the first prompt waits for it.
class TutorialTitleCardTest : public TutorialTest {
 protected:
  void BeforeTutorial() override {
    m_Card = Make<StageName>("StageName");
    m_Card->m_WaitTime = 60;  // gone only when the test destroys it
    m_Card->m_FadeTime = 1;
  }
  Ref<StageName> m_Card;
};

TEST_F(TutorialTitleCardTest, TheFirstPromptWaitsUntilTheTitleCardHasGone) {
  // SetUp created this prompt active and ran one frame, so it was the tutorial that hid it.
  EXPECT_FALSE(m_Tutorial->tishi6->activeSelf());
  RunFrames(30);
  EXPECT_FALSE(m_Tutorial->tishi6->activeSelf());
  Destroy(m_Card->gameObject());
  RunFrames(2);
  EXPECT_TRUE(m_Tutorial->tishi6->activeSelf());
  EXPECT_FALSE(m_Tutorial->tishi7->activeSelf());
}

TEST_F(TutorialTitleCardTest, AKeyPickedUpUnderTheTitleCardKeepsTheFirstPromptAway) {
  // Called while the card still stands. The tutorial must remember it, or the card's removal would
  // bring the first prompt back over the second.
  m_Tutorial->showTishi7();
  Destroy(m_Card->gameObject());
  RunFrames(2);
  EXPECT_FALSE(m_Tutorial->tishi6->activeSelf());
  EXPECT_TRUE(m_Tutorial->tishi7->activeSelf());
}

}  // namespace
}  // namespace wr::test
