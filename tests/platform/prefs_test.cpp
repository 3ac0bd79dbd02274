// The preferences store: values survive a restart; a damaged file is kept aside and the game
// starts from defaults.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/log.h"
#include "platform/prefs.h"

namespace wr {
namespace {

namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Dir = fs::temp_directory_path() / ("wr-prefs-" + std::to_string(::getpid()));
    fs::remove_all(m_Dir);
    Prefs::Open(m_Dir.string());
  }
  void TearDown() override {
    Prefs::CloseForTests();
    fs::remove_all(m_Dir);
  }
  fs::path m_Dir;
};

TEST_F(PrefsTest, ValuesSurviveARestart) {
  EXPECT_EQ(Prefs::GetInt("Stage01", 7), 7);
  Prefs::SetInt("Stage01", 2);
  Prefs::SetFloat("BGMVol", 0.25f);
  ASSERT_TRUE(Prefs::Save());
  Prefs::CloseForTests();
  Prefs::Open(m_Dir.string());
  EXPECT_EQ(Prefs::GetInt("Stage01", 0), 2);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("BGMVol", 1), 0.25f);
  EXPECT_EQ(Prefs::GetInt("BGMVol", -1), -1) << "a float is not read as an int";
}

TEST_F(PrefsTest, UnsavedValuesAreLostAndDeleteAllClears) {
  Prefs::SetInt("Tutorial", 1);
  Prefs::CloseForTests();
  Prefs::Open(m_Dir.string());
  EXPECT_FALSE(Prefs::HasKey("Tutorial"));
  Prefs::SetInt("Ending", 1);
  Prefs::DeleteAll();
  EXPECT_EQ(Prefs::GetInt("Ending", 0), 0);
}

TEST_F(PrefsTest, ADamagedFileIsKeptAsideAndDefaultsApply) {
  const std::vector<std::string> damaged = {"{\"int\": {\"Stage01\": ", "garbage", "{\"int\": {\"A\": 1.5}}",
                                            "{\"int\": {\"A\": 99999999999}}", "[1,2]", "",
                                            "{\"float\": {\"BGMVol\": 1e300}}"};
  for (const std::string& text : damaged) {
    SCOPED_TRACE(text);
    Prefs::CloseForTests();
    fs::remove_all(m_Dir);
    fs::create_directories(m_Dir);
    std::ofstream(m_Dir / Prefs::kFileName) << text;
    LogCapture log;
    Prefs::Open(m_Dir.string());
    EXPECT_EQ(Prefs::GetInt("Stage01", 0), 0);
    EXPECT_TRUE(log.Contains("is damaged"));
    int asideFiles = 0;
    for (auto& entry : fs::directory_iterator(m_Dir)) {
      if (entry.path().filename().string().find(".damaged-") != std::string::npos) {
        ++asideFiles;
        std::ifstream in(entry.path());
        std::string kept((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(kept, text) << "the damaged file is kept as it was";
      }
    }
    EXPECT_EQ(asideFiles, 1);
    EXPECT_FALSE(fs::exists(m_Dir / Prefs::kFileName));
    Prefs::SetInt("Stage01", 1);
    EXPECT_TRUE(Prefs::Save());
  }
}

TEST_F(PrefsTest, ParseAcceptsWhatSerialiseWrites) {
  std::map<std::string, Prefs::Value> values = {{"Stage01", 2}, {"SEVol", 0.5f}, {"\xE6\x97\xA5", -3}};
  auto parsed = Prefs::Parse(Prefs::Serialise(values));
  ASSERT_TRUE(parsed);
  EXPECT_EQ(*parsed, values);
}

}  // namespace
}  // namespace wr
