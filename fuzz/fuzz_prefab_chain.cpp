// Prefabs of prefabs: the input is written as five prefab files, "@next" in each naming the next
// (the last names itself), and a scene places the first. Fan-out and depth must end in a clear
// fault within the object budget, never in an exhausted memory or stack.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/scene_loader.h"

namespace {
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wr::fuzz::Environment& env = wr::fuzz::Environment::Get();
  static const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("wr-fuzz-chain-" + std::to_string(::getpid()));
  static const bool made = [] {
    std::filesystem::create_directories(root / "prefabs" / "Chain");
    std::filesystem::create_directories(root / "scenes");
    wr::Assets::SetRoot(root.string());
    return true;
  }();
  (void)made;
  std::string text(reinterpret_cast<const char*>(data), size);
  constexpr int kFiles = 5;
  for (int k = 0; k < kFiles; ++k) {
    std::string next = "Chain/P" + std::to_string(k + 1 < kFiles ? k + 1 : k);
    std::ofstream(root / "prefabs" / "Chain" / ("P" + std::to_string(k) + ".json"), std::ios::trunc)
        << Replace(text, "@next", next);
  }
  wr::Assets::ClearCache();
  std::vector<std::string> errors;
  wr::World world;
  auto roots = wr::SceneLoader::BuildSceneText(R"({"objects": [{"prefab": "Chain/P0"}]})", "fuzz.json", errors);
  for (auto& r : roots) world.Adopt(r, 0);
  env.RunFrames(world, 1);
  wr::Assets::ClearCache();
  return 0;
}
