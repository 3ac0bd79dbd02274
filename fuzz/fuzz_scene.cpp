// Scene files: any text either loads or is reported; never a crash, a hang or a leak.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/scene_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wr::fuzz::Environment& env = wr::fuzz::Environment::Get();
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> errors;
  wr::World world;
  auto roots = wr::SceneLoader::BuildSceneText(text, "fuzz.json", errors);
  for (auto& root : roots) world.Adopt(root, 0);
  env.RunFrames(world, 2);
  return 0;
}
