// The quick JSON reader against the full parser: whatever text the quick one takes, the full one
// takes too and builds the same document, value types and all.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/content_limits.h"
#include "platform/json_reader.h"

namespace {
struct TooDeep {};

bool SameDocument(const nlohmann::json& a, const nlohmann::json& b) {
  if (a.type() != b.type()) return false;
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
      if (i.key() != j.key() || !SameDocument(*i, *j)) return false;
    }
    return true;
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k) {
      if (!SameDocument(a[k], b[k])) return false;
    }
    return true;
  }
  if (a.is_number_float()) {
    const double x = a.get<double>(), y = b.get<double>();
    return std::memcmp(&x, &y, sizeof x) == 0;
  }
  return a == b;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  nlohmann::json quick;
  if (!wr::ReadPlainJson(text, quick, wr::kMaxJsonDepth)) return 0;
  auto watch = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
    if (depth > wr::kMaxJsonDepth) throw TooDeep{};
    return true;
  };
  nlohmann::json full;
  try {
    full = nlohmann::json::parse(text, watch, true);
  } catch (...) {
    std::abort();  // the quick reader took what the full parser refuses
  }
  if (!SameDocument(quick, full)) std::abort();
  return 0;
}
