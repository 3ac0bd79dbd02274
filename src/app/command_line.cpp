/*
 * Turns the argument list into Options in one pass from left to right. Each argument is split at
 * '=' if it has one, then looked up among the flags and the options that take a value; a value is
 * checked before it is stored. The first fault inside the loop ends parsing with a message,
 * leaving the options read so far in the result, so callers must look at error before using them.
 * A repeated option overwrites the earlier value.
 */
#include "app/command_line.h"

#include <charconv>
#include <set>

namespace wr {

namespace {
// The usage text and the error for an unknown language spell these names out again, so a new
// language has to be added in all three places.
const std::set<std::string> kLanguages = {"ja", "en", "zh-Hans", "zh-Hant", "ko"};
// Being listed here makes an option consume a value; storing it needs a branch of its own in
// ParseCommandLine, or the value is silently dropped.
const std::set<std::string> kValueOptions = {"--scene", "--lang", "--data-dir", "--assets", "--seed", "--ads",
                                             "--frames", "--play", "--screenshots", "--screen", "--bench",
                                             "--solve", "--witnesses"};
const std::set<std::string> kFlags = {"--headless", "--check-content", "--fresh-data", "--bonus", "--help", "-h"};

// Small enough to keep a tappable frame, large enough for any real display.
constexpr int kMinScreenSide = 90;
constexpr int kMaxScreenSide = 8192;

// The whole text must be the number: "12x" stops at the x and fails, though out may already hold
// 12. from_chars also refuses leading spaces and a plus sign, and reports a number too large for T
// as an error.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}
}  // namespace

std::string UsageText() {
  return "usage: whisker-rooms [options]\n"
         "  --scene NAME         start in this scene (default: the first of assets/scenes/build.json)\n"
         "  --lang LANG          display language: ja, en, zh-Hans, zh-Hant or ko (default: the system's)\n"
         "  --data-dir DIR       where saved progress lives (default: ~/.local/share/whisker-rooms)\n"
         "  --fresh-data         start from a fresh install (clears saved progress in the data dir)\n"
         "  --assets DIR         the assets folder (default: next to the binary or the source tree's)\n"
         "  --seed N             seed the random source for a repeatable run\n"
         "  --ads=none|simulated publisher services: absent, or simulated (videos complete by themselves)\n"
         "  --headless           no window: fixed 1/60 s steps, no drawing, virtual audio clocks\n"
         "  --frames N           stop after N frames\n"
         "  --play SCRIPT        drive the game with a play script (see tests/play/)\n"
         "  --screenshots DIR    write PNG screenshots there (play-script 'screenshot' lines, F12)\n"
         "  --screen WxH         the screen size in px headless, the window size in points (any shape:\n"
         "                       the game keeps its 9:16 frame in the middle, bars around it)\n"
         "  --check-content      load every scene, prefab and controller and report every fault\n"
         "  --solve SCENE        prove the stage winnable from every reachable state (headless);\n"
         "                       --bonus solves its bonus variant, --witnesses DIR keeps the witness scripts\n"
         "  --bench FILE         at the end, write what the run measured (frame times, pictures, memory) as JSON\n"
         "  --help               this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  Options& o = result.options;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string value;
    bool hasInlineValue = false;
    // Splits at the first '=' alone, so a value may contain more of them: "--data-dir=/a=b" gives
    // "/a=b".
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      hasInlineValue = true;
    }
    if (kFlags.count(arg)) {
      // Tests the presence of '=' rather than the value, so "--headless=" is refused as well.
      if (hasInlineValue) {
        result.error = "option " + arg + " takes no value";
        return result;
      }
      if (arg == "--headless") o.headless = true;
      if (arg == "--check-content") o.checkContent = true;
      if (arg == "--fresh-data") o.freshData = true;
      if (arg == "--bonus") o.bonus = true;
      if (arg == "--help" || arg == "-h") o.help = true;
      continue;
    }
    if (!kValueOptions.count(arg)) {
      result.error = "unknown option '" + args[i] + "'";
      return result;
    }
    if (!hasInlineValue) {
      // A following argument that starts with "--" counts as the next option: "--play --headless"
      // reports a missing value. A value that really starts so must be written with '='. A single
      // dash passes here, so "--seed -1" gets as far as the number check, which refuses it.
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        result.error = "option " + arg + " needs a value";
        return result;
      }
      // Steps past the value too, or the loop would read it as an option next.
      value = args[++i];
    }
    // Catches "--scene=" and an empty argument alike. Options uses an empty string to mean that
    // nothing was given, so storing one would lose the mistake.
    if (value.empty()) {
      result.error = "option " + arg + " needs a value";
      return result;
    }
    if (arg == "--scene") {
      o.scene = value;
    } else if (arg == "--lang") {
      if (!kLanguages.count(value)) {
        result.error = "unknown language '" + value + "' (use ja, en, zh-Hans, zh-Hant or ko)";
        return result;
      }
      o.lang = value;
    } else if (arg == "--data-dir") {
      o.dataDir = value;
    } else if (arg == "--assets") {
      o.assetsDir = value;
    } else if (arg == "--seed") {
      // Unsigned, so a negative seed fails to parse. Seed 0 is valid and differs from no seed,
      // which leaves the optional empty.
      uint64_t seed = 0;
      if (!ParseNumber(value, seed)) {
        result.error = "--seed needs a whole number, not '" + value + "'";
        return result;
      }
      o.seed = seed;
    } else if (arg == "--ads") {
      if (value != "none" && value != "simulated") {
        result.error = "--ads must be none or simulated, not '" + value + "'";
        return result;
      }
      o.ads = value;
    } else if (arg == "--frames") {
      long frames = 0;
      // Zero is refused because Options.frames uses it for a run without a limit.
      if (!ParseNumber(value, frames) || frames <= 0) {
        result.error = "--frames needs a positive whole number, not '" + value + "'";
        return result;
      }
      o.frames = frames;
    } else if (arg == "--play") {
      o.playScript = value;
    } else if (arg == "--screenshots") {
      o.screenshotsDir = value;
    } else if (arg == "--solve") {
      o.solveScene = value;
    } else if (arg == "--witnesses") {
      o.witnessDir = value;
    } else if (arg == "--bench") {
      o.benchReport = value;
    } else if (arg == "--screen") {
      auto x = value.find('x');
      int w = 0, h = 0;
      // "1280x720" splits at the first x into 1280 and 720; "1280x720x2" leaves "720x2", which is
      // no number. Both limits are themselves allowed, and the size is stored once both sides have
      // passed.
      if (x == std::string::npos || !ParseNumber(value.substr(0, x), w) || !ParseNumber(value.substr(x + 1), h) ||
          w < kMinScreenSide || h < kMinScreenSide || w > kMaxScreenSide || h > kMaxScreenSide) {
        result.error = "--screen needs WIDTHxHEIGHT in px from " + std::to_string(kMinScreenSide) + " to " +
                       std::to_string(kMaxScreenSide) + ", not '" + value + "'";
        return result;
      }
      o.screenWidth = w;
      o.screenHeight = h;
    }
  }
  // Checked after the loop so that --bonus may come before or after --solve.
  if (o.bonus && o.solveScene.empty()) result.error = "--bonus goes with --solve SCENE";
  return result;
}

// Names other than these two, the empty one included, pass through unchanged.
std::string DeviceTagFor(const std::string& lang) {
  if (lang == "ja") return "ja_JP";
  if (lang == "ko") return "ko_KR";
  return lang;
}

}  // namespace wr
