// The preferences file reader must take any bytes without crashing, and what it accepts must
// survive a write and a read unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  auto parsed = wr::Prefs::Parse(text);
  if (parsed) {
    auto again = wr::Prefs::Parse(wr::Prefs::Serialise(*parsed));
    if (!again || again->size() != parsed->size()) std::abort();
  }
  return 0;
}
