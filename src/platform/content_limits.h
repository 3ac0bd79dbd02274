#pragma once
// Bounds on what one content file may ask of the game, and the readers that enforce them. Each
// limit is checked before the work it bounds (a parse, a clone, a decode), so a broken or hostile
// file is refused with one clear message instead of exhausting the stack or the memory.

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace wr {

// Object trees: levels below a root (prefab contents included) and objects made by one load.
// The deepest shipped scene is 5 levels and the largest about 140 objects.
constexpr int kMaxObjectDepth = 64;
constexpr size_t kMaxObjectsPerLoad = 20000;
// Nesting of JSON values (shipped files reach 14) and of XML elements (hint files reach 3).
constexpr int kMaxJsonDepth = 256;
constexpr int kMaxXmlDepth = 64;
// Decoded pictures: each side, and the pixels of one raster (4 bytes each: 64 MB). The largest
// shipped picture is a full 1080 x 1920 background.
constexpr int kMaxPictureSide = 8192;
constexpr double kMaxPicturePixels = 4096.0 * 4096.0;

// Parses JSON, throwing nothing; false with a reason ("not valid JSON: ..." for a syntax fault or
// a number out of range, or values nested deeper than kMaxJsonDepth).
bool ParseJsonWithinLimits(const std::string& text, nlohmann::json& doc, std::string& error);

// Whether a picture of that size may be decoded; false with the reason.
bool PictureSizeAllowed(double width, double height, std::string* why = nullptr);

// The raster of a picture of pictureWidth x pictureHeight made `width` px wide: the height from
// the picture's shape, both sides within maxSide (and kMaxPictureSide), the pixels within
// kMaxPicturePixels, the shape kept.
void BoundedRasterSize(float pictureWidth, float pictureHeight, int width, int maxSide, int& outWidth, int& outHeight);

}  // namespace wr
