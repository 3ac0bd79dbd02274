// The preferences file reader must take any bytes without crashing, and what it keeps must
// survive a write and a read unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  bool damaged = false;
  auto parsed = wr::Prefs::Parse(text, &damaged);
  if (parsed) {
    // What was kept (all of a good file, the good part of a damaged one) is written back whole.
    bool again_damaged = true;
    auto again = wr::Prefs::Parse(wr::Prefs::Serialise(*parsed), &again_damaged);
    if (!again || again_damaged || *again != *parsed) std::abort();
  }
  return 0;
}
