#pragma once
// Textures of sprites for the SDL renderer. PNG files are decoded once; SVG files are rasterised
// at the size they are drawn at, so a picture stays sharp on any screen. A raster is made once and
// kept: a view left and entered again, or a size that settles after an animation within a fifth of
// an existing raster, draws from what is there. While something grows, rasters get headroom so an
// animation costs a few rasterisations, not one a frame. Rasters beyond a memory budget are
// dropped least recently used first.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace wr {

struct Sprite;

// The raster width to make for an SVG that is drawn needWidth px wide: exact for a still picture,
// with headroom when the file was rasterised moments ago (a size animation), never above maxWidth.
int SvgRasterWidth(float needWidth, bool rasterisedRecently, int maxWidth);
// Whether a raster of rasterWidth px serves a drawing of needWidth px: never upscaled (blur), and
// downscaled by at most a fifth.
bool SvgRasterServes(int rasterWidth, float needWidth);

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture to draw the sprite drawWidth x drawHeight screen px with; null when the file
  // cannot be read (reported once per file).
  SDL_Texture* Get(const Sprite& sprite, float drawWidth, float drawHeight, bool* opaque = nullptr);

  // Ends a frame: past the memory budget, drops the rasters used longest ago.
  void EndFrame();
  void Clear();
  size_t TextureCount() const;
  // How many times SVG files were rasterised so far (tests, diagnostics, benchmarks).
  long RasterCount() const { return m_Rasterisations; }
  // Bytes of pixels held by the textures (4 a pixel).
  size_t TextureBytes() const { return m_Bytes; }
  // The most bytes of SVG rasters kept between frames (PNG pictures are never dropped).
  void SetRasterBudget(size_t bytes) { m_RasterBudget = bytes; }

 private:
  struct Raster {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    uint64_t lastUsed = 0;
    bool opaque = false;  // a filled rectangle (a mask of it clips like its box)
  };
  struct Entry {
    std::vector<Raster> rasters;
    uint64_t lastRasterised = 0;
    bool failed = false;
  };
  void DropRaster(Entry& entry, size_t index);
  Raster* Find(const Sprite& sprite, float drawWidth, float drawHeight);
  SDL_Texture* LoadPng(const std::string& file, bool& opaque);
  SDL_Texture* RasteriseSvg(const Sprite& sprite, int width, int& outW, int& outH, bool& opaque);

  SDL_Renderer* m_Renderer;
  std::unordered_map<std::string, Entry> m_Entries;
  uint64_t m_Frame = 1;
  long m_Rasterisations = 0;
  int m_MaxTextureSize = 4096;
  size_t m_Bytes = 0;
  size_t m_RasterBytes = 0;
  size_t m_RasterBudget = 48u << 20;
};

}  // namespace wr
