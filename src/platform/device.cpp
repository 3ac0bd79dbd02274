/*
 * Fits the game's frame into a window, finds the system language and passes on URLs to open. The
 * language comes from the override, then the installed source, then the environment, with an empty
 * answer falling through to the next. The override, the hooks and the URL record are globals
 * shared by the whole process.
 */
#include "platform/device.h"

#include <cstdlib>

#include "platform/log.h"

namespace wr {

FrameRect Screen::FitFrame(int windowW, int windowH) {
  if (windowW <= 0 || windowH <= 0) return {};
  // 9:16 exactly where the window allows it, else the nearest whole pixel.
  int w = windowW, h = windowW * 16 / 9;
  if (h > windowH) {
    h = windowH;
    // Adding 8 before dividing by 16 rounds to the nearest pixel: a 1920 x 1080 window gives
    // height 1080 and width 9728 / 16 = 608, placed at x 656.
    w = static_cast<int>((static_cast<long long>(windowH) * 9 + 8) / 16);
    if (w > windowW) w = windowW;
  }
  if (w <= 0 || h <= 0) return {};
  return {(windowW - w) / 2, (windowH - h) / 2, w, h};
}

namespace {
std::string g_LanguageOverride;
std::function<std::string()> g_LanguageSource;
std::function<void(const std::string&)> g_UrlOpener;
std::vector<std::string> g_OpenedUrls;

std::string FromEnvironment() {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    if (!v || !*v) continue;
    std::string s = v;
    // These locales name no language, so the next variable is tried.
    if (s == "C" || s == "POSIX") continue;
    // LANGUAGE may hold a list: "ja:en" becomes "ja". The next step cuts the encoding, turning
    // "ja_JP.UTF-8" into "ja_JP".
    if (auto colon = s.find(':'); colon != std::string::npos) s = s.substr(0, colon);
    if (auto dot = s.find('.'); dot != std::string::npos) s = s.substr(0, dot);
    return s;
  }
  return "en";
}
}  // namespace

std::string Device::SystemLanguage() {
  if (!g_LanguageOverride.empty()) return g_LanguageOverride;
  if (g_LanguageSource) {
    std::string s = g_LanguageSource();
    if (!s.empty()) return s;
  }
  return FromEnvironment();
}

void Device::SetLanguageOverride(const std::string& tag) { g_LanguageOverride = tag; }
void Device::SetLanguageSource(std::function<std::string()> source) { g_LanguageSource = std::move(source); }

void Device::OpenURL(const std::string& url) {
  // Recorded whether or not an opener is set.
  g_OpenedUrls.push_back(url);
  Log::Info("OpenURL: " + url);
  if (g_UrlOpener) g_UrlOpener(url);
}

void Device::SetUrlOpener(std::function<void(const std::string&)> opener) { g_UrlOpener = std::move(opener); }
const std::vector<std::string>& Device::OpenedUrls() { return g_OpenedUrls; }
void Device::ClearOpenedUrls() { g_OpenedUrls.clear(); }

}  // namespace wr
