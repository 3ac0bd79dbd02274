#include "platform/sdl/texture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/assets.h"
#include "platform/log.h"

namespace wr {

namespace {
constexpr float kHeadroom = 1.2f;          // raster size margin while a size animation runs
constexpr float kMaxDownscale = 1.25f;     // a raster serves drawings down to 1/1.25 of its width
constexpr uint64_t kRecentFrames = 10;     // "rasterised moments ago"
constexpr int kSettleFrames = 30;          // inexact frames before an exact raster is made
constexpr uint64_t kUnusedFrames = 180;    // rasters unused this long are dropped
constexpr size_t kMaxRastersPerFile = 4;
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
}

size_t TextureCache::TextureCount() const {
  size_t n = 0;
  for (const auto& [file, entry] : m_Entries) n += entry.rasters.size();
  return n;
}

SDL_Texture* TextureCache::LoadPng(const std::string& file) {
  SDL_Surface* surface = IMG_Load(file.c_str());
  if (!surface) {
    Log::Warning("SDL renderer: cannot read the picture '" + file + "': " + IMG_GetError());
    return nullptr;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(m_Renderer, surface);
  SDL_FreeSurface(surface);
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

SDL_Texture* TextureCache::RasteriseSvg(const std::string& file, int width, int& outW, int& outH) {
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) {
    Log::Warning("SDL renderer: cannot open the picture '" + file + "'");
    return nullptr;
  }
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, 0);
  SDL_RWclose(rw);
  if (!surface) {
    Log::Warning("SDL renderer: cannot rasterise the picture '" + file + "': " + IMG_GetError());
    return nullptr;
  }
  ++m_Rasterisations;
  outW = surface->w;
  outH = surface->h;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(m_Renderer, surface);
  SDL_FreeSurface(surface);
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

SDL_Texture* TextureCache::Get(const Sprite& sprite, float drawWidth, float drawHeight) {
  Entry& entry = m_Entries[sprite.file];
  if (entry.failed) return nullptr;

  if (!sprite.isSvg) {
    if (entry.rasters.empty()) {
      SDL_Texture* t = LoadPng(sprite.file);
      if (!t) {
        entry.failed = true;
        return nullptr;
      }
      Raster r;
      r.texture = t;
      SDL_QueryTexture(t, nullptr, nullptr, &r.width, &r.height);
      entry.rasters.push_back(r);
    }
    entry.rasters.front().lastUsed = m_Frame;
    return entry.rasters.front().texture;
  }

  // The width the drawing needs, from whichever side asks more of the picture.
  float baseW = sprite.pixelWidth > 0 ? sprite.pixelWidth : 1.0f;
  float baseH = sprite.pixelHeight > 0 ? sprite.pixelHeight : 1.0f;
  float scale = std::max(std::fabs(drawWidth) / baseW, std::fabs(drawHeight) / baseH);
  float need = std::min(std::max(baseW * scale, 1.0f), static_cast<float>(m_MaxTextureSize));

  Raster* best = nullptr;
  for (Raster& r : entry.rasters) {
    if (SvgRasterServes(r.width, need) && (!best || r.width < best->width)) best = &r;
  }
  bool recently = entry.lastRasterised != 0 && m_Frame - entry.lastRasterised < kRecentFrames;
  if (best) {
    bool exact = std::fabs(static_cast<float>(best->width) - need) < 1.0f;
    if (exact) {
      entry.inexactFrames = 0;
    } else {
      entry.inexactFrames = entry.lastInexactFrame + 1 == m_Frame ? entry.inexactFrames + 1 : 1;
      entry.lastInexactFrame = m_Frame;
    }
    // A drawing that has kept one size for a while gets its exact raster.
    if (exact || entry.inexactFrames < kSettleFrames || recently) {
      best->lastUsed = m_Frame;
      return best->texture;
    }
    recently = false;
    entry.inexactFrames = 0;
  }

  int w = 0, h = 0;
  SDL_Texture* t = RasteriseSvg(sprite.file, SvgRasterWidth(need, recently, m_MaxTextureSize), w, h);
  if (!t) {
    if (entry.rasters.empty()) entry.failed = true;
    return best ? best->texture : nullptr;
  }
  entry.lastRasterised = m_Frame;
  if (entry.rasters.size() >= kMaxRastersPerFile) {
    auto oldest = std::min_element(entry.rasters.begin(), entry.rasters.end(),
                                   [](const Raster& a, const Raster& b) { return a.lastUsed < b.lastUsed; });
    // The raster in use this frame may still be queued for drawing; never drop it mid-frame.
    if (oldest->lastUsed < m_Frame) {
      SDL_DestroyTexture(oldest->texture);
      entry.rasters.erase(oldest);
    }
  }
  entry.rasters.push_back({t, w, h, m_Frame});
  return t;
}

void TextureCache::EndFrame() {
  for (auto& [file, entry] : m_Entries) {
    if (entry.lastRasterised == 0) continue;  // a PNG stays
    auto& rasters = entry.rasters;
    std::erase_if(rasters, [this](const Raster& r) {
      if (r.lastUsed + kUnusedFrames >= m_Frame) return false;
      SDL_DestroyTexture(r.texture);
      return true;
    });
  }
  ++m_Frame;
}

}  // namespace wr
