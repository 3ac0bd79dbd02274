// How long the stage solver's proof takes for each stage and bonus variant: loading the stage,
// building the model and the whole search (no witness replays). Run on demand: build/bench/solver_bench.

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "platform/assets.h"
#include "platform/log.h"
#include "platform/scene_manager.h"
#include "solver/stage_solver.h"

namespace wr {
namespace {

void BM_Solve(benchmark::State& state, const std::string& scene, bool bonus) {
  Log::SetQuiet(true);
  Assets::SetRoot(WR_SOURCE_ASSETS);
  for (auto _ : state) {
    solve::SolveOptions o;
    o.scene = scene;
    o.bonus = bonus;
    o.replay = false;
    std::ostringstream report;
    if (solve::RunSolve(o, report) != 0) {
      state.SkipWithError(("not proven: " + report.str()).c_str());
      return;
    }
  }
}

const bool g_Registered = [] {
  for (int n = 1; n <= 6; ++n) {
    const std::string scene = "Stage0" + std::to_string(n);
    for (bool bonus : {false, true}) {
      benchmark::RegisterBenchmark(("BM_Solve/" + scene + (bonus ? "_bonus" : "")).c_str(),
                                   [scene, bonus](benchmark::State& s) { BM_Solve(s, scene, bonus); })
          ->Unit(benchmark::kMillisecond)
          ->Iterations(n == 5 && !bonus ? 1 : 3);
    }
  }
  return true;
}();

}  // namespace
}  // namespace wr

BENCHMARK_MAIN();
