#include "platform/content_limits.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace wr {

namespace {
struct TooDeep {};
}  // namespace

bool ParseJsonWithinLimits(const std::string& text, nlohmann::json& doc, std::string& error) {
  // The depth is watched while parsing, so a deep file is given up at the limit rather than
  // built whole first.
  auto watch = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
    if (depth > kMaxJsonDepth) throw TooDeep{};
    return true;
  };
  try {
    doc = nlohmann::json::parse(text, watch, true);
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
