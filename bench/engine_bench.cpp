// Engine costs that grow with content: a frame over many objects, building a scene from JSON,
// cloning a template tree. Run on demand: build/engine_bench.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/reflection.h"
#include "platform/scene_loader.h"
#include "platform/time.h"

namespace wr {

// Gives each benchmark object a small per-frame cost and one object reference that has to be
// resolved from a path in the JSON.
class BenchTicker : public Component {
 public:
  float m_Timer = 1;
  Ref<GameObject> m_Link;

 protected:
  void Update() override { m_Timer -= Time::deltaTime(); }
};
WR_REGISTER_COMPONENT(BenchTicker) {
  t.Field("m_Timer", &BenchTicker::m_Timer);
  t.Field("m_Link", &BenchTicker::m_Link);
}

namespace {

// Every entry brings a child along, so the scene holds twice as many objects as asked for: 100
// gives 200 objects and 100 tickers. All links name the first root, "/O0", which therefore links
// to itself.
std::string SceneText(int objects) {
  nlohmann::json list = nlohmann::json::array();
  for (int i = 0; i < objects; ++i) {
    list.push_back({{"name", "O" + std::to_string(i)},
                    {"transform", {{"position", {i * 0.01, 0}}}},
                    {"components", {{{"type", "BenchTicker"}, {"m_Link", "/O0"}}}},
                    {"children", {{{"name", "Child"}}}}});
  }
  return nlohmann::json{{"objects", list}}.dump();
}

void BM_FrameWithObjects(benchmark::State& state) {
  Log::SetQuiet(true);
  Engine engine(std::make_unique<HeadlessBackend>());
  std::vector<std::string> errors;
  for (auto& root : SceneLoader::BuildSceneText(SceneText(static_cast<int>(state.range(0))), "bench.json", errors)) {
    engine.GetWorld().Adopt(root, 0);
  }
  // Building and adopting the scene stay outside the timed loop. The item count below is in root
  // objects, without their children.
  for (auto _ : state) engine.Frame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithObjects)->Arg(100)->Arg(1000)->Arg(5000);

void BM_BuildScene(benchmark::State& state) {
  Log::SetQuiet(true);
  World world;
  std::string text = SceneText(static_cast<int>(state.range(0)));
  // The text is made once beforehand, but freeing the previous roots and error list falls inside
  // the timed loop.
  for (auto _ : state) {
    std::vector<std::string> errors;
    auto roots = SceneLoader::BuildSceneText(text, "bench.json", errors);
    benchmark::DoNotOptimize(roots);
  }
}
BENCHMARK(BM_BuildScene)->Arg(100)->Arg(1000);

void BM_InstantiateTree(benchmark::State& state) {
  Log::SetQuiet(true);
  Engine engine(std::make_unique<HeadlessBackend>());
  std::vector<std::string> errors;
  auto roots = SceneLoader::BuildSceneText(SceneText(static_cast<int>(state.range(0))), "bench.json", errors);
  auto holder = std::make_shared<GameObject>("Holder");
  // One parent over all roots lets a single Instantiate clone everything: for 10 that is 1 + 10 *
  // 2 = 21 objects.
  for (auto& r : roots) r->TransformRef().SetParent(holder->transform(), false);
  engine.GetWorld().Adopt(holder, 0);
  for (auto _ : state) {
    Ref<GameObject> copy = Instantiate(Ref<GameObject>(holder));
    // Each iteration pays for the clone, its destruction and a whole frame, so the figure is not
    // the clone's cost alone.
    Destroy(copy);
    engine.Frame();
  }
}
BENCHMARK(BM_InstantiateTree)->Arg(10)->Arg(100);

}  // namespace
}  // namespace wr

BENCHMARK_MAIN();
