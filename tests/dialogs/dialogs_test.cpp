// Picture dialogs (yes/no, review) and the consent panel.

#include "dialogs/back_key.h"
#include "dialogs/dialog_gdpr.h"
#include "dialogs/dialog_review.h"
#include "dialogs/dialog_yes_no.h"
#include "platform/input.h"
#include "platform/transform_extension.h"
#include "state/state_fixture.h"

namespace wr::test {
namespace {

// Builds yes/no dialogs piece by piece and hands them back inactive, so a test can finish the
// fields and the callback before anything runs. The tests then open a dialog with Show() or
// SetActive() and press buttons by calling the Click methods directly.
class DialogTest : public StateFixture {
 protected:
  // A button object: a child carrying the picture and the button widget, as the screens author it.
  Ref<GameObject> MakeButton(const std::string& name, const Ref<GameObject>& parent, const std::string& texture) {
    Ref<GameObject> obj = world().CreateObject(name);
    obj->transform()->SetParent(parent->transform(), false);
    // The picture and the button widget sit on this child, not on the object the dialog is given,
    // so the dialog has to find them below m_ObjectYes or m_ObjectNo.
    Ref<GameObject> face = world().CreateObject(name + "Face");
    face->transform()->SetParent(obj->transform(), false);
    face->AddComponent<Image>()->sprite = AuthoredSprite(texture);
    // "btn_yes" gets the pressed picture "btn_yes_on". The language tests write their files under
    // these same two names.
    face->AddComponent<Button>()->pressedSprite = AuthoredSprite(texture + "_on");
    return obj;
  }
  static std::string PathOf(const SpriteRef& sprite) { return sprite ? sprite->path : "<none>"; }

  // With withNo false, m_ObjectNo stays empty and the dialog is a notice with one button. The
  // image and button fields are not set here: the dialog fills them itself once it is active.
  Ref<DialogYesNo> MakeYesNo(bool withNo) {
    Ref<DialogYesNo> dialog = MakeInactive<DialogYesNo>("Dialog");
    Ref<GameObject> root = dialog->gameObject();
    Ref<GameObject> message = world().CreateObject("Message");
    message->transform()->SetParent(root->transform(), false);
    dialog->m_Image = message->AddComponent<Image>();
    dialog->m_ObjectYes = MakeButton("Yes", root, "btn_yes");
    if (withNo) dialog->m_ObjectNo = MakeButton("No", root, "btn_no");
    return dialog;
  }
};

// The dialog hides itself first, then calls back, so a Show() made inside the callback is not
// undone by the close. The result is left alone by Show() and changes only when a button is
// pressed.
TEST_F(DialogTest, YesNoClosesBeforeItsCallbackAndKeepsTheResultUntilTheNextPress) {
  WritePicture("Language/en/Textures/tex_q1");
  WritePicture("Language/en/Textures/tex_q2");
  Ref<DialogYesNo> dialog = MakeYesNo(true);
  std::vector<std::string> seen;
  dialog->m_ClickEvent = [&] {
    // Records the open state and the result as they are during the callback. YES is 2 and NO is 1,
    // so a Yes press on a closed dialog gives "closed/2".
    seen.push_back(std::string(dialog->Owner().activeSelf() ? "open" : "closed") + "/" +
                   std::to_string(static_cast<int>(dialog->m_eResult)));
    // The callback may ask the next question with the same dialog.
    if (seen.size() == 1) dialog->Show("Language/en/Textures/tex_q2");
  };

  dialog->Show("Language/en/Textures/tex_q1");
  EXPECT_TRUE(dialog->Owner().activeSelf());
  // Show() takes the path without its root; the loaded sprite reports it with "Resources/" in
  // front.
  EXPECT_EQ(PathOf(dialog->m_Image->sprite), "Resources/Language/en/Textures/tex_q1");
  dialog->ClickYes();
  // A single entry also shows that the Show() inside the callback did not call back again.
  EXPECT_EQ(seen, (std::vector<std::string>{"closed/2"}));
  EXPECT_TRUE(dialog->Owner().activeSelf());  // shown again by the callback
  EXPECT_EQ(dialog->m_Image->sprite->name, "tex_q2");

  dialog->Show("Language/en/Textures/tex_q1");  // no press in between: the old result stays
  EXPECT_EQ(dialog->m_eResult, DialogYesNo::eRESULT_LIST::YES);
  dialog->ClickNo();
  // This is the second entry, so the callback does not ask again and the dialog stays closed.
  EXPECT_EQ(seen.back(), "closed/1");
  EXPECT_FALSE(dialog->Owner().activeSelf());
}

TEST_F(DialogTest, MissingMessagePictureLeavesTheImageEmpty) {
  Ref<DialogYesNo> dialog = MakeYesNo(true);
  // An old picture is planted first, so the null checked below means that Show() cleared the
  // image, not that it was empty all along.
  dialog->m_Image->sprite = AuthoredSprite("old");
  LogCapture log;
  dialog->Show("Language/en/Textures/tex_missing");
  EXPECT_EQ(dialog->m_Image->sprite, nullptr);
  // A picture that cannot be found does not stop the dialog from opening.
  EXPECT_TRUE(dialog->Owner().activeSelf());
  dialog->ClickYes();  // no callback installed: nothing to call
  EXPECT_EQ(dialog->m_eResult, DialogYesNo::eRESULT_LIST::YES);
}

TEST_F(DialogTest, ButtonsTakeTheLanguagePicturesOnlyWithAStateObject) {
  // The files exist before either half of the test, so the first dialog keeps its authored
  // pictures for want of the state object, not for want of files.
  for (const char* tex : {"btn_yes", "btn_yes_on", "btn_no", "btn_no_on"}) {
    WritePicture(std::string("Language/en/Textures/icon/") + tex);
  }
  {
    Ref<DialogYesNo> lone = MakeYesNo(true);
    lone->Owner().SetActive(true);
    RunFrames(1);
    EXPECT_EQ(PathOf(lone->m_ImageYes->sprite), "sprites/authored/btn_yes");
    // The first dialog is removed, with a frame to complete it, before the state object appears.
    Destroy(lone->gameObject());
    RunFrames(1);
  }
  MakeCommon();
  Ref<DialogYesNo> dialog = MakeYesNo(true);
  Ref<DialogYesNo> notice = MakeYesNo(false);
  dialog->Owner().SetActive(true);
  notice->Owner().SetActive(true);
  // Both dialogs are already active, so this one frame is enough for their button fields to be
  // filled and localised.
  RunFrames(1);
  EXPECT_EQ(PathOf(dialog->m_ImageYes->sprite), "Resources/Language/en/Textures/icon/btn_yes");
  EXPECT_EQ(PathOf(dialog->m_ButtonYes->pressedSprite), "Resources/Language/en/Textures/icon/btn_yes_on");
  EXPECT_EQ(PathOf(dialog->m_ImageNo->sprite), "Resources/Language/en/Textures/icon/btn_no");
  EXPECT_EQ(PathOf(dialog->m_ButtonNo->pressedSprite), "Resources/Language/en/Textures/icon/btn_no_on");
  EXPECT_EQ(PathOf(notice->m_ImageYes->sprite), "Resources/Language/en/Textures/icon/btn_yes");
  // Without a No object both references stay empty, and the Yes button is still localised.
  EXPECT_FALSE(notice->m_ImageNo);
  EXPECT_FALSE(notice->m_ButtonNo);
}

// Test() localises the buttons again, for the language the state object has now.
TEST_F(DialogTest, TestLocalisesTheButtonsAgainForTheCurrentLanguage) {
  // Both languages are written up front, eight pictures in all, so the switch further down finds
  // its files.
  for (const char* lang : {"en", "ja"}) {
    for (const char* tex : {"btn_yes", "btn_yes_on", "btn_no", "btn_no_on"}) {
      WritePicture(std::string("Language/") + lang + "/Textures/icon/" + tex);
    }
  }
  Ref<CommonData> common = MakeCommon();
  common->m_eLang = CommonData::eLANG_LIST::ENGLISH;
  Ref<DialogYesNo> dialog = MakeYesNo(true);
  dialog->Owner().SetActive(true);
  RunFrames(1);
  // An assertion that stops the test: without a known English start, the change to Japanese would
  // prove nothing.
  ASSERT_EQ(PathOf(dialog->m_ImageYes->sprite), "Resources/Language/en/Textures/icon/btn_yes");

  common->m_eLang = CommonData::eLANG_LIST::JAPANESE;
  // No frame runs between this call and the checks, so Test() must swap the four pictures before
  // it returns.
  dialog->Test();
  EXPECT_EQ(PathOf(dialog->m_ImageYes->sprite), "Resources/Language/ja/Textures/icon/btn_yes");
  EXPECT_EQ(PathOf(dialog->m_ButtonYes->pressedSprite), "Resources/Language/ja/Textures/icon/btn_yes_on");
  EXPECT_EQ(PathOf(dialog->m_ImageNo->sprite), "Resources/Language/ja/Textures/icon/btn_no");
  EXPECT_EQ(PathOf(dialog->m_ButtonNo->pressedSprite), "Resources/Language/ja/Textures/icon/btn_no_on");

  // Without the state object it leaves the pictures as they are.
  Destroy(common->gameObject());
  // The frame lets the destruction finish, so Test() finds no state object and the Japanese
  // pictures stay.
  RunFrames(1);
  dialog->Test();
  EXPECT_EQ(PathOf(dialog->m_ImageYes->sprite), "Resources/Language/ja/Textures/icon/btn_yes");
}

// Unlike the yes/no dialog, this one calls back while it is still open and closes afterwards, and
// only for Back. Review and Request leave it open, so they can be pressed again.
TEST_F(DialogTest, ReviewStaysOpenForReviewAndRequestAndClosesAfterBackCallback) {
  Ref<DialogReview> dialog = MakeInactive<DialogReview>("Review");
  Ref<GameObject> root = dialog->gameObject();
  dialog->m_ObjectReview = MakeButton("Review", root, "btn_review");
  dialog->m_ObjectBack = MakeButton("Back", root, "btn_review_later");
  dialog->m_Image = root->AddComponent<Image>();
  std::vector<std::string> seen;
  dialog->m_ClickEvent = [&] {
    // Result number, then "o" for open or "c" for closed: review is 2, request 3 and back 1.
    seen.push_back(std::to_string(static_cast<int>(dialog->m_eResult)) + (dialog->Owner().activeSelf() ? "o" : "c"));
  };
  dialog->Show("Language/en/Textures/icon/tex_review");
  RunFrames(1);
  EXPECT_FALSE(dialog->m_ButtonRequest);  // no request button authored
  dialog->ClickReview();
  dialog->ClickReview();
  // The request is reported as 3 even though no request button was authored.
  dialog->ClickRequest();
  EXPECT_TRUE(dialog->Owner().activeSelf());
  dialog->ClickBack();
  // The last entry is "1o", not "1c": the dialog is still open inside the Back callback, and the
  // next check finds it closed.
  EXPECT_EQ(seen, (std::vector<std::string>{"2o", "2o", "3o", "1o"}));
  EXPECT_FALSE(dialog->Owner().activeSelf());
  EXPECT_EQ(dialog->m_eResult, DialogReview::eRESULT_LIST::BACK);
}

TEST_F(DialogTest, BackKeyClosesTheTopmostOpenDialogOnePerPress) {
  // A question on a low canvas, a notice above it and a review request above both.
  auto onCanvas = [&](const Ref<GameObject>& dialog, int order) {
    // Each dialog gets a canvas of its own, so the sorting orders 200, 260 and 300 decide which
    // one is on top.
    Ref<GameObject> canvas = world().CreateObject("Canvas" + std::to_string(order));
    canvas->AddComponent<Canvas>()->sortingOrder = order;
    dialog->transform()->SetParent(canvas->transform(), false);
  };
  Ref<DialogYesNo> question = MakeYesNo(true);
  Ref<DialogYesNo> notice = MakeYesNo(false);
  Ref<DialogReview> review = MakeInactive<DialogReview>("Review");
  onCanvas(question->gameObject(), 200);
  onCanvas(notice->gameObject(), 260);
  onCanvas(review->gameObject(), 300);
  std::vector<std::string> calls;
  question->m_ClickEvent = [&] { calls.push_back("question " + std::to_string(static_cast<int>(question->m_eResult))); };
  notice->m_ClickEvent = [&] { calls.push_back("notice " + std::to_string(static_cast<int>(notice->m_eResult))); };
  review->m_ClickEvent = [&] { calls.push_back("review " + std::to_string(static_cast<int>(review->m_eResult))); };
  question->Show("Language/en/Textures/tex_q");
  notice->Show("Language/en/Textures/tex_n");
  review->Show("Language/en/Textures/tex_r");
  // All three are open together from here, and the frame lets them start before the first key
  // press.
  RunFrames(1);

  auto press = [&] {
    // The injected key is read after a frame has run. CloseTopmost() must be called while that
    // press is current, before the release below.
    Input::InjectKey(KeyCode::Escape, true);
    RunFrames(1);
    bool closed = BackKey::CloseTopmost();
    // Another caller in the same frame gets the same answer and closes nothing more.
    EXPECT_EQ(BackKey::CloseTopmost(), closed);
    // Release and another frame, so that the next call makes a new press instead of continuing
    // this one.
    Input::InjectKey(KeyCode::Escape, false);
    RunFrames(1);
    return closed;
  };
  EXPECT_TRUE(press());
  EXPECT_EQ(calls, (std::vector<std::string>{"review 1"}));  // back
  EXPECT_TRUE(press());
  // A notice has no No button, so the back key counts as its Yes and reports 2; the question below
  // has one and reports 1.
  EXPECT_EQ(calls.back(), "notice 2");  // its one button
  EXPECT_TRUE(press());
  EXPECT_EQ(calls.back(), "question 1");  // no
  EXPECT_FALSE(question->Owner().activeSelf());
  EXPECT_FALSE(press()) << "nothing open: the key goes on to the exit flow";
  EXPECT_EQ(calls.size(), 3u);
  // Without the key down nothing closes.
  question->Show("Language/en/Textures/tex_q");
  // The key was released in the last press(), so this frame has no press and the open question
  // must survive the call.
  RunFrames(1);
  EXPECT_FALSE(BackKey::CloseTopmost());
  EXPECT_TRUE(question->Owner().activeSelf());
}

// Holds a consent panel with five texts and six buttons, placed so that local and world positions
// of the back button differ. Each test starts in the main view.
class ConsentTest : public StateFixture {
 protected:
  void SetUp() override {
    StateFixture::SetUp();
    // Stays inactive until all element fields are set; activating it earlier would start the panel
    // with empty references.
    m_Panel = MakeInactive<DialogGDPR>("Gdpr");
    Ref<GameObject> root = m_Panel->gameObject();
    auto text = [&](const char* name) {
      Ref<GameObject> obj = world().CreateObject(name);
      obj->transform()->SetParent(root->transform(), false);
      return obj->AddComponent<Text>();
    };
    auto button = [&](const char* name) {
      Ref<GameObject> obj = world().CreateObject(name);
      obj->transform()->SetParent(root->transform(), false);
      return obj->AddComponent<Button>();
    };
    m_Panel->m_TextTop = text("Top");
    m_Panel->m_TextCenter = text("Center");
    m_Panel->m_TextBottom = text("Bottom");
    m_Panel->m_TextNo = text("NoText");
    m_Panel->m_TextLearn = text("LearnText");
    m_Panel->m_ButtonYes = button("Yes");
    m_Panel->m_ButtonNo = button("No");
    m_Panel->m_ButtonBack = button("Back");
    m_Panel->m_ButtonAgree = button("Agree");
    m_Panel->m_ButtonLearn = button("Learn");
    m_Panel->m_ButtonPolicy = button("Policy");
    // With the root at x 2, a back button placed at world x 0 cannot be confused with one at local
    // x 0, which would read 2 in world space.
    root->transform()->SetPosition({2, 0, 0});
    m_Panel->m_ButtonBack->transform()->SetLocalPosition({40, 7, 3});
    root->SetActive(true);
    RunFrames(1);
  }
  // Shown elements in field order: top centre bottom no-text learn-text yes no back agree learn policy.
  std::string Shown() const {
    std::string out;
    // Reads the element's own flag, not its parent's, so closing the whole panel does not change
    // the string.
    auto mark = [&](const auto& ref) { out += ref->Owner().activeSelf() ? '1' : '0'; };
    // The comma operator runs the calls from left to right, which keeps the characters in field
    // order.
    mark(m_Panel->m_TextTop), mark(m_Panel->m_TextCenter), mark(m_Panel->m_TextBottom);
    mark(m_Panel->m_TextNo), mark(m_Panel->m_TextLearn);
    mark(m_Panel->m_ButtonYes), mark(m_Panel->m_ButtonNo), mark(m_Panel->m_ButtonBack);
    mark(m_Panel->m_ButtonAgree), mark(m_Panel->m_ButtonLearn), mark(m_Panel->m_ButtonPolicy);
    return out;
  }
  Ref<DialogGDPR> m_Panel;
};

TEST_F(ConsentTest, ViewsShowTheirElementsAndPlaceTheBackButton) {
  // Top, centre and bottom texts with the yes, no and learn buttons.
  const std::string mainView = "11100110010";
  EXPECT_EQ(Shown(), mainView);
  m_Panel->ClickNo();
  // The decline view: the no-text with back, agree and policy.
  EXPECT_EQ(Shown(), "00010001101");
  Vector3 local = m_Panel->m_ButtonBack->transform()->localPosition();
  // Only x is replaced, from 40 to -85, in local space; y and z keep their authored 7 and 3.
  EXPECT_FLOAT_EQ(local.x, -85);
  EXPECT_FLOAT_EQ(local.y, 7);
  EXPECT_FLOAT_EQ(local.z, 3);
  m_Panel->ClickBack();
  EXPECT_EQ(Shown(), mainView);
  m_Panel->ClickLearn();
  EXPECT_EQ(Shown(), "00001001001");
  Vector3 world = m_Panel->m_ButtonBack->transform()->position();
  // The learn view places the button in world space instead: x 0 here, although the root is at 2.
  // The tolerance allows for rounding through the parent transform.
  EXPECT_NEAR(world.x, 0, 1e-4);
  EXPECT_NEAR(world.y, 7, 1e-4);
  m_Panel->ClickBack();
  EXPECT_EQ(Shown(), mainView);
  EXPECT_EQ(m_Panel->View(), DialogGDPR::eVIEW_LIST::MAIN);
}

TEST_F(ConsentTest, PolicyOpensTheSettingAndClosingKeepsTheView) {
  // The list of opened addresses is shared static state, so it is emptied before the exact
  // comparison below.
  Device::ClearOpenedUrls();
  m_Panel->ClickNo();
  const std::string before = Shown();
  m_Panel->ClickPolicy();
  EXPECT_EQ(Device::OpenedUrls(), (std::vector<std::string>{WR_PRIVACY_URL}));
  EXPECT_EQ(Shown(), before);
  m_Panel->ClickAgree();
  EXPECT_FALSE(m_Panel->Owner().activeSelf());
  m_Panel->Owner().SetActive(true);
  RunFrames(1);
  // Closing and reopening does not return the panel to the main view; it comes back in the view it
  // was left in.
  EXPECT_EQ(m_Panel->View(), DialogGDPR::eVIEW_LIST::DECLINE);
  EXPECT_EQ(Shown(), before);
  // Calls the handler directly, so it closes the panel even though the yes button is hidden in
  // this view.
  m_Panel->ClickYes();
  EXPECT_FALSE(m_Panel->Owner().activeSelf());
}

}  // namespace
}  // namespace wr::test
