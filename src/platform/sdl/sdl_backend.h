#pragma once
// The desktop backend: an SDL2 window (portrait, resizable, high-DPI aware, vsync), the drawing of
// the engine's draw list, real sound, input, screenshots, URLs and the system language.
// Only the app includes this header; game code never sees SDL.

#include <memory>
#include <string>

#include "platform/engine.h"

namespace wr {

struct SdlBackendOptions {
  std::string title = "Whisker Rooms";
  int width = 540;  // window points, 9:16
  int height = 960;
  std::string screenshotsDir;  // F12 writes here (else under dataDir/screenshots)
  std::string dataDir;
  bool pointerScripted = false;  // a play script is the only pointer (the window's own is left out)
};

// The window backend, or null with one line in error (no display: names --headless and xvfb-run).
std::unique_ptr<Backend> CreateSdlBackend(const SdlBackendOptions& options, std::string& error);

}  // namespace wr
