#pragma once
// The game's command line. Parsing never exits: a fault comes back as one message.

#include <optional>
#include <string>
#include <vector>

namespace wr {

struct Options {
  std::string scene;  // empty: the first scene of the build list
  std::string lang;   // empty: the device's language
  std::string dataDir;
  std::string assetsDir;
  std::optional<uint64_t> seed;
  std::string ads = "none";
  bool headless = false;
  long frames = 0;  // 0: until the window closes (or the play script ends)
  std::string playScript;
  std::string screenshotsDir;
  int screenWidth = 0, screenHeight = 0;  // --screen WxH; 0: the default (1080 x 1920 headless, 540 x 960 window)
  std::string benchReport;  // --bench FILE: what the run measured, written at its end
  bool checkContent = false;
  std::string solveScene;  // --solve SCENE
  bool bonus = false;      // --bonus: the stage's bonus variant
  std::string witnessDir;  // --witnesses DIR
  bool freshData = false;
  bool help = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty on success
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();
// The locale tag the device layer speaks for a language option's short name ("ja" -> "ja_JP").
std::string DeviceTagFor(const std::string& lang);

}  // namespace wr
