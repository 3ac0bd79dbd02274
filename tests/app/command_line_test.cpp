// Bad input from the command line: one clear line on standard error, exit code 2, no crash.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/app.h"
#include "app/command_line.h"
#include "platform/assets.h"

namespace wr {
namespace {

namespace fs = std::filesystem;

// Counts newlines, so a message without its final line break counts as 0 and fails the one-line
// check.
int CountLines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST(CommandLineTest, BadInputGivesOneLineAndExitCodeTwo) {
  // The process id gives each running test process its own scratch folder.
  fs::path scratch = fs::temp_directory_path() / ("wr-cli-" + std::to_string(::getpid()));
  fs::create_directories(scratch);
  fs::path plainFile = scratch / "not-a-dir";
  // The temporary stream closes at the end of this statement, so the file is complete before a
  // case uses it as a data directory.
  std::ofstream(plainFile) << "x";
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // The expected text is only a part of the message, so cases such as 'no assets folder at' need
  // not repeat the scratch path.
  const std::vector<Case> cases = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"stray"}, "unknown option 'stray'"},
      {{"--scene"}, "option --scene needs a value"},
      {{"--scene", "--headless"}, "option --scene needs a value"},
      {{"--seed", "abc"}, "--seed needs a whole number"},
      {{"--seed", "-4"}, "--seed needs a whole number"},
      {{"--frames", "10x"}, "--frames needs a positive whole number"},
      {{"--frames", "0"}, "--frames needs a positive whole number"},
      {{"--lang", "fr"}, "unknown language 'fr'"},
      {{"--ads=maybe"}, "--ads must be none or simulated"},
      {{"--headless=yes"}, "option --headless takes no value"},
      {{"--screen", "1080"}, "--screen needs WIDTHxHEIGHT"},
      {{"--screen=1080x"}, "--screen needs WIDTHxHEIGHT"},
      {{"--screen", "0x1920"}, "--screen needs WIDTHxHEIGHT"},
      {{"--screen", "1080x-5"}, "--screen needs WIDTHxHEIGHT"},
      {{"--screen", "99999x1920"}, "--screen needs WIDTHxHEIGHT"},
      {{"--headless", "--scene", "NoSuchScene"}, "unknown scene 'NoSuchScene'"},
      {{"--headless", "--scene", "../../etc/passwd"}, "unknown scene '../../etc/passwd'"},
      {{"--headless", "--data-dir", plainFile.string()}, "cannot use the data directory"},
      {{"--headless", "--assets", (scratch / "nowhere").string()}, "no assets folder at"},
      {{"--headless", "--play", (scratch / "missing.play").string()}, "cannot read the play script"},
      {{"--bonus"}, "--bonus goes with --solve SCENE"},
      {{"--solve"}, "option --solve needs a value"},
      {{"--solve", "NoSuchScene"}, "unknown scene 'NoSuchScene'"},
      {{"--solve", "../scenes/Stage01"}, "unknown scene '../scenes/Stage01'"},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (auto& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    // The asset root is shared by the whole process. Restoring it after RunApp keeps the --assets
    // case from affecting the lookups of the cases after it.
    std::string root = Assets::Root();
    testing::internal::CaptureStderr();
    int code = RunApp(c.args);
    std::string err = testing::internal::GetCapturedStderr();
    Assets::SetRoot(root);
    // EXPECT, unlike ASSERT, carries on after a mismatch, so the remaining cases still run and the
    // scratch folder is removed at the end.
    EXPECT_EQ(code, 2);
    EXPECT_EQ(CountLines(err), 1) << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    // Searching backwards from position 0 can match only at the very start, so the result is 0
    // exactly when the message begins with the program prefix.
    EXPECT_EQ(err.rfind("whisker-rooms: ", 0), 0u) << err;
  }
  fs::remove_all(scratch);
}

// Mixes the --name=value and --name value spellings in one call, so a value taken from the wrong
// argument would show up in the options after it.
TEST(CommandLineTest, GoodOptionsParseInBothSpellings) {
  ParseResult r = ParseCommandLine({"--scene=Stage01", "--lang", "zh-Hant", "--seed", "42", "--ads=simulated",
                                    "--frames", "5", "--headless", "--screen=1920x1080"});
  // Stops the test here on a parse error, since the option checks below would then only add noise.
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.scene, "Stage01");
  EXPECT_EQ(r.options.lang, "zh-Hant");
  EXPECT_EQ(r.options.seed, 42u);
  EXPECT_EQ(r.options.ads, "simulated");
  EXPECT_EQ(r.options.frames, 5);
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.screenWidth, 1920);
  EXPECT_EQ(r.options.screenHeight, 1080);

  // Here --bonus is accepted because --solve comes with it; the test above expects it to be
  // refused alone. Assigning to r replaces the earlier result as a whole.
  r = ParseCommandLine({"--solve=Stage03", "--bonus", "--witnesses", "out"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.solveScene, "Stage03");
  EXPECT_TRUE(r.options.bonus);
  EXPECT_EQ(r.options.witnessDir, "out");
}

}  // namespace
}  // namespace wr
