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
  bool checkContent = false;
  bool freshData = false;
  bool help = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty on success
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace wr
