#pragma once
// The device: system language, platform type, URL opening, screen size.

#include <functional>
#include <string>
#include <vector>

namespace wr {

enum class RuntimePlatform { Desktop, Android, Web };

class Device {
 public:
  // The system language as a locale tag ("ja_JP", "zh-Hant", "en"); --lang overrides it.
  static std::string SystemLanguage();
  static void SetLanguageOverride(const std::string& tag);
  // Reads LANGUAGE, LC_ALL, LC_MESSAGES, LANG; the backend may supply its own reader.
  static void SetLanguageSource(std::function<std::string()> source);

  static RuntimePlatform Platform() { return s_Platform; }
  static void SetPlatform(RuntimePlatform p) { s_Platform = p; }

  // Opens an address in the desktop's browser (or records it in headless runs).
  static void OpenURL(const std::string& url);
  static void SetUrlOpener(std::function<void(const std::string&)> opener);
  static const std::vector<std::string>& OpenedUrls();
  static void ClearOpenedUrls();

 private:
  static inline RuntimePlatform s_Platform = RuntimePlatform::Desktop;
};

class Screen {
 public:
  static int width() { return s_Width; }
  static int height() { return s_Height; }
  static void SetSize(int w, int h) {
    s_Width = w;
    s_Height = h;
  }

 private:
  static inline int s_Width = 1080;
  static inline int s_Height = 1920;
};

}  // namespace wr
