// The content checker finds what a player would otherwise find: check points without hint texts
// in a language, localised pictures missing from a language folder or copied untranslated.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/content_check.h"
#include "platform/assets.h"
#include "platform/authored_event.h"
#include "platform/reflection.h"
#include "platform/scene_manager.h"
#include "support/content_faults.h"

namespace wr {

class CheckRaiser : public Component {
 public:
  AuthoredEvent m_Event;
};
WR_REGISTER_COMPONENT(CheckRaiser) { t.Field("m_Event", &CheckRaiser::m_Event); }

namespace {

namespace fs = std::filesystem;

using test::CheckAssetsAt;
using test::HasFault;
using test::JoinedFaults;

// An assets folder made for one test, removed with it.
class ScratchAssets {
 public:
  ScratchAssets() {
    m_Root = fs::temp_directory_path() / ("wr-content-" + std::to_string(::getpid()) + "-" + std::to_string(s_Count++));
    fs::remove_all(m_Root);
    fs::create_directories(m_Root / "scenes");
  }
  ~ScratchAssets() {
    std::error_code ec;
    fs::remove_all(m_Root, ec);
  }
  void Write(const std::string& rel, const std::string& text) const {
    fs::create_directories((m_Root / rel).parent_path());
    std::ofstream(m_Root / rel, std::ios::binary) << text;
  }
  void Scenes(const std::vector<std::string>& names) const {
    for (const auto& name : names) Write("scenes/" + name + ".json", R"({"objects": [{"name": "Main Camera"}]})");
  }
  std::string Root() const { return m_Root.string(); }

 private:
  fs::path m_Root;
  static inline int s_Count = 0;
};

TEST(ContentCheckTest, ReportsMissingHintRecordsAndLocalisedPictures) {
  auto faults = CheckAssetsAt(std::string(WR_TEST_DATA) + "/assets");
  std::string all = JoinedFaults(faults);
  EXPECT_TRUE(HasFault(faults, "'Language/en/Text/HintStage01': no record for check point 2")) << all;
  EXPECT_FALSE(HasFault(faults, "'Language/ja/Text/HintStage01': no record")) << all;
  EXPECT_TRUE(HasFault(faults, "'Language/ko/Text/HintStage01': missing")) << all;
  EXPECT_TRUE(HasFault(faults, "Resources/Language/en/Textures/tex_only_ja: missing")) << all;
  EXPECT_TRUE(HasFault(faults, "Resources/Language/ch_han/Textures/tex_a: missing")) << all;
  EXPECT_FALSE(HasFault(faults, "Resources/Language/en/Textures/tex_a: missing")) << all;
  // The English tex_a is the Japanese picture copied, never translated; tex_shared is listed as
  // the same in both.
  EXPECT_TRUE(HasFault(faults, "Resources/Language/en/Textures/tex_a: the same picture as the ja one")) << all;
  EXPECT_FALSE(HasFault(faults, "tex_shared: the same picture")) << all;
  EXPECT_TRUE(HasFault(faults, "scenes/Stage01.json: /Door: needs the item KEY1 but nothing in the stage gives it")) << all;
  EXPECT_FALSE(HasFault(faults, "needs the item REMOCON")) << all;
  // Game components no content uses are faults; used ones, engine parts and test-only ones are not.
  EXPECT_TRUE(HasFault(faults, "the game component 'GimmickCrane' (gimmick_crane.cpp) is used by no shipped")) << all;
  EXPECT_FALSE(HasFault(faults, "the game component 'TouchEvent'")) << all;
  EXPECT_FALSE(HasFault(faults, "'AudioSource'")) << all;
  EXPECT_FALSE(HasFault(faults, "'CheckRaiser'")) << all;
  EXPECT_FALSE(HasFault(faults, "'OrvantaSDK'")) << all;
  std::string notes;
  for (auto& n : ContentCheck::Notes()) notes += n + "\n";
  EXPECT_NE(notes.find("engine parts no shipped scene or prefab uses (the engine's own): "), std::string::npos) << notes;
  EXPECT_NE(notes.find("AudioSource"), std::string::npos) << notes;
}

// A stage door loads the stage at its own number in the scene list; the game starts with the first.
TEST(ContentCheckTest, EachStageStandsAtItsOwnPositionInTheSceneList) {
  struct Case {
    const char* list;
    std::vector<std::string> files;     // scene files besides Home, Stage01 and Option
    std::vector<std::string> expected;  // fragments; empty: no scene-list fault
  };
  const std::vector<Case> cases = {
      {R"(["Home", "Stage01", "Stage02"])", {"Stage02"}, {}},
      // A stage list that ends early is not a fault in itself: the missing room gets its notice.
      {R"(["Home", "Stage01"])", {}, {}},
      {R"(["Home", "Stage01", "Stage05", "Stage02", "Option"])", {"Stage02", "Stage05"},
       {"Stage02 stands at position 3; a stage is loaded by its number, so it belongs at position 2",
        "Stage05 stands at position 2; a stage is loaded by its number, so it belongs at position 5",
        "position 4 holds 'Option', which is not Stage04"}},
      {R"(["Home", "Stage01", "Option"])", {"Stage02"},
       {"Stage02 is not listed; a stage is loaded by its number, so it belongs at position 2",
        "position 2 holds 'Option', which is not Stage02"}},
      {R"(["Option", "Home", "Stage01"])", {},
       {"position 0 holds 'Option'; the game starts with the first scene, Home",
        "Stage01 stands at position 2; a stage is loaded by its number, so it belongs at position 1",
        "position 1 holds 'Home', which is not Stage01"}},
  };
  for (const Case& c : cases) {
    ScratchAssets assets;
    assets.Scenes({"Home", "Stage01", "Option"});
    assets.Scenes(c.files);
    assets.Write("scenes/build.json", std::string(R"({"scenes": )") + c.list + "}");
    auto faults = CheckAssetsAt(assets.Root());
    std::vector<std::string> listFaults;
    std::copy_if(faults.begin(), faults.end(), std::back_inserter(listFaults),
                 [](const std::string& f) { return f.rfind("scenes/build.json: ", 0) == 0; });
    for (const std::string& fragment : c.expected) EXPECT_TRUE(HasFault(listFaults, fragment)) << c.list << "\n" << JoinedFaults(faults);
    EXPECT_EQ(listFaults.size(), c.expected.size()) << c.list << "\n" << JoinedFaults(listFaults);
  }
}

// The two Chinese folders draw with different faces of the font, so a word picture drawn from the
// same words differs byte for byte; the generator's list of words per picture gives it away.
TEST(ContentCheckTest, ReportsAWordPictureDrawnFromAnotherLanguagesWords) {
  ScratchAssets assets;
  assets.Scenes({"Home"});
  assets.Write("scenes/build.json", R"({"scenes": ["Home"]})");
  for (const char* lang : {"ja", "en", "ch_kan", "ch_han", "ko"}) {
    for (const char* name : {"tex_cat", "btn_ok", "tex_dog"}) {
      assets.Write(std::string("Resources/Language/") + lang + "/Textures/" + name + ".png", std::string(lang) + name);
    }
  }
  assets.Write("Resources/Language/shared_pictures.txt", "Textures/btn_ok  # the same word\n");
  assets.Write("Resources/Language/word_pictures.txt",
               "# path|kind|ja|en|ch_kan|ch_han|ko\n"
               "Textures/tex_cat|msg|ねこ|Cat|猫|猫|고양이\n"
               "Textures/btn_ok|btn|OK|OK|确定|確定|확인\n"
               "Textures/tex_dog|msg|いぬ|Dog|狗|狗|Dog\n"
               "Textures/tex_gone|msg|a|b|c|d|e\n"
               "Textures/tex_short|msg|a|b\n");
  auto faults = CheckAssetsAt(assets.Root());
  std::string all = JoinedFaults(faults);
  EXPECT_TRUE(HasFault(faults, "Resources/Language/ch_han/Textures/tex_cat: drawn from the same words as the ch_kan one (\"猫\"")) << all;
  EXPECT_TRUE(HasFault(faults, "Resources/Language/ch_han/Textures/tex_dog: drawn from the same words as the ch_kan one")) << all;
  EXPECT_TRUE(HasFault(faults, "Resources/Language/ko/Textures/tex_dog: drawn from the same words as the en one (\"Dog\"")) << all;
  EXPECT_FALSE(HasFault(faults, "Textures/btn_ok: drawn from")) << "listed as the same word in both\n" << all;
  EXPECT_FALSE(HasFault(faults, "ja/Textures/tex_cat: drawn from")) << all;
  EXPECT_TRUE(HasFault(faults, "word_pictures.txt: line 5: lists 'Textures/tex_gone', which no language folder has")) << all;
  EXPECT_TRUE(HasFault(faults, "word_pictures.txt: line 6: expected the path, the kind and the words of 5 languages")) << all;
  EXPECT_FALSE(HasFault(faults, ": the same picture as the")) << "every file differs\n" << all;
}

// Words the player reads are UI texts with words in them and word pictures (sprites from a language
// folder); each must sit on or under an object that some component localises.
TEST(ContentCheckTest, ReportsUiWordsThatNothingLocalises) {
  ScratchAssets assets;
  const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10"></svg>)";
  for (const char* lang : {"ja", "en", "ch_kan", "ch_han", "ko"}) {
    for (const char* name : {"tex_sign", "btn_ok", "btn_ok_on"}) {
      assets.Write(std::string("Resources/Language/") + lang + "/Textures/" + name + ".svg", svg + "<!--" + lang + "-->");
    }
  }
  assets.Write("sprites/plain.svg", svg);
  const std::string word = "Resources/Language/ja/Textures/tex_sign";
  const std::string ok = "Resources/Language/ja/Textures/btn_ok";
  auto button = [&](const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "UIRect"}, {"type": "Image", "sprite": ")" + ok +
           R"("}, {"type": "Button", "pressedSprite": ")" + ok + R"(_on"}]})";
  };
  assets.Write("scenes/Home.json", R"({"objects": [{"name": "Main Camera"}, {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Label", "components": [{"type": "UIRect"}, {"type": "Text", "text": "Volume"}]},
    {"name": "Count", "components": [{"type": "UIRect"}, {"type": "Text", "text": "3 / 5"}]},
    {"name": "Empty", "components": [{"type": "UIRect"}, {"type": "Text", "text": ""}]},
    {"name": "Sign", "components": [{"type": "UIRect"}, {"type": "Image", "sprite": ")" + word + R"("}]},
    {"name": "Swapped", "components": [{"type": "UIRect"}, {"type": "Image", "sprite": ")" + word +
                                       R"("}, {"type": "ChangeLangTex", "m_TexPath": "Textures"}]},
    {"name": "Plain", "components": [{"type": "UIRect"}, {"type": "Image", "sprite": "sprites/plain"}]},
    {"name": "Dialog", "active": false, "components": [{"type": "DialogYesNo", "m_Image": "/Canvas/Dialog/Message#Image",
                                                        "m_ObjectYes": "/Canvas/Dialog/Yes"}], "children": [
      {"name": "Message", "components": [{"type": "UIRect"}, {"type": "Image", "sprite": ")" + word + R"("}]},
      )" + button("Yes") + ", " + button("Stray") + R"(]}]},
    {"name": "Board", "components": [{"type": "SpriteRenderer", "sprite": ")" + word + R"("}]}]})");
  assets.Write("scenes/demo/Sample.json", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Hello", "components": [{"type": "UIRect"}, {"type": "Text", "text": "Hello"}]}]}]})");
  assets.Write("prefabs/Sign.json", R"({"object": {"name": "Sign", "components": [{"type": "SpriteRenderer", "sprite": ")" +
                                        word + R"("}]}})");
  assets.Write("scenes/build.json", R"({"scenes": ["Home"]})");
  auto faults = CheckAssetsAt(assets.Root());
  std::vector<std::string> words;
  std::copy_if(faults.begin(), faults.end(), std::back_inserter(words),
               [](const std::string& f) { return f.find("reads the same in every language") != std::string::npos; });
  const std::vector<std::string> expected = {
      "scenes/Home.json: /Canvas/Label: the text \"Volume\" reads the same in every language",
      "scenes/Home.json: /Canvas/Sign: the word picture '" + word + "' reads the same",
      "scenes/Home.json: /Canvas/Dialog/Stray: the word picture '" + ok + "' reads the same",
      "scenes/Home.json: /Canvas/Dialog/Stray: the pressed face '" + ok + "_on' reads the same",
      "scenes/Home.json: /Board: the word picture '" + word + "' reads the same",
      "prefabs/Sign.json: /Sign: the word picture '" + word + "' reads the same",
  };
  for (const std::string& fragment : expected) EXPECT_TRUE(HasFault(words, fragment)) << fragment << "\n" << JoinedFaults(faults);
  // Nothing else: the counter, the empty text, the swapped picture, the plain sprite, the dialog's
  // message and its own button, and the engine's sample scene.
  EXPECT_EQ(words.size(), expected.size()) << JoinedFaults(words);
}

}  // namespace
}  // namespace wr
