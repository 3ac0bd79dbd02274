// Pictures: any bytes as an SVG or a PNG file either give a size or are refused; a size that is
// allowed, drawn at any width, never asks for a raster past the limits.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "fuzz_support.h"
#include "platform/assets.h"
#include "platform/content_limits.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wr::fuzz::Environment::Get();
  if (size < 5) return 0;
  // First byte: the kind; next four: the width the picture is drawn at.
  bool svg = data[0] & 1;
  int32_t drawWidth = 0;
  std::memcpy(&drawWidth, data + 1, 4);
  static const std::string base = "/tmp/wr-fuzz-picture-" + std::to_string(::getpid());
  std::string file = base + (svg ? ".svg" : ".png");
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data + 5),
                                                                 static_cast<std::streamsize>(size - 5));
  float width = 0, height = 0;
  if (!wr::ReadPictureSize(file, width, height) || !wr::PictureSizeAllowed(width, height)) return 0;
  int rasterW = 0, rasterH = 0;
  wr::BoundedRasterSize(width, height, drawWidth, 16384, rasterW, rasterH);
  if (rasterW < 1 || rasterH < 1 || rasterW > wr::kMaxPictureSide || rasterH > wr::kMaxPictureSide ||
      static_cast<double>(rasterW) * rasterH > wr::kMaxPicturePixels) {
    std::abort();
  }
  return 0;
}
