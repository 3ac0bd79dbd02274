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

// Where the game's frame sits in the window: px, origin bottom-left.
struct FrameRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const FrameRect&) const = default;
};

// The game draws into one frame: the portrait 9:16 reference area, fitted as large as it goes in
// the middle of the window, bars outside it. The world camera, every canvas and the hit tester see
// only the frame, so a UI laid out for the reference stays on screen at any window shape and a
// tap on a bar lands nowhere.
class Screen {
 public:
  // The frame's size in px: what the game sees as its screen.
  static int width() { return s_Frame.width; }
  static int height() { return s_Frame.height; }
  // A window that is the frame (tests, and code that lays out its own frame).
  static void SetSize(int w, int h) {
    s_WindowW = w;
    s_WindowH = h;
    s_Frame = {0, 0, w, h};
  }
  // The whole window (or the headless screen): the frame is fitted inside it.
  static void SetWindowSize(int w, int h) {
    s_WindowW = w;
    s_WindowH = h;
    s_Frame = FitFrame(w, h);
  }
  static int windowWidth() { return s_WindowW; }
  static int windowHeight() { return s_WindowH; }
  static FrameRect frame() { return s_Frame; }
  // The largest 9:16 area centred in a window of that size (empty for an empty window).
  static FrameRect FitFrame(int windowW, int windowH);
  // True when a point in frame px lies inside the frame.
  static bool InFrame(float x, float y) {
    return x >= 0 && y >= 0 && x < static_cast<float>(s_Frame.width) && y < static_cast<float>(s_Frame.height);
  }

 private:
  static inline int s_WindowW = 1080;
  static inline int s_WindowH = 1920;
  static inline FrameRect s_Frame{0, 0, 1080, 1920};
};

}  // namespace wr
