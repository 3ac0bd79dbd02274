// The preferences store: values survive a restart; a damaged file is kept aside and what still
// reads correctly is kept; saving writes through nothing planted beside the store.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "platform/log.h"
#include "platform/prefs.h"

namespace wr {
namespace {

namespace fs = std::filesystem;

// Exercises the preferences store against real files. SetUp opens it on an empty directory of its
// own and TearDown closes it before deleting that directory. Prefs is used through static calls,
// so a restart is played by CloseForTests followed by Open on the same path: whatever is still
// there afterwards came from the file. Several tests put files, links or directories in place by
// hand and then check both what the store answers and what is left on disk.
class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side apart. Tests within one process
    // share the path, so it is emptied first.
    m_Dir = fs::temp_directory_path() / ("wr-prefs-" + std::to_string(::getpid()));
    fs::remove_all(m_Dir);
    // Open also has to create the directory, as some tests write into it straight after SetUp.
    Prefs::Open(m_Dir.string());
  }
  void TearDown() override {
    // A test may have closed the store already, so closing twice has to work.
    Prefs::CloseForTests();
    fs::remove_all(m_Dir);
  }
  fs::path m_Dir;
};

TEST_F(PrefsTest, ValuesSurviveARestart) {
  // A key that was never set gives back the caller's default.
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

TEST_F(PrefsTest, TheSavedObserverHearsOfEverySaveThatReachedTheFile) {
  std::vector<std::string> saved;
  Prefs::SetSavedObserver([&](const std::string& file) { saved.push_back(file); });
  Prefs::SetInt("Stage01", 2);
  ASSERT_TRUE(Prefs::Save());
  ASSERT_EQ(saved, std::vector<std::string>{Prefs::FilePath()});
  std::ifstream in(saved[0]);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Stage01"), std::string::npos) << "the file is complete when the observer reads it";
  // A save that cannot reach its file is not reported as saved.
  LogCapture log;
  Prefs::CloseForTests();
  // Registered again after the close, so the missing report below cannot be put down to a missing
  // observer.
  Prefs::SetSavedObserver([&](const std::string& file) { saved.push_back(file); });
  EXPECT_FALSE(Prefs::Save());
  EXPECT_EQ(saved.size(), 1u);
}

TEST_F(PrefsTest, UnsavedValuesAreLostAndDeleteAllClears) {
  Prefs::SetInt("Tutorial", 1);
  // Closing does not save, so the value set just before is gone after the reopen.
  Prefs::CloseForTests();
  Prefs::Open(m_Dir.string());
  EXPECT_FALSE(Prefs::HasKey("Tutorial"));
  Prefs::SetInt("Ending", 1);
  Prefs::DeleteAll();
  EXPECT_EQ(Prefs::GetInt("Ending", 0), 0);
}

TEST_F(PrefsTest, StartingFreshForgetsTheValuesAndTheFile) {
  const fs::path file = m_Dir / Prefs::kFileName;
  Prefs::SetInt("Stage01", 2);
  ASSERT_TRUE(Prefs::Save());
  EXPECT_TRUE(Prefs::StartFresh());
  EXPECT_FALSE(Prefs::HasKey("Stage01"));
  EXPECT_FALSE(fs::exists(file));
  Prefs::CloseForTests();
  Prefs::Open(m_Dir.string());
  EXPECT_FALSE(Prefs::HasKey("Stage01")) << "a restart finds a fresh install";
  EXPECT_TRUE(Prefs::StartFresh()) << "nothing to remove is no fault";
  EXPECT_TRUE(Prefs::Save());
  // Save reported success just above, although it had nothing to write.
  EXPECT_FALSE(fs::exists(file)) << "an empty store with no file is not written";
  // The same values as the removed file: written again, as the file is gone.
  Prefs::SetInt("Stage01", 2);
  ASSERT_TRUE(Prefs::Save());
  EXPECT_TRUE(fs::exists(file));
}

TEST_F(PrefsTest, StartingFreshFailsWhereTheFileCannotBeRemoved) {
  const fs::path file = m_Dir / Prefs::kFileName;
  // The child matters: fs::remove deletes an empty directory but fails on one with something in
  // it.
  fs::create_directories(file / "inside");
  // The capture has to exist before the call whose message it should hold.
  LogCapture log;
  EXPECT_FALSE(Prefs::StartFresh());
  EXPECT_TRUE(log.Contains("could not clear '" + file.string() + "'"));
}

TEST_F(PrefsTest, ADamagedFileIsKeptAsideAndDefaultsApply) {
  // In order: JSON cut short, no JSON at all, a fraction where an int belongs, an int past the
  // 32-bit range, a root that is not an object, an empty file, and a number past the largest
  // float, about 3.4e38.
  const std::vector<std::string> damaged = {"{\"int\": {\"Stage01\": ", "garbage", "{\"int\": {\"A\": 1.5}}",
                                            "{\"int\": {\"A\": 99999999999}}", "[1,2]", "",
                                            "{\"float\": {\"BGMVol\": 1e300}}"};
  for (const std::string& text : damaged) {
    SCOPED_TRACE(text);
    Prefs::CloseForTests();
    fs::remove_all(m_Dir);
    fs::create_directories(m_Dir);
    // The unnamed stream closes at the end of this statement, so the text is on disk before Open
    // reads it.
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
    // Nothing in these files could be kept, so no new store is written until the next save.
    EXPECT_FALSE(fs::exists(m_Dir / Prefs::kFileName));
    // The store must stay usable after the damage: a new value can be set and saved at once.
    Prefs::SetInt("Stage01", 1);
    EXPECT_TRUE(Prefs::Save());
  }
}

// Reads the file unchanged, white space included. A file that cannot be opened gives an empty
// string, just as an empty one does.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST_F(PrefsTest, OneBadValueCostsOnlyItselfAndTheDamagedCopyIsKept) {
  // Three values read correctly: Stage01, Ending and BGMVol. Stage02 is a string, Omake01 is out
  // of int range, SEVol is an array, and extra is no group of values. The count of 3 at the end
  // also covers Omake01, which has no check of its own.
  const std::string text = R"({"int": {"Stage01": 2, "Stage02": "two", "Ending": 1, "Omake01": 99999999999},
                                "float": {"BGMVol": 0.25, "SEVol": [1]}, "extra": 3})";
  Prefs::CloseForTests();
  std::ofstream(m_Dir / Prefs::kFileName) << text;
  LogCapture log;
  Prefs::Open(m_Dir.string());
  EXPECT_EQ(Prefs::GetInt("Stage01", 0), 2);
  EXPECT_EQ(Prefs::GetInt("Ending", 0), 1);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("BGMVol", 1), 0.25f);
  EXPECT_FALSE(Prefs::HasKey("Stage02"));
  EXPECT_FALSE(Prefs::HasKey("SEVol"));
  EXPECT_TRUE(log.Contains("kept every value that reads correctly"));
  int asideFiles = 0;
  for (auto& entry : fs::directory_iterator(m_Dir)) {
    if (entry.path().filename().string().find(".damaged-") == std::string::npos) continue;
    ++asideFiles;
    EXPECT_EQ(ReadAll(entry.path()), text);
  }
  EXPECT_EQ(asideFiles, 1);
  // The good values are on disk again at once, in a file that reads without damage.
  bool damaged = true;
  // The flag starts as true, so a false afterwards must have been set by Parse.
  auto onDisk = Prefs::Parse(ReadAll(m_Dir / Prefs::kFileName), &damaged);
  ASSERT_TRUE(onDisk);
  EXPECT_FALSE(damaged);
  EXPECT_EQ(onDisk->size(), 3u);
}

// The temporary file is always new: nothing planted beside the store is written through or
// blocks a save.
TEST_F(PrefsTest, SavingNeverWritesThroughWhatLiesBesideTheStore) {
  // This path is beside m_Dir and not inside it, so TearDown does not delete it and the test has
  // to.
  fs::path outside = m_Dir.string() + "-outside";
  std::ofstream(outside) << "keep me";
  // A save that opened this name for writing would follow the link and overwrite the outside file.
  fs::create_symlink(outside, m_Dir / "prefs.json.tmp");
  fs::create_directory(m_Dir / "prefs.json.XXXXXX");
  Prefs::SetInt("Stage01", 2);
  EXPECT_TRUE(Prefs::Save());
  EXPECT_EQ(ReadAll(outside), "keep me");
  Prefs::CloseForTests();
  Prefs::Open(m_Dir.string());
  EXPECT_EQ(Prefs::GetInt("Stage01", 0), 2);
  int files = 0;
  for (auto& entry : fs::directory_iterator(m_Dir)) {
    (void)entry;
    ++files;
  }
  // The three are the saved store, the link and the planted directory.
  EXPECT_EQ(files, 3) << "no temporary file is left behind";
  fs::remove(outside);
}

TEST_F(PrefsTest, ASaveThatCannotWriteNamesTheStoreAndFails) {
  fs::create_directory(m_Dir / Prefs::kFileName);  // a directory where the file belongs
  LogCapture log;
  // No value was set, yet this is no quiet success like that of an empty store with no file:
  // something that is not a file stands at the path.
  EXPECT_FALSE(Prefs::Save());
  EXPECT_TRUE(log.Contains("could not save '" + (m_Dir / Prefs::kFileName).string() + "'"));
  for (auto& entry : fs::directory_iterator(m_Dir)) {
    EXPECT_EQ(entry.path().filename(), Prefs::kFileName) << "the temporary file is removed";
  }
}

// Each write makes a new file (a temporary one renamed over the store), so its inode tells writes apart.
TEST_F(PrefsTest, ASaveWithNothingNewLeavesTheFileAsItIs) {
  const fs::path file = m_Dir / Prefs::kFileName;
  // Gives 0 when the file is missing, which the check after the first save rules out.
  auto inode = [&] {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
  };
  Prefs::SetInt("Stage01", 2);
  ASSERT_TRUE(Prefs::Save());
  const auto written = inode();
  ASSERT_NE(written, 0u);
  EXPECT_TRUE(Prefs::Save());
  EXPECT_EQ(inode(), written) << "nothing new: not written again";
  // Read back after a restart, the same values are not written either.
  Prefs::CloseForTests();
  Prefs::Open(m_Dir.string());
  EXPECT_TRUE(Prefs::Save());
  EXPECT_EQ(inode(), written);
  Prefs::SetInt("Stage01", 3);
  ASSERT_TRUE(Prefs::Save());
  // The temporary file exists while the old one is still in place, so the two cannot have the same
  // inode number.
  EXPECT_NE(inode(), written) << "a changed value is written";
  // A file gone from under the store is written again, changed or not.
  fs::remove(file);
  EXPECT_TRUE(Prefs::Save());
  Prefs::CloseForTests();
  Prefs::Open(m_Dir.string());
  EXPECT_EQ(Prefs::GetInt("Stage01", 0), 3);
}

TEST_F(PrefsTest, ParseAcceptsWhatSerialiseWrites) {
  // An int, a float, a negative int and a key of non-ASCII bytes. 0.5 is exact in binary, so the
  // comparison does not depend on how floats are rounded in text.
  std::map<std::string, Prefs::Value> values = {{"Stage01", 2}, {"SEVol", 0.5f}, {"\xE6\x97\xA5", -3}};
  bool damaged = true;
  auto parsed = Prefs::Parse(Prefs::Serialise(values), &damaged);
  ASSERT_TRUE(parsed);
  EXPECT_FALSE(damaged);
  EXPECT_EQ(*parsed, values);
}

}  // namespace
}  // namespace wr
