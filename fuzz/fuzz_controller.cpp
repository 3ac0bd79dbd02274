// Animation controllers: parse any text, and drive a parsed one through an animator for a few
// frames at any speed.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/animator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wr::fuzz::Environment& env = wr::fuzz::Environment::Get();
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> errors;
  auto controller = wr::AnimatorControllers::Parse(text, "fuzz.json", errors);
  if (!controller) return 0;
  wr::World world;
  wr::AnimatorControllers::Put("anim/fuzz", controller);
  auto obj = world.CreateObject("Animated");
  obj->SetActive(false);
  auto animator = obj->AddComponent<wr::Animator>();
  animator->controller = "anim/fuzz";
  // The animator's own speed, from the input's last bytes: any float, infinities and NaN included.
  if (size >= 4) std::memcpy(&animator->speed, data + size - 4, 4);
  obj->SetActive(true);
  animator->SetTrigger("Play");
  animator->SetBool("Open", true);
  animator->SetInteger("No", 2);
  env.RunFrames(world, 3);
  wr::AnimatorControllers::ClearCache();
  return 0;
}
