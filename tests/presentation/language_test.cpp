// Language choice from the device locale and the localised picture swaps.

#include "presentation/language.h"

#include "platform/sprite_renderer.h"
#include "platform/ui.h"
#include "presentation/change_lang_tex.h"
#include "presentation/num_tex.h"
#include "state/state_fixture.h"

namespace wr::test {
namespace {

using Lang = CommonData::eLANG_LIST;

// A table of locale tags, each with the language it must give. A script in the tag outweighs the
// region: zh_HK gives CHINA_HAN, but zh-Hans-HK gives CHINA_KAN. The language code has to match as
// a whole, since jav and kok_IN begin like ja and ko and still give English. Either separator, an
// encoding suffix such as .UTF-8 and spelled-out names like Korean are accepted too, and an empty
// tag falls back to English.
TEST(LanguageFromLocale, MapsTheCommonLocaleSpellingsAndEverythingElseToEnglish) {
  struct Case {
    const char* tag;
    Lang lang;
  };
  const Case cases[] = {
      {"zh", Lang::CHINA_KAN},          {"zh_CN", Lang::CHINA_KAN},        {"zh-CN", Lang::CHINA_KAN},
      {"zh-Hans", Lang::CHINA_KAN},     {"zh_Hans_CN", Lang::CHINA_KAN},   {"zh-Hans-HK", Lang::CHINA_KAN},
      {"zh_SG", Lang::CHINA_KAN},       {"zh_CN.UTF-8", Lang::CHINA_KAN},  {"zh_TW", Lang::CHINA_HAN},
      {"zh-Hant", Lang::CHINA_HAN},     {"zh_HK", Lang::CHINA_HAN},        {"zh-Hant-TW", Lang::CHINA_HAN},
      {"zh_MO", Lang::CHINA_HAN},       {"zh_TW.UTF-8", Lang::CHINA_HAN},  {"ja", Lang::JAPANESE},
      {"ja_JP", Lang::JAPANESE},        {"ja-JP", Lang::JAPANESE},         {"ja_JP.UTF-8", Lang::JAPANESE},
      {"ko", Lang::HANGUL},             {"ko_KR", Lang::HANGUL},           {"ko-KR", Lang::HANGUL},
      {"en", Lang::ENGLISH},            {"en_US", Lang::ENGLISH},          {"fr_FR", Lang::ENGLISH},
      {"de", Lang::ENGLISH},            {"", Lang::ENGLISH},               {"C", Lang::ENGLISH},
      {"jav", Lang::ENGLISH},           {"kok_IN", Lang::ENGLISH},         {"Japanese", Lang::JAPANESE},
      {"ChineseTraditional", Lang::CHINA_HAN}, {"ChineseSimplified", Lang::CHINA_KAN}, {"Korean", Lang::HANGUL},
  };
  for (const Case& c : cases) EXPECT_EQ(LanguageFromLocale(c.tag), c.lang) << c.tag;
}

// Each name ends in a slash, so a path below the folder can be appended as it is. The casts give
// values on either side of the list, 5 and -1, which have to yield an empty name and not some
// other language's folder.
TEST(LanguageFolderName, NamesTheFiveFoldersAndNothingOutsideTheList) {
  EXPECT_EQ(LanguageFolderName(Lang::JAPANESE), "Language/ja/");
  EXPECT_EQ(LanguageFolderName(Lang::ENGLISH), "Language/en/");
  EXPECT_EQ(LanguageFolderName(Lang::CHINA_KAN), "Language/ch_kan/");
  EXPECT_EQ(LanguageFolderName(Lang::CHINA_HAN), "Language/ch_han/");
  EXPECT_EQ(LanguageFolderName(Lang::HANGUL), "Language/ko/");
  EXPECT_EQ(LanguageFolderName(static_cast<Lang>(5)), "");
  EXPECT_EQ(LanguageFolderName(static_cast<Lang>(-1)), "");
}

// Fixture for the picture swaps. A test writes the pictures that should exist, launches in a
// locale, then sets up objects whose authored sprites carry the names to look for, and checks
// which file the sprite came from.
class LanguageTest : public StateFixture {
 protected:
  Ref<CommonData> LaunchIn(const std::string& locale) {
    // The override has to be in place before the state object is made, because that object takes
    // its language from the device.
    Device::SetLanguageOverride(locale);
    Ref<CommonData> common = MakeCommon();
    RunFrames(1);
    return common;
  }
  Ref<SpriteRenderer> MakeSprite(const std::string& name, const std::string& texture) {
    Ref<SpriteRenderer> renderer = Make<SpriteRenderer>(name);
    // The name of this sprite matters: the swap looks for a picture of the same name in the
    // language folder.
    renderer->sprite = AuthoredSprite(texture);
    return renderer;
  }
};

TEST_F(LanguageTest, TheStateObjectTakesItsLanguageFromTheDevice) {
  Ref<CommonData> common = LaunchIn("zh_TW");
  EXPECT_EQ(common->m_eLang, Lang::CHINA_HAN);
  EXPECT_EQ(common->GetLanguageFolderName(), "Language/ch_han/");
  // The folder name follows the field as it is now, not the language found at launch.
  common->m_eLang = Lang::ENGLISH;
  EXPECT_EQ(common->GetLanguageFolderName(), "Language/en/");
}

TEST_F(LanguageTest, ChangeLangTexLoadsTheSubPathBackslashAndPictureName) {
  // French has no folder of its own and falls back to English, so the picture is written under en.
  WritePicture("Language/en/Textures/stage/sign/tex_sign");
  LaunchIn("fr_FR");
  // Made inactive so that the path, the renderer and its sprite are all set before the component
  // starts; activating it and running a frame then does the swap.
  Ref<ChangeLangTex> localise = MakeInactive<ChangeLangTex>("Sign");
  // Given without a slash at its end, unlike the folders passed to ChangeSpriteTex and
  // ChangeButtonTex; the path checked below has a separator before the picture name.
  localise->m_TexPath = "Textures/stage/sign";
  Ref<SpriteRenderer> renderer = localise->Owner().AddComponent<SpriteRenderer>();
  renderer->sprite = AuthoredSprite("tex_sign");
  localise->Owner().SetActive(true);
  RunFrames(1);
  ASSERT_TRUE(renderer->sprite);
  EXPECT_EQ(renderer->sprite->name, "tex_sign");
  EXPECT_NE(renderer->sprite->path.find("Language/en/Textures/stage/sign/tex_sign"), std::string::npos)
      << renderer->sprite->path;
}

TEST_F(LanguageTest, ChangeLangTexKeepsTheAuthoredPictureWhenJapaneseOrMissing) {
  WritePicture("Language/ja/Textures/stage/tex_sign");
  struct Case {
    const char* locale;
    const char* texPath;
  };
  const Case cases[] = {
      {"ja_JP", "Textures/stage"},    // Japanese: nothing is loaded although the picture exists
      {"en_US", "Textures/stage"},    // no English picture
      {"ko_KR", "Textures/missing"},  // no such folder
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    // The language is taken at launch, so each case needs a launch of its own.
    Restart();
    LaunchIn(c.locale);
    Ref<ChangeLangTex> localise = MakeInactive<ChangeLangTex>("Sign");
    localise->m_TexPath = c.texPath;
    Ref<SpriteRenderer> renderer = localise->Owner().AddComponent<SpriteRenderer>();
    SpriteRef authored = AuthoredSprite("tex_sign");
    renderer->sprite = authored;
    localise->Owner().SetActive(true);
    RunFrames(1);
    // Compares with the authored sprite itself and not by name, since a loaded picture would also
    // be called tex_sign.
    EXPECT_EQ(renderer->sprite, authored);
  }
}

TEST_F(LanguageTest, ChangeLangTexFindsTheRendererOnAChild) {
  WritePicture("Language/ko/Textures/tex_plate");
  LaunchIn("ko_KR");
  Ref<ChangeLangTex> localise = MakeInactive<ChangeLangTex>("Plate");
  localise->m_TexPath = "Textures";
  Ref<GameObject> child = world().CreateObject("Face");
  // The renderer sits on a child and the component's own object has none, so the swap has to
  // search below it.
  child->transform()->SetParent(localise->transform(), false);
  Ref<SpriteRenderer> renderer = child->AddComponent<SpriteRenderer>();
  renderer->sprite = AuthoredSprite("tex_plate");
  localise->Owner().SetActive(true);
  RunFrames(1);
  ASSERT_TRUE(renderer->sprite);
  EXPECT_NE(renderer->sprite->path.find("Language/ko/"), std::string::npos);
}

// Buttons differ from ChangeLangTex here: for Japanese too, the pictures are loaded from the
// language folder.
TEST_F(LanguageTest, ChangeButtonTexSwapsTheFaceAndThePressedFaceEvenInJapanese) {
  WritePicture("Language/ja/Textures/icon/btn_yes");
  WritePicture("Language/ja/Textures/icon/btn_yes_on");
  Ref<CommonData> common = LaunchIn("ja_JP");
  Ref<GameObject> dialog = world().CreateObject("Dialog");
  Ref<GameObject> yes = world().CreateObject("Yes");
  // The call below is given the dialog, so the button has to be found among its children, although
  // the dialog is inactive by then.
  yes->transform()->SetParent(dialog->transform(), false);
  Ref<Image> image = yes->AddComponent<Image>();
  image->sprite = AuthoredSprite("btn_yes");
  Ref<Button> button = yes->AddComponent<Button>();
  button->pressedSprite = AuthoredSprite("btn_yes_on");
  dialog->SetActive(false);  // dialogs localise their buttons while hidden
  // Both faces are looked up by the names of their present sprites: btn_yes for the image and
  // btn_yes_on for the pressed state.
  common->ChangeButtonTex("Textures/icon/", dialog);
  ASSERT_TRUE(image->sprite);
  ASSERT_TRUE(button->pressedSprite);
  EXPECT_NE(image->sprite->path.find("Language/ja/Textures/icon/btn_yes"), std::string::npos);
  EXPECT_NE(button->pressedSprite->path.find("Language/ja/Textures/icon/btn_yes_on"), std::string::npos);
}

TEST_F(LanguageTest, ChangeSpriteTexLoadsFromTheFolderAndLeavesAMissingPictureEmptyWithAWarning) {
  WritePicture("Language/ch_kan/Textures/tex_home_touch");
  Ref<CommonData> common = LaunchIn("zh_CN");
  Ref<SpriteRenderer> found = MakeSprite("Touch", "tex_home_touch");
  common->ChangeSpriteTex("Textures/", found->gameObject());
  ASSERT_TRUE(found->sprite);
  EXPECT_NE(found->sprite->path.find("Language/ch_kan/Textures/tex_home_touch"), std::string::npos);

  Ref<SpriteRenderer> missing = MakeSprite("Other", "tex_nowhere");
  // Capture starts after the first swap, so the count below covers the missing picture alone.
  LogCapture log;
  common->ChangeSpriteTex("Textures/", missing->gameObject());
  // A missing picture leaves the renderer with no sprite, whereas ChangeLangTex keeps the authored
  // one.
  EXPECT_FALSE(missing->sprite);
  EXPECT_EQ(log.Count("Language/ch_kan/Textures/tex_nowhere"), 1);
}

TEST_F(LanguageTest, LocalisingWithoutAnObjectOrPictureIsReportedAndSkipped) {
  Ref<CommonData> common = LaunchIn("en");
  LogCapture log;
  common->ChangeSpriteTex("Textures/", {});
  common->ChangeButtonTex("Textures/icon/", {});
  Ref<GameObject> bare = world().CreateObject("Bare");
  common->ChangeSpriteTex("Textures/", bare);
  // One report for each of the three calls: two without an object and one with an object that has
  // no renderer.
  EXPECT_EQ(log.Count("skipped"), 3);
}

class NumTexTest : public StateFixture {};

TEST_F(NumTexTest, SetNoShowsTheAuthoredPictureOfTheNumber) {
  Ref<NumTex> num = MakeInactive<NumTex>("Count");
  Ref<SpriteRenderer> renderer = num->Owner().AddComponent<SpriteRenderer>();
  // Picture k is named num_k, so the name of the shown sprite tells which index of the list was
  // used.
  for (int k = 0; k < 6; ++k) num->m_NumTexList.push_back(AuthoredSprite("num_" + std::to_string(k)));
  num->Owner().SetActive(true);
  num->SetNo(3);  // before its first frame: the renderer is taken on demand
  ASSERT_TRUE(renderer->sprite);
  EXPECT_EQ(renderer->sprite->name, "num_3");
  RunFrames(1);
  // After the first frame the component holds the same renderer that SetNo had already used.
  EXPECT_EQ(num->m_Render, renderer);
  // The first picture, the last one and then a step back, so both ends of the list are reached and
  // the order of calls plays no part.
  for (int k : {0, 5, 2}) {
    num->SetNo(k);
    EXPECT_EQ(renderer->sprite->name, "num_" + std::to_string(k));
  }
}

TEST_F(NumTexTest, ANumberWithoutAPictureIsReportedAndKeepsTheShownOne) {
  Ref<NumTex> num = MakeInactive<NumTex>("Count");
  Ref<SpriteRenderer> renderer = num->Owner().AddComponent<SpriteRenderer>();
  // Two pictures make 0 and 1 the valid numbers; the calls below try 2, just past the end, and -1,
  // below the start.
  num->m_NumTexList = {AuthoredSprite("num_0"), AuthoredSprite("num_1")};
  num->Owner().SetActive(true);
  RunFrames(1);
  // Shows a known picture before the capture starts, so that the refused numbers have something to
  // leave in place.
  num->SetNo(1);
  LogCapture log;
  num->SetNo(2);
  num->SetNo(-1);
  EXPECT_EQ(renderer->sprite->name, "num_1");
  // Each refused number is reported once, with the name of the object it was set on.
  EXPECT_EQ(log.Count("NumTex on Count: no picture for"), 2);
}

}  // namespace
}  // namespace wr::test
