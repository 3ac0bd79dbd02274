// Prefab files: load into the asset space, then instantiate the template twice.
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
  wr::Ref<wr::GameObject> prefab = wr::SceneLoader::LoadPrefabText(text, "fuzz.json", errors);
  if (prefab) {
    wr::Instantiate(prefab);
    wr::Instantiate(prefab);
  }
  env.RunFrames(world, 2);
  return 0;
}
