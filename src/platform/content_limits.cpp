#include "platform/content_limits.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/json_reader.h"

namespace wr {

namespace {
struct TooDeep {};

using Json = nlohmann::json;
using DomBuilder = nlohmann::detail::json_sax_dom_parser<Json>;

// The plain document builder, watching the depth as it goes: a deep file is given up at the limit
// rather than built whole first. A value, a key or a container opening inside more than
// kMaxJsonDepth containers is too deep. (The parser's per-event callback did the same at about
// a third more cost per file.)
class DepthWatchingBuilder : public DomBuilder {
 public:
  using DomBuilder::DomBuilder;
  bool null() { return Watch() && DomBuilder::null(); }
  bool boolean(bool v) { return Watch() && DomBuilder::boolean(v); }
  bool number_integer(Json::number_integer_t v) { return Watch() && DomBuilder::number_integer(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return Watch() && DomBuilder::number_unsigned(v); }
  bool number_float(Json::number_float_t v, const Json::string_t& s) { return Watch() && DomBuilder::number_float(v, s); }
  bool string(Json::string_t& v) { return Watch() && DomBuilder::string(v); }
  bool binary(Json::binary_t& v) { return Watch() && DomBuilder::binary(v); }
  bool key(Json::string_t& v) { return Watch() && DomBuilder::key(v); }
  bool start_object(std::size_t n) { return Watch() && Enter() && DomBuilder::start_object(n); }
  bool start_array(std::size_t n) { return Watch() && Enter() && DomBuilder::start_array(n); }
  bool end_object() { --m_Depth; return DomBuilder::end_object(); }
  bool end_array() { --m_Depth; return DomBuilder::end_array(); }

 private:
  bool Watch() const {
    if (m_Depth > kMaxJsonDepth) throw TooDeep{};
    return true;
  }
  bool Enter() {
    ++m_Depth;
    return true;
  }
  int m_Depth = 0;  // containers open around the next event
};
}  // namespace

bool ParseJsonWithinLimits(const std::string& text, nlohmann::json& doc, std::string& error) {
  if (ReadPlainJson(text, doc, kMaxJsonDepth)) return true;
  try {
    doc = nullptr;
    DepthWatchingBuilder builder(doc, true);
    nlohmann::json::sax_parse(text, &builder);
    return true;
  } catch (const TooDeep&) {
    error = "values nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
  } catch (const nlohmann::json::exception& e) {
    // Syntax faults and numbers out of range both land here.
    error = std::string("not valid JSON: ") + e.what();
  }
  doc = nullptr;
  return false;
}

bool PictureSizeAllowed(double width, double height, std::string* why) {
  bool ok = std::isfinite(width) && std::isfinite(height) && width <= kMaxPictureSide && height <= kMaxPictureSide &&
            width * height <= kMaxPicturePixels;
  if (!ok && why) {
    auto shown = [](double v) { return std::to_string(static_cast<long long>(std::fmax(std::fmin(v, 1e15), 0.0))); };
    *why = "its size " + shown(width) + " x " + shown(height) + " px is past the limit of " +
           std::to_string(kMaxPictureSide) + " px a side and " +
           std::to_string(static_cast<long long>(kMaxPicturePixels)) + " px in all";
  }
  return ok;
}

void BoundedRasterSize(float pictureWidth, float pictureHeight, int width, int maxSide, int& outWidth, int& outHeight) {
  double aspect = pictureWidth > 0 && pictureHeight > 0 ? static_cast<double>(pictureHeight) / pictureWidth : 1.0;
  double w = std::max(width, 1);
  double h = w * aspect;
  int side = std::min(maxSide, kMaxPictureSide);
  double scale = std::min({1.0, side / w, side / h});
  if (w * h * scale * scale > kMaxPicturePixels) scale = std::sqrt(kMaxPicturePixels / (w * h));
  // The height follows the final width, rounded up, so the width decides the rasteriser's scale.
  auto heightFor = [&](int pixelsWide) { return std::clamp(static_cast<int>(std::ceil(pixelsWide * aspect - 1e-6)), 1, side); };
  outWidth = std::clamp(static_cast<int>(std::floor(w * scale + 1e-6)), 1, side);
  outHeight = heightFor(outWidth);
  while (outWidth > 1 && static_cast<double>(outWidth) * outHeight > kMaxPicturePixels) outHeight = heightFor(--outWidth);
}

}  // namespace wr
