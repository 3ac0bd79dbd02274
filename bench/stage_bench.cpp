// Headless frame cost of each shipped stage scene (its start view after the title card), and of the
// home room: the game's own per-frame work without drawing. Run on demand: build/bench/stage_bench.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/assets.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene_manager.h"

namespace wr {
namespace {

void BM_SceneFrame(benchmark::State& state, const std::string& scene) {
  Log::SetQuiet(true);
  Assets::SetRoot(WR_SOURCE_ASSETS);
  if (!SceneManager::SceneFileExists(scene)) {
    state.SkipWithError(("no scene " + scene).c_str());
    return;
  }
  auto dir = std::filesystem::temp_directory_path() / "wr-stage-bench";
  std::filesystem::create_directories(dir);
  Prefs::Open(dir.string());
  Prefs::DeleteAll();
  Engine engine(std::make_unique<HeadlessBackend>());
  Screen::SetWindowSize(1080, 1920);
  SceneManager::LoadNow(scene, false);
  for (int i = 0; i < 240; ++i) engine.Frame();  // the title card and the fade in are over
  for (auto _ : state) engine.Frame();
}

const bool g_Registered = [] {
  for (const char* scene : {"Home", "Stage01", "Stage02", "Stage03", "Stage04", "Stage05", "Stage06"}) {
    benchmark::RegisterBenchmark(("BM_SceneFrame/" + std::string(scene)).c_str(),
                                 [scene](benchmark::State& s) { BM_SceneFrame(s, scene); });
  }
  return true;
}();

}  // namespace
}  // namespace wr

BENCHMARK_MAIN();
