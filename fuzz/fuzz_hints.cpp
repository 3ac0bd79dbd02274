// Hint files: any bytes are either read (records in document order) or refused with a reason.
#include <cstdint>
#include <string>
#include <vector>

#include "content/hint_data.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wr::fuzz::Environment::Get();
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<wr::HintData> records;
  std::string fault;
  wr::ParseHintData(text, records, &fault);
  return 0;
}
