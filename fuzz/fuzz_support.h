#pragma once
// Shared set-up for the fuzz targets: quiet log, the shipped assets, a frame runner that works
// on a bare world without a backend.
#include <cstdlib>

#include "platform/assets.h"
#include "platform/log.h"
#include "platform/scene_manager.h"
#include "platform/time.h"
#include "platform/world.h"

namespace wr::fuzz {

class Environment {
 public:
  static Environment& Get() {
    static Environment env;
    return env;
  }
  void RunFrames(World& world, int n) {
    for (int i = 0; i < n; ++i) {
      Time::BeginFrame(1.0f / 60.0f);
      world.RunStarts();
      world.RunUpdates();
      world.ProcessDestroys(Time::deltaTime());
    }
  }

 private:
  Environment() {
    Log::SetQuiet(true);
    if (const char* root = std::getenv("WR_ASSETS")) Assets::SetRoot(root);
  }
};

}  // namespace wr::fuzz
