#include "platform/sdl/texture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/assets.h"
#include "platform/content_limits.h"
#include "platform/log.h"

namespace wr {

namespace {
constexpr float kHeadroom = 1.2f;          // raster size margin while a size animation runs
constexpr float kMaxDownscale = 1.25f;     // a raster serves drawings down to 1/1.25 of its width
constexpr uint64_t kRecentFrames = 10;     // "rasterised moments ago"
constexpr size_t kMaxRastersPerFile = 4;
// Whether the surface is a filled rectangle: every pixel fully covered but the outermost ring,
// which an edge at a fraction of a pixel leaves partly covered.
bool FullyOpaque(SDL_Surface* surface) {
  const SDL_PixelFormat* f = surface->format;
  if (f->Amask == 0) return true;
  if (f->BytesPerPixel != 4 || SDL_LockSurface(surface) != 0) return false;
  bool opaque = true;
  for (int y = 1; y + 1 < surface->h && opaque; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 1; x + 1 < surface->w; ++x) {
      if ((row[x] & f->Amask) != f->Amask) {
        opaque = false;
        break;
      }
    }
  }
  SDL_UnlockSurface(surface);
  return opaque;
}

size_t BytesOf(int w, int h) { return static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0)) * 4; }
}  // namespace

int SvgRasterWidth(float needWidth, bool rasterisedRecently, int maxWidth) {
  float w = std::max(needWidth, 1.0f);
  if (rasterisedRecently) w *= kHeadroom;
  int width = static_cast<int>(std::ceil(w - 0.01f));
  return std::clamp(width, 1, std::max(maxWidth, 1));
}

bool SvgRasterServes(int rasterWidth, float needWidth) {
  float need = std::max(needWidth, 1.0f);
  return static_cast<float>(rasterWidth) + 0.5f >= need && static_cast<float>(rasterWidth) <= need * kMaxDownscale + 0.5f;
}

TextureCache::TextureCache(SDL_Renderer* renderer) : m_Renderer(renderer) {
  SDL_RendererInfo info;
  if (renderer && SDL_GetRendererInfo(renderer, &info) == 0) {
    int maxSize = std::min(info.max_texture_width, info.max_texture_height);
    if (maxSize > 0) m_MaxTextureSize = maxSize;
  }
}

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear() {
  for (auto& [file, entry] : m_Entries) {
    for (Raster& r : entry.rasters) SDL_DestroyTexture(r.texture);
  }
  m_Entries.clear();
  m_Bytes = 0;
  m_RasterBytes = 0;
}

void TextureCache::DropRaster(Entry& entry, size_t index) {
  Raster& r = entry.rasters[index];
  size_t bytes = BytesOf(r.width, r.height);
  m_Bytes -= std::min(m_Bytes, bytes);
  m_RasterBytes -= std::min(m_RasterBytes, bytes);
  SDL_DestroyTexture(r.texture);
  entry.rasters.erase(entry.rasters.begin() + static_cast<std::ptrdiff_t>(index));
}

size_t TextureCache::TextureCount() const {
  size_t n = 0;
  for (const auto& [file, entry] : m_Entries) n += entry.rasters.size();
  return n;
}

SDL_Texture* TextureCache::LoadPng(const std::string& file, bool& opaque) {
  // A PNG may claim any size in its header: checked before anything is decoded.
  float width = 0, height = 0;
  std::string why;
  if (!ReadPictureSize(file, width, height)) {
    Log::Warning("SDL renderer: cannot read the picture '" + file + "': not a PNG");
    return nullptr;
  }
  if (!PictureSizeAllowed(width, height, &why)) {
    Log::Warning("SDL renderer: refused the picture '" + file + "': " + why);
    return nullptr;
  }
  SDL_Surface* surface = IMG_Load(file.c_str());
  if (!surface) {
    Log::Warning("SDL renderer: cannot read the picture '" + file + "': " + IMG_GetError());
    return nullptr;
  }
  opaque = FullyOpaque(surface);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(m_Renderer, surface);
  SDL_FreeSurface(surface);
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

SDL_Texture* TextureCache::RasteriseSvg(const Sprite& sprite, int width, int& outW, int& outH, bool& opaque) {
  const std::string& file = sprite.file;
  // Both sides are given, so the rasteriser's own reading of the file's size cannot make the
  // surface bigger than what was bounded here.
  int rasterW = 0, rasterH = 0;
  BoundedRasterSize(sprite.pixelWidth, sprite.pixelHeight, width, m_MaxTextureSize, rasterW, rasterH);
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) {
    Log::Warning("SDL renderer: cannot open the picture '" + file + "'");
    return nullptr;
  }
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, rasterW, rasterH);
  SDL_RWclose(rw);
  if (!surface) {
    Log::Warning("SDL renderer: cannot rasterise the picture '" + file + "': " + IMG_GetError());
    return nullptr;
  }
  ++m_Rasterisations;
  outW = surface->w;
  outH = surface->h;
  opaque = FullyOpaque(surface);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(m_Renderer, surface);
  SDL_FreeSurface(surface);
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

SDL_Texture* TextureCache::Get(const Sprite& sprite, float drawWidth, float drawHeight, bool* opaque) {
  Raster* raster = Find(sprite, drawWidth, drawHeight);
  if (opaque) *opaque = raster && raster->opaque;
  return raster ? raster->texture : nullptr;
}

TextureCache::Raster* TextureCache::Find(const Sprite& sprite, float drawWidth, float drawHeight) {
  Entry& entry = m_Entries[sprite.file];
  if (entry.failed) return nullptr;

  if (!sprite.isSvg) {
    if (entry.rasters.empty()) {
      Raster r;
      SDL_Texture* t = LoadPng(sprite.file, r.opaque);
      if (!t) {
        entry.failed = true;
        return nullptr;
      }
      r.texture = t;
      SDL_QueryTexture(t, nullptr, nullptr, &r.width, &r.height);
      m_Bytes += BytesOf(r.width, r.height);
      entry.rasters.push_back(r);
    }
    entry.rasters.front().lastUsed = m_Frame;
    return &entry.rasters.front();
  }

  // The width the drawing needs, from whichever side asks more of the picture.
  float baseW = sprite.pixelWidth > 0 ? sprite.pixelWidth : 1.0f;
  float baseH = sprite.pixelHeight > 0 ? sprite.pixelHeight : 1.0f;
  float scale = std::max(std::fabs(drawWidth) / baseW, std::fabs(drawHeight) / baseH);
  float need = std::min(std::max(baseW * scale, 1.0f), static_cast<float>(m_MaxTextureSize));
  // Past the raster limits the picture is drawn from the largest raster allowed (enlarged), not
  // rasterised anew each frame in search of a size it may not have.
  int capW = 0, capH = 0;
  BoundedRasterSize(baseW, baseH, static_cast<int>(std::ceil(need)), m_MaxTextureSize, capW, capH);
  need = std::min(need, static_cast<float>(capW));

  Raster* best = nullptr;
  for (Raster& r : entry.rasters) {
    if (SvgRasterServes(r.width, need) && (!best || r.width < best->width)) best = &r;
  }
  bool recently = entry.lastRasterised != 0 && m_Frame - entry.lastRasterised < kRecentFrames;
  if (best) {
    best->lastUsed = m_Frame;
    return best;
  }

  int w = 0, h = 0;
  bool opaque = false;
  SDL_Texture* t = RasteriseSvg(sprite, SvgRasterWidth(need, recently, m_MaxTextureSize), w, h, opaque);
  if (!t) {
    if (entry.rasters.empty()) entry.failed = true;
    return nullptr;
  }
  entry.lastRasterised = m_Frame;
  if (entry.rasters.size() >= kMaxRastersPerFile) {
    auto oldest = std::min_element(entry.rasters.begin(), entry.rasters.end(),
                                   [](const Raster& a, const Raster& b) { return a.lastUsed < b.lastUsed; });
    // The raster in use this frame may still be queued for drawing; never drop it mid-frame.
    if (oldest->lastUsed < m_Frame) DropRaster(entry, static_cast<size_t>(oldest - entry.rasters.begin()));
  }
  entry.rasters.push_back({t, w, h, m_Frame, opaque});
  m_Bytes += BytesOf(w, h);
  m_RasterBytes += BytesOf(w, h);
  return &entry.rasters.back();
}

void TextureCache::EndFrame() {
  // Over the budget, the rasters used longest ago go first; what this frame drew stays.
  while (m_RasterBytes > m_RasterBudget) {
    Entry* victimEntry = nullptr;
    size_t victim = 0;
    uint64_t oldest = m_Frame;
    for (auto& [file, entry] : m_Entries) {
      if (entry.lastRasterised == 0) continue;  // a PNG stays
      for (size_t i = 0; i < entry.rasters.size(); ++i) {
        if (entry.rasters[i].lastUsed < oldest) {
          oldest = entry.rasters[i].lastUsed;
          victimEntry = &entry;
          victim = i;
        }
      }
    }
    if (!victimEntry) break;
    DropRaster(*victimEntry, victim);
  }
  ++m_Frame;
}

}  // namespace wr
