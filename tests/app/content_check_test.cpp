// The content checker finds what a player would otherwise find: check points without hint texts
// in a language, localised pictures missing from a language folder or copied untranslated.

#include <gtest/gtest.h>

#include "app/content_check.h"
#include "platform/assets.h"
#include "platform/authored_event.h"
#include "platform/reflection.h"
#include "platform/scene_manager.h"

namespace wr {

class CheckRaiser : public Component {
 public:
  AuthoredEvent m_Event;
};
WR_REGISTER_COMPONENT(CheckRaiser) { t.Field("m_Event", &CheckRaiser::m_Event); }

namespace {

bool Has(const std::vector<std::string>& faults, const std::string& fragment) {
  return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.find(fragment) != std::string::npos; });
}

TEST(ContentCheckTest, ReportsMissingHintRecordsAndLocalisedPictures) {
  std::string saved = Assets::Root();
  Assets::SetRoot(std::string(WR_TEST_DATA) + "/assets");
  SceneManager::ResetForTests();
  auto faults = ContentCheck::Run();
  Assets::SetRoot(saved);
  SceneManager::ResetForTests();

  std::string all;
  for (auto& f : faults) all += f + "\n";
  EXPECT_TRUE(Has(faults, "'Language/en/Text/HintStage01': no record for check point 2")) << all;
  EXPECT_FALSE(Has(faults, "'Language/ja/Text/HintStage01': no record")) << all;
  EXPECT_TRUE(Has(faults, "'Language/ko/Text/HintStage01': missing")) << all;
  EXPECT_TRUE(Has(faults, "Resources/Language/en/Textures/tex_only_ja: missing")) << all;
  EXPECT_TRUE(Has(faults, "Resources/Language/ch_han/Textures/tex_a: missing")) << all;
  EXPECT_FALSE(Has(faults, "Resources/Language/en/Textures/tex_a: missing")) << all;
  // The English tex_a is the Japanese picture copied, never translated; tex_shared is listed as
  // the same in both.
  EXPECT_TRUE(Has(faults, "Resources/Language/en/Textures/tex_a: the same picture as the ja one")) << all;
  EXPECT_FALSE(Has(faults, "tex_shared: the same picture")) << all;
  EXPECT_TRUE(Has(faults, "scenes/Stage01.json: /Door: needs the item KEY1 but nothing in the stage gives it")) << all;
  EXPECT_FALSE(Has(faults, "needs the item REMOCON")) << all;
  // Game components no content uses are faults; used ones, engine parts and test-only ones are not.
  EXPECT_TRUE(Has(faults, "the game component 'GimmickCrane' (gimmick_crane.cpp) is used by no shipped")) << all;
  EXPECT_FALSE(Has(faults, "the game component 'TouchEvent'")) << all;
  EXPECT_FALSE(Has(faults, "'AudioSource'")) << all;
  EXPECT_FALSE(Has(faults, "'CheckRaiser'")) << all;
  EXPECT_FALSE(Has(faults, "'OrvantaSDK'")) << all;
  std::string notes;
  for (auto& n : ContentCheck::Notes()) notes += n + "\n";
  EXPECT_NE(notes.find("engine parts no shipped scene or prefab uses (the engine's own): "), std::string::npos) << notes;
  EXPECT_NE(notes.find("AudioSource"), std::string::npos) << notes;
}

}  // namespace
}  // namespace wr
