// Play scripts: any text parses or is refused with its line.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/play_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wr::fuzz::Environment::Get();
  std::string text(reinterpret_cast<const char*>(data), size);
  wr::PlayScript script;
  std::string error;
  script.Parse(text, "fuzz.play", error);
  return 0;
}
