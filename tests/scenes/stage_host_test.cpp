// The stage host, the stage title card, the bonus start and the option button.

#include "inventory/inventory_fixture.h"
#include "platform/camera.h"
#include "platform/prefs.h"
#include "platform/sprite_renderer.h"
#include "scenes/flow_fixture.h"
#include "scenes/main_stage01.h"
#include "scenes/option_button.h"
#include "scenes/stage_name.h"
#include "stage/chara_manager.h"

namespace wr::test {
namespace {

using eSCENE = CommonData::eSCENE_LIST;

// Fixture for the stage host and the title card. Its builders create the component inactive, fill
// in the fields, and activate it only then, so startup code finds them set. Tests put a CommonData
// in place first where the ending, tutorial or scene flags matter, then advance frames or seconds
// and read the step, sprites and active flags. MakeCard leaves the stage roots in m_Normal and
// m_Bonus for the test to inspect.
class StageHostTest : public FlowFixture {
 protected:
  // The object's name is the input that matters: the host takes its stage number from the last two
  // digits, so "MainStage04" gives stage 4.
  Ref<MainStage01> MakeHost(const std::string& name) {
    Ref<MainStage01> host = MakeInactive<MainStage01>(name);
    host->m_StartBGM = Clip("bgm_stage");
    host->m_StartLoopSe = Clip("se_loop");
    host->m_PieceMax = 3;
    host->Owner().SetActive(true);
    return host;
  }

  // A title card with one picture, a choice panel and the two stage roots.
  Ref<StageName> MakeCard(bool withBonus) {
    m_Normal = Child({}, "NormalStage");
    // Written only when a bonus is asked for. Otherwise m_Bonus stays null, as in a fresh fixture,
    // and the card gets a null bonus root.
    if (withBonus) m_Bonus = Child({}, "BonusStage", false);
    Ref<StageName> card = MakeInactive<StageName>("StageName");
    card->m_WaitTime = 1.0f;
    card->m_FadeTime = 0.5f;
    card->m_NormalStage = m_Normal;
    card->m_BonusStage = m_Bonus;
    card->m_StageNameRender = Child(card->gameObject(), "Title")->AddComponent<SpriteRenderer>();
    // The title and the choice picture are different sprites, so tests can tell by the sprite's
    // name which of the two the card is showing.
    card->m_StageNameRender->sprite = AuthoredSprite("tex_stage_title_01");
    card->m_StageNameSprite = AuthoredSprite("tex_stage_select_01");
    card->m_SelectData = Child(card->gameObject(), "Select", false);
    card->m_TouchSE = Clip("se_touch");
    card->Owner().SetActive(true);
    return card;
  }
  float CardAlpha(const Ref<StageName>& card) { return card->m_StageNameRender->color.a; }

  Ref<GameObject> m_Normal;
  Ref<GameObject> m_Bonus;
};

TEST_F(StageHostTest, StartedDirectlyMakesTheStateObjectAndLoadsTheHintsNamedByTheHost) {
  // Written before the host exists, because the host's activation is what loads it. The Fade child
  // carries the FadeBoard that the last assertions read.
  WriteFile("Resources/Prefabs/CommonData.json",
            R"({"object": {"name": "CommonData", "tag": "Common", "components": [{"type": "CommonData"}],
                "children": [{"name": "Fade", "components": [{"type": "SpriteRenderer"}, {"type": "FadeBoard"}]}]}})");
  WriteFile("Resources/Language/en/Text/HintStage04.xml",
            "<HintList><HintData><m_CheckPoint>1</m_CheckPoint><m_Hint1>four</m_Hint1><m_Hint2>4b</m_Hint2>"
            "</HintData></HintList>");
  MakeSound();
  // Proves that no state object exists yet, so the one found after MakeHost was made by the host's
  // activation.
  ASSERT_FALSE(CommonData::FindCommon());
  Ref<MainStage01> host = MakeHost("MainStage04");
  Ref<CommonData> common = CommonData::FindCommon();
  ASSERT_TRUE(common);
  // No frame has run yet: the stage number and the hints must already be there when activation
  // returns. The number 4 matches the 04 in the hint file's name.
  EXPECT_EQ(host->StageNo(), 4);
  ASSERT_TRUE(common->GetHintData(1).has_value());
  EXPECT_EQ(common->GetHintData(1)->m_Hint1, "four");
  // Sound and fade are checked only after a frame. m_StartBGM goes to channel 1 and m_StartLoopSe
  // to channel 2.
  RunFrames(1);
  EXPECT_EQ(Bgm(1), "bgm_stage");
  EXPECT_EQ(Bgm(2), "se_loop");
  ASSERT_TRUE(common->GetFadeBoard());
  EXPECT_EQ(common->GetFadeBoard()->m_eType, FadeBoard::eTYPE_LIST::FADEIN);
  EXPECT_FLOAT_EQ(common->GetFadeBoard()->m_FadeTime, 1.0f);
}

TEST_F(StageHostTest, StageNumberComesFromTheLastTwoDigitsOfTheName) {
  EXPECT_EQ(MainStage01::StageNoFromName("MainStage04"), 4);
  EXPECT_EQ(MainStage01::StageNoFromName("Host12"), 12);
  EXPECT_EQ(MainStage01::StageNoFromName("MainStage"), 0);
  // Two digits are required: "4" gives 0 rather than 4, the same result as a name without digits
  // or an empty one.
  EXPECT_EQ(MainStage01::StageNoFromName("4"), 0);
  EXPECT_EQ(MainStage01::StageNoFromName(""), 0);
}

TEST_F(StageHostTest, TutorialObjectShowsOnlyInTutorialMode) {
  struct Case {
    bool tutorial;
    bool tutorialEnd;
    bool shown;
  };
  for (const Case& c : {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}}) {
    Restart();
    Ref<CommonData> common = MakeCommon();
    common->m_eNowScene = eSCENE::STAGE01;
    // The flags are set before MakeHost, so the host sees them from its activation on. Only a
    // running tutorial (true) that has not been finished (false) leaves the object shown.
    common->m_IsTutorial = c.tutorial;
    common->m_IsTutorialEnd = c.tutorialEnd;
    Ref<GameObject> tutorial = Child({}, "Tutorial");
    MakeHost("MainStage01");
    RunFrames(1);
    EXPECT_EQ(tutorial->activeSelf(), c.shown) << c.tutorial << c.tutorialEnd;
  }
}

TEST_F(StageHostTest, TitleCardBeforeTheEndingWaitsFadesAndGoes) {
  for (bool ending : {false, true}) {
    Restart();
    Ref<CommonData> common = MakeCommon();
    common->m_IsEnding = ending;  // after the ending, a stage without a bonus variant behaves the same
    Ref<StageName> card = MakeCard(false);
    RunFrames(1);
    EXPECT_EQ(card->m_eStep, StageName::eSTEP_LIST::WAIT);
    EXPECT_FALSE(card->m_SelectData->activeSelf());
    EXPECT_EQ(card->m_StageNameRender->sprite->name, "tex_stage_title_01");
    // The timeline is 1.0 s of waiting and 0.5 s of fading. At about 0.9 s the card is still
    // waiting, so its alpha is untouched.
    RunSeconds(0.9f);
    EXPECT_FLOAT_EQ(CardAlpha(card), 1.0f);
    // Now about 1.25 s in, 0.25 s into the 0.5 s fade, so alpha is near 0.5. The tolerance of 0.05
    // equals 0.025 s of fade, which absorbs frame rounding.
    RunSeconds(0.1f + 0.25f);
    EXPECT_EQ(card->m_eStep, StageName::eSTEP_LIST::FADE);
    EXPECT_NEAR(CardAlpha(card), 0.5f, 0.05f);
    // About 1.6 s in all, past the end of the fade at 1.5 s. The card destroys itself and its Ref
    // turns false.
    RunSeconds(0.35f);
    EXPECT_FALSE(card);
    EXPECT_TRUE(m_Normal->activeSelf());
  }
}

TEST_F(StageHostTest, AfterTheEndingTheCardOffersTheBonusAndWaits) {
  Ref<CommonData> common = MakeCommon();
  common->m_IsEnding = true;
  MakeSound();
  Ref<StageName> card = MakeCard(true);
  RunFrames(2);
  EXPECT_EQ(card->m_eStep, StageName::eSTEP_LIST::KEYWAIT);
  EXPECT_TRUE(card->m_SelectData->activeSelf());
  EXPECT_EQ(card->m_StageNameRender->sprite->name, "tex_stage_select_01");
  // Three times m_WaitTime, to show that the open choice has no timeout.
  RunSeconds(3);
  EXPECT_EQ(card->m_eStep, StageName::eSTEP_LIST::KEYWAIT);

  // The effects are checked without running a frame, so the call itself must switch the roots,
  // close the panel, play the sound and enter FADE.
  card->StartDefaultStage();
  EXPECT_TRUE(m_Normal->activeSelf());
  EXPECT_FALSE(m_Bonus->activeSelf());
  EXPECT_FALSE(card->m_SelectData->activeSelf());
  EXPECT_EQ(card->m_eStep, StageName::eSTEP_LIST::FADE);
  EXPECT_EQ(PlayingSE("se_touch"), 1);
  // Longer than the 0.5 s fade but shorter than wait and fade together (1.5 s), so the card must
  // have skipped its wait.
  RunSeconds(0.6f);
  EXPECT_FALSE(card);
}

// What cannot show for the rest of the visit is held off (nothing of it is prepared ahead): the
// variant not played and the choice panel; while the choice is open all of them may still show.
TEST_F(StageHostTest, TheVariantNotPlayedIsHeldOff) {
  enum class Choice { None, Default, Bonus };
  struct Case {
    bool ending;
    Choice choice;
    bool normalHeldOff;
    bool bonusHeldOff;
    bool choiceHeldOff;
  };
  // Before the ending no choice is offered, so the first row expects the same as choosing the
  // default stage. With the choice still open nothing may be held off, since either root could be
  // needed next.
  const Case cases[] = {
      {false, Choice::None, false, true, true},
      {true, Choice::None, false, false, false},
      {true, Choice::Default, false, true, true},
      {true, Choice::Bonus, true, false, true},
  };
  for (const Case& c : cases) {
    Restart();
    MakeCommon()->m_IsEnding = c.ending;
    MakeSound();
    Ref<StageName> card = MakeCard(true);
    RunFrames(2);
    if (c.choice == Choice::Default) card->StartDefaultStage();
    if (c.choice == Choice::Bonus) card->StartOmakeStage();
    // The choice is printed as its enum value: 0 is none, 1 the default stage, 2 the bonus.
    std::string label = std::string(c.ending ? "after" : "before") + " the ending, choice " +
                        std::to_string(static_cast<int>(c.choice));
    EXPECT_EQ(m_Normal->heldOff(), c.normalHeldOff) << label;
    EXPECT_EQ(m_Bonus->heldOff(), c.bonusHeldOff) << label;
    EXPECT_EQ(card->m_SelectData->heldOff(), c.choiceHeldOff) << label;
  }
}

// The card's canvas draws through the scene camera; only the first stage's cat is kept awake.
TEST_F(StageHostTest, TitleCardTakesTheSceneCameraAndKeepsOnlyTheFirstStagesCatAwake) {
  for (eSCENE scene : {eSCENE::STAGE01, eSCENE::STAGE02}) {
    Restart();
    Ref<CommonData> common = MakeCommon();
    common->m_eNowScene = scene;
    Ref<Camera> camera = Child({}, "Main Camera")->AddComponent<Camera>();
    Ref<CharaManager> cat = Make<CharaManager>("Cat");
    // Built without MakeCard, so the stage roots, picture and choice panel stay unset and the card
    // has to start without them.
    Ref<StageName> card = MakeInactive<StageName>("StageName");
    Ref<Canvas> canvas = Child(card->gameObject(), "Canvas")->AddComponent<Canvas>();
    card->m_WaitTime = 1.0f;
    card->Owner().SetActive(true);
    RunFrames(1);
    // The test never assigns worldCamera, so a match shows that the card did it.
    EXPECT_EQ(canvas->worldCamera, camera);
    // The cat is found in both scenes; only its awake flag depends on the scene.
    EXPECT_EQ(card->m_CharaManager, cat);
    EXPECT_EQ(cat->IsNotSleep(), scene == eSCENE::STAGE01) << static_cast<int>(scene);
  }
}

TEST_F(StageHostTest, ZeroFadeTimeNeverDividesByZero) {
  MakeCommon();
  Ref<StageName> card = MakeCard(false);
  // Changed after activation but before the test runs a frame, so the countdown starts from these
  // zeros.
  card->m_FadeTime = 0;
  card->m_WaitTime = 0;
  RunFrames(2);
  ASSERT_EQ(card->m_eStep, StageName::eSTEP_LIST::FADE);
  Time::SetTimeScale(0);  // the options menu is open: the countdown stands at 0
  RunFrames(1);
  // With nothing left of a zero fade time, a plain division would be 0/0 and give NaN, which
  // EXPECT_FLOAT_EQ does not accept as equal to 0.
  EXPECT_FLOAT_EQ(CardAlpha(card), 0.0f);
  Time::SetTimeScale(1);
  RunFrames(2);
  EXPECT_FALSE(card);
}

TEST_F(StageHostTest, OptionButtonOpensTheMenuOnlyWhenNoFadeRuns) {
  Ref<CommonData> common = MakeCommon();
  Ref<OptionButton> button = Make<OptionButton>("OptionButton");
  RunFrames(1);
  common->GetFadeBoard()->Start(FadeBoard::eTYPE_LIST::FADEIN, FadeBoard::eCOLOR_LIST::WHITE, 1.0f);
  button->LoadOption();
  RunFrames(1);
  EXPECT_FALSE(SceneLoaded("Option"));
  // The fade lasts 1.0 s; the extra 0.2 s makes sure it is over before the second press.
  RunSeconds(1.2f);
  button->LoadOption();
  RunFrames(1);
  EXPECT_TRUE(SceneLoaded("Option"));
  EXPECT_TRUE(button);  // loaded on top: the stage stays
}

// The bonus start against a real item bar.
class BonusStartTest : public InventoryFixture {
 protected:
  // The base SetUp must run first: it provides the object tagged "Common" that receives the
  // CommonData here. The ending flag makes the card offer the choice.
  void SetUp() override {
    InventoryFixture::SetUp();
    m_Common = FindWithTag("Common")->AddComponent<CommonData>();
    m_Common->m_IsEnding = true;
    m_Sound = Make<SoundManager>("SoundManager");
  }
  void RunBonus(eSCENE scene);
  Ref<CommonData> m_Common;
  Ref<SoundManager> m_Sound;
};

// The scene changes only the expectation for the second channel. A failed ASSERT leaves just this
// helper, which is enough because the tests do nothing after it.
void BonusStartTest::RunBonus(eSCENE scene) {
  m_Common->m_eNowScene = scene;
  auto loop = std::make_shared<AudioClip>();
  loop->name = "se_loop";
  loop->length = 5;
  // Channel 2 must already be playing, or a stop in stage one could not be told from silence.
  m_Sound->PlayBGM2(loop, 0, true);
  m_Bar->SetPieceMax(3);

  Ref<GameObject> normal = world().CreateObject("Normal");
  Ref<GameObject> bonus = world().CreateObject("Bonus");
  bonus->SetActive(false);
  Ref<StageName> card = MakeInactive<StageName>("StageName");
  card->m_NormalStage = normal;
  card->m_BonusStage = bonus;
  card->m_SelectData = world().CreateObject("Select");
  // Two different types, so the checks on slots 0 and 1 also prove that the list's order is kept.
  card->m_ItemList = {ItemTemplate(ItemData::BACKET), ItemTemplate(static_cast<ItemData::eTYPE_LIST>(ItemData::BACKET + 1))};
  card->m_FadeTime = 0.1f;
  card->Owner().SetActive(true);
  RunFrames(2);
  ASSERT_EQ(card->m_eStep, StageName::eSTEP_LIST::KEYWAIT);

  card->StartOmakeStage();
  EXPECT_FALSE(normal->activeSelf());
  EXPECT_TRUE(bonus->activeSelf());
  ASSERT_TRUE(Held(0));
  ASSERT_TRUE(Held(1));
  EXPECT_EQ(Held(0)->m_Type, ItemData::BACKET);
  EXPECT_EQ(Held(1)->m_Type, static_cast<ItemData::eTYPE_LIST>(ItemData::BACKET + 1));
  // Equals the SetPieceMax(3) above: the bonus start hands over the full set of pieces.
  EXPECT_EQ(m_Bar->GetCatNum(), 3);
  EXPECT_FALSE(m_Window->Owner().activeSelf());  // given directly, without close-ups
  // Expected to be false in STAGE01, where the loop is stopped, and true in any other scene passed
  // in.
  EXPECT_EQ(m_Sound->m_BgmPlayer2->IsPlay(), scene != eSCENE::STAGE01);
  RunSeconds(0.3f);
  EXPECT_FALSE(card);
}

TEST_F(BonusStartTest, BonusInStageOneGivesItemsAndPiecesAndStopsTheAmbientLoop) { RunBonus(eSCENE::STAGE01); }

TEST_F(BonusStartTest, BonusInAnotherStageLeavesTheSecondChannelAlone) { RunBonus(eSCENE::STAGE02); }

}  // namespace
}  // namespace wr::test
