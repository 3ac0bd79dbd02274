#include "platform/sdl/draw_list_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/sdl/axis_aligned_pixels.h"
#include "platform/sdl/text_renderer.h"
#include "platform/sdl/texture_cache.h"

namespace wr {

namespace {
Uint8 To8(float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

Color Tinted(Color picture, Color tint) {
  return Color(picture.r * tint.r, picture.g * tint.g, picture.b * tint.b, picture.a * tint.a);
}

// The pixels a quad covers inside a box: its area, scaled by how much of its bounding box is inside.
double QuadPixels(const Vector2 c[4], const float box4[4]) {
  double area = std::fabs((c[1].x - c[0].x) * (c[3].y - c[0].y) - (c[1].y - c[0].y) * (c[3].x - c[0].x));
  float minX = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), maxX = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
  float minY = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), maxY = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
  double box = static_cast<double>(maxX - minX) * (maxY - minY);
  if (box <= 0) return 0;
  double onX = std::max(0.0f, std::min(maxX, box4[2]) - std::max(minX, box4[0]));
  double onY = std::max(0.0f, std::min(maxY, box4[3]) - std::max(minY, box4[1]));
  return area * (onX * onY / box);
}
}  // namespace

bool SamplesTexelPerPixel(const Vector2 c[4], int textureW, int textureH) {
  constexpr float kTolerance = 0.01f;
  bool upright = std::fabs(c[0].y - c[1].y) < kTolerance && std::fabs(c[0].x - c[3].x) < kTolerance &&
                 std::fabs(c[1].x - c[2].x) < kTolerance && std::fabs(c[2].y - c[3].y) < kTolerance;
  return upright && std::fabs(std::fabs(c[1].x - c[0].x) - static_cast<float>(textureW)) < kTolerance &&
         std::fabs(std::fabs(c[3].y - c[0].y) - static_cast<float>(textureH)) < kTolerance;
}

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, TextureCache& textures, TextRenderer& text)
    : m_Renderer(renderer), m_Textures(textures), m_Text(text) {
  SDL_RendererInfo info;
  m_Software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // dst *= coverage, dst *= 1 - coverage (colour and alpha alike: the run is premultiplied).
  m_MultiplyAlpha = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                               SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  m_MultiplyInverseAlpha =
      SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                 SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  m_PremultipliedOver =
      SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                 SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

DrawListRenderer::~DrawListRenderer() {
  if (m_Group) SDL_DestroyTexture(m_Group);
  if (m_Mask) SDL_DestroyTexture(m_Mask);
  if (m_Composite) SDL_DestroyTexture(m_Composite);
}

// The scratch textures only grow, in steps; a run uses their top-left width x height px.
bool DrawListRenderer::EnsureScratch(int width, int height) {
  if (m_Group && m_ScratchW >= width && m_ScratchH >= height) return true;
  if (m_Group) SDL_DestroyTexture(m_Group);
  if (m_Mask) SDL_DestroyTexture(m_Mask);
  if (m_Composite) SDL_DestroyTexture(m_Composite);
  m_ScratchW = std::max(m_ScratchW, RenderTargetSide(width));
  m_ScratchH = std::max(m_ScratchH, RenderTargetSide(height));
  m_Group = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, m_ScratchW, m_ScratchH);
  m_Mask = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, m_ScratchW, m_ScratchH);
  m_Composite =
      SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, m_ScratchW, m_ScratchH);
  if (!m_Group || !m_Mask || !m_Composite) {
    if (!m_ReportedScratch) Log::Warning(std::string("SDL renderer: no scratch targets for sprite masks: ") + SDL_GetError());
    m_ReportedScratch = true;
    return false;
  }
  for (SDL_Texture* t : {m_Group, m_Mask}) SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  SDL_SetTextureScaleMode(m_Composite, SDL_ScaleModeNearest);
  if (m_GpuMasks && (SDL_SetTextureBlendMode(m_Mask, m_MultiplyAlpha) != 0 ||
                     SDL_SetTextureBlendMode(m_Group, m_PremultipliedOver) != 0)) {
    m_GpuMasks = false;
  }
  return true;
}

// A raster made for the size it is drawn at is mostly drawn upright at that size. Sampling it
// nearest shows the same texels (the picture snapped to whole pixels) and costs a software GL
// (llvmpipe) about a quarter less of the frame than bilinear filtering; anything scaled or
// turned keeps the smooth filter.
void DrawListRenderer::ChooseSampling(SDL_Texture* texture, const Vector2 corners[4]) {
  int w = 0, h = 0;
  SDL_ScaleMode current = SDL_ScaleModeLinear;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0 || SDL_GetTextureScaleMode(texture, &current) != 0) {
    return;
  }
  SDL_ScaleMode wanted = SamplesTexelPerPixel(corners, w, h) ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
  if (wanted != current) SDL_SetTextureScaleMode(texture, wanted);
}

void DrawListRenderer::DrawQuad(SDL_Texture* texture, const Vector2 corners[4], Color color, bool flipX, bool flipY,
                                float height) {
  static const float kU[4] = {0, 1, 1, 0};
  static const float kV[4] = {1, 1, 0, 0};
  SDL_Color c{To8(color.r), To8(color.g), To8(color.b), To8(color.a)};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    v[i].position = ToSdlPoint(corners[i], height);
    v[i].color = c;
    float u = flipX ? 1 - kU[i] : kU[i];
    float w = flipY ? 1 - kV[i] : kV[i];
    v[i].tex_coord = SDL_FPoint{u, w};
  }
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  double pixels = QuadPixels(corners, m_CountBox);
  m_Touched += pixels;
  m_Content += pixels;
  if (!texture) {
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
    // A plain rectangle is filled as one: SDL's software renderer blends a translucent triangle
    // through a scratch surface the size of its box, made and freed each time (two of 2 MiB a
    // frame for a dimmed room), where a rectangle is blended in place.
    if (SDL_Rect pixels; AxisAlignedPixels(v, pixels)) {
      if (pixels.w > 0 && pixels.h > 0) {
        SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(m_Renderer, &pixels);
      }
      return;
    }
  } else {
    ChooseSampling(texture, corners);
  }
  // SDL's software renderer turns two triangles that form an upright rectangle into a plain copy
  // with flips, which loses a quarter turn of the picture; one triangle at a time keeps it.
  bool quarterTurn = std::fabs(v[0].position.x - v[1].position.x) < 0.01f;
  if (m_Software && quarterTurn) {
    SDL_RenderGeometry(m_Renderer, texture, v, 4, kIndices, 3);
    SDL_RenderGeometry(m_Renderer, texture, v, 4, kIndices + 3, 3);
    return;
  }
  SDL_RenderGeometry(m_Renderer, texture, v, 4, kIndices, 6);
}

void DrawListRenderer::DrawItemNow(const DrawItem& item, float height) {
  if (item.color.a <= 0) return;
  const Vector2* c = item.corners;
  if (item.kind == DrawKind::Text) {
    float minX = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), maxX = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float minY = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), maxY = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    double pixels = static_cast<double>(maxX - minX) * (maxY - minY);
    m_Touched += pixels;
    m_Content += pixels;
    m_Text.Draw(item.text, item.font, item.fontSize, item.alignment, item.color,
                SDL_FRect{minX, height - maxY, maxX - minX, maxY - minY});
    return;
  }
  if (!item.sprite) {
    // An image without a picture fills its rectangle; a sprite renderer without one draws nothing.
    if (item.kind == DrawKind::Image) DrawQuad(nullptr, c, item.color, false, false, height);
    return;
  }
  float w = Vector2::Distance(c[0], c[1]), h = Vector2::Distance(c[0], c[3]);
  if (w < 0.01f || h < 0.01f) return;
  TextureCache::Picture picture = m_Textures.Look(*item.sprite, w, h);
  if (picture.plain) {
    DrawQuad(nullptr, c, Tinted(*picture.plain, item.color), false, false, height);
    return;
  }
  if (!picture.texture) return;
  DrawQuad(picture.texture, c, item.color, item.flipX, item.flipY, height);
}

void DrawListRenderer::DrawMaskedRun(const DrawList& list, size_t first, size_t last, SDL_Texture* target, int width,
                                     int height) {
  const DrawItem& head = list.items[first];
  float fh = static_cast<float>(height);
  if (ClipToRectangularMask(list, first, last, height)) return;
  if (!EnsureScratch(width, height)) {
    // Without scratch targets an inside-mask run stays hidden and an outside-mask run is drawn whole.
    if (head.maskInteraction == SpriteMaskInteraction::VisibleOutsideMask) {
      for (size_t i = first; i < last; ++i) DrawItemNow(list.items[i], fh);
    }
    return;
  }
  const SDL_Rect run{0, 0, width, height};  // the part of the scratch textures this run uses
  SDL_SetRenderTarget(m_Renderer, m_Group);
  SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 0);
  SDL_RenderClear(m_Renderer);
  // Two scratch clears, the mask copied onto the run and the run copied onto the frame.
  double whole = static_cast<double>(width) * height;
  m_Touched += 4 * whole;
  for (size_t i = first; i < last; ++i) DrawItemNow(list.items[i], fh);
  double contentBeforeMasks = m_Content;

  SDL_SetRenderTarget(m_Renderer, m_Mask);
  SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 0);
  SDL_RenderClear(m_Renderer);
  for (int index : head.masks) {
    if (index < 0 || static_cast<size_t>(index) >= list.masks.size()) continue;
    const DrawMask& mask = list.masks[static_cast<size_t>(index)];
    if (!mask.sprite) continue;
    float w = Vector2::Distance(mask.corners[0], mask.corners[1]), h = Vector2::Distance(mask.corners[0], mask.corners[3]);
    if (w < 0.01f || h < 0.01f) continue;
    TextureCache::Picture picture = m_Textures.Look(*mask.sprite, w, h);
    // A mask's coverage is its alpha: a plain mask covers evenly.
    if (picture.plain) DrawQuad(nullptr, mask.corners, Color(1, 1, 1, picture.plain->a), false, false, fh);
    if (picture.texture) DrawQuad(picture.texture, mask.corners, Color::White(), false, false, fh);
  }
  m_Content = contentBeforeMasks;  // a mask's coverage is not content
  bool inside = head.maskInteraction == SpriteMaskInteraction::VisibleInsideMask;

  if (m_GpuMasks) {
    SDL_SetRenderTarget(m_Renderer, m_Group);
    SDL_SetTextureBlendMode(m_Mask, inside ? m_MultiplyAlpha : m_MultiplyInverseAlpha);
    SDL_RenderCopy(m_Renderer, m_Mask, nullptr, nullptr);
    SDL_SetRenderTarget(m_Renderer, target);
    SDL_RenderSetViewport(m_Renderer, &m_Viewport);
    SDL_SetTextureBlendMode(m_Group, m_PremultipliedOver);
    SDL_RenderCopy(m_Renderer, m_Group, &run, nullptr);
    return;
  }

  // CPU composition: read both targets, multiply, and blend the result over the frame.
  size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  m_GroupPixels.resize(bytes);
  m_MaskPixels.resize(bytes);
  SDL_SetRenderTarget(m_Renderer, m_Group);
  bool ok = SDL_RenderReadPixels(m_Renderer, &run, SDL_PIXELFORMAT_RGBA32, m_GroupPixels.data(), width * 4) == 0;
  SDL_SetRenderTarget(m_Renderer, m_Mask);
  ok = ok && SDL_RenderReadPixels(m_Renderer, &run, SDL_PIXELFORMAT_RGBA32, m_MaskPixels.data(), width * 4) == 0;
  SDL_SetRenderTarget(m_Renderer, target);
  SDL_RenderSetViewport(m_Renderer, &m_Viewport);
  if (!ok) return;
  for (size_t p = 0; p < bytes; p += 4) {
    unsigned a = m_GroupPixels[p + 3];
    if (a == 0) continue;
    unsigned m = inside ? m_MaskPixels[p + 3] : 255u - m_MaskPixels[p + 3];
    // The run was blended onto transparent black, so its colour is premultiplied: undo that.
    for (int k = 0; k < 3; ++k) {
      m_GroupPixels[p + k] = static_cast<Uint8>(std::min(255u, (m_GroupPixels[p + k] * 255u + a / 2) / a));
    }
    m_GroupPixels[p + 3] = static_cast<Uint8>((a * m + 127u) / 255u);
  }
  SDL_UpdateTexture(m_Composite, &run, m_GroupPixels.data(), width * 4);
  SDL_SetTextureBlendMode(m_Composite, SDL_BLENDMODE_BLEND);
  SDL_RenderCopy(m_Renderer, m_Composite, &run, nullptr);
}

bool DrawListRenderer::CoversFrame(const DrawItem& item, int width, int height) {
  if (item.kind == DrawKind::Text || !item.sprite || item.color.a < 1 ||
      item.maskInteraction != SpriteMaskInteraction::None) {
    return false;
  }
  const Vector2* c = item.corners;
  float minX = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), maxX = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
  float minY = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), maxY = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
  bool upright = std::fabs(c[0].y - c[1].y) < 0.01f && std::fabs(c[0].x - c[3].x) < 0.01f;
  if (!upright || minX > 0.5f || minY > 0.5f || maxX < static_cast<float>(width) - 0.5f ||
      maxY < static_cast<float>(height) - 0.5f) {
    return false;
  }
  TextureCache::Picture picture = m_Textures.Look(*item.sprite, maxX - minX, maxY - minY);
  return (picture.texture || picture.plain) && picture.opaque;
}

std::optional<size_t> DrawListRenderer::TopCover(const DrawList& list, int width, int height) {
  // From the top down: what lies under the topmost cover is never seen, so it is not even rasterised.
  for (size_t i = list.items.size(); i-- > 0;) {
    if (CoversFrame(list.items[i], width, height)) return i;
  }
  return std::nullopt;
}

bool DrawListRenderer::TopItemCoversFrame(const DrawList& list, int width, int height) {
  return !list.items.empty() && CoversFrame(list.items.back(), width, height);
}

bool DrawListRenderer::ClipToRectangularMask(const DrawList& list, size_t first, size_t last, int height) {
  const DrawItem& head = list.items[first];
  if (head.maskInteraction != SpriteMaskInteraction::VisibleInsideMask || head.masks.size() != 1) return false;
  int index = head.masks.front();
  if (index < 0 || static_cast<size_t>(index) >= list.masks.size()) return false;
  const DrawMask& mask = list.masks[static_cast<size_t>(index)];
  if (!mask.sprite) return false;
  const Vector2* c = mask.corners;
  // Upright (not turned) and fully covering its box: clipping to the box shows the same pixels.
  bool upright = std::fabs(c[0].y - c[1].y) < 0.01f && std::fabs(c[0].x - c[3].x) < 0.01f;
  float w = Vector2::Distance(c[0], c[1]), h = Vector2::Distance(c[0], c[3]);
  if (!upright || w < 0.01f || h < 0.01f) return false;
  TextureCache::Picture picture = m_Textures.Look(*mask.sprite, w, h);
  if (!(picture.texture || picture.plain) || !picture.opaque) return false;
  float minX = std::min(c[0].x, c[1].x), maxX = std::max(c[0].x, c[1].x);
  float minY = std::min(c[0].y, c[3].y), maxY = std::max(c[0].y, c[3].y);
  SDL_Rect clip{static_cast<int>(std::lround(minX)), static_cast<int>(std::lround(static_cast<float>(height) - maxY)),
                static_cast<int>(std::lround(maxX - minX)), static_cast<int>(std::lround(maxY - minY))};
  if (clip.w <= 0 || clip.h <= 0) return true;  // nothing of the run shows
  SDL_RenderSetClipRect(m_Renderer, &clip);
  float whole[4] = {m_CountBox[0], m_CountBox[1], m_CountBox[2], m_CountBox[3]};
  m_CountBox[0] = std::max(minX, whole[0]);
  m_CountBox[1] = std::max(minY, whole[1]);
  m_CountBox[2] = std::min(maxX, whole[2]);
  m_CountBox[3] = std::min(maxY, whole[3]);
  for (size_t i = first; i < last; ++i) DrawItemNow(list.items[i], static_cast<float>(height));
  std::copy(whole, whole + 4, m_CountBox);
  SDL_RenderSetClipRect(m_Renderer, nullptr);
  return true;
}

void DrawListRenderer::FillFrame(Color colour, SDL_Texture* target) {
  SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(m_Renderer, To8(colour.r), To8(colour.g), To8(colour.b), 255);
  int targetW = 0, targetH = 0;
  if (target) {
    SDL_QueryTexture(target, nullptr, nullptr, &targetW, &targetH);
  } else {
    SDL_GetRendererOutputSize(m_Renderer, &targetW, &targetH);
  }
  // A clear is the cheapest fill, but it ignores the viewport: the frame may be a part of the
  // target (the window between its bars), and then just the viewport is filled.
  if (m_Viewport.x == 0 && m_Viewport.y == 0 && m_Viewport.w == targetW && m_Viewport.h == targetH) {
    SDL_RenderClear(m_Renderer);
  } else {
    SDL_RenderFillRect(m_Renderer, nullptr);
  }
}

DrawListRenderer::FrameStart DrawListRenderer::StartOfFrame(const DrawList& list, int width, int height) {
  FrameStart start;
  const std::optional<size_t> cover = TopCover(list, width, height);
  if (!cover) {
    start.fill = list.clearColor;
    return start;
  }
  start.firstShown = *cover;
  if (const DrawItem& top = list.items[*cover]; top.sprite) {
    // A plain colour over the whole frame is a clear of that colour.
    TextureCache::Picture picture = m_Textures.Look(*top.sprite, static_cast<float>(width), static_cast<float>(height));
    if (picture.plain) {
      start.fill = Tinted(*picture.plain, top.color);
      start.firstShown = *cover + 1;
    }
  }
  return start;
}

void DrawListRenderer::Render(const DrawList& list, SDL_Texture* target, int width, int height) {
  SDL_RenderGetViewport(m_Renderer, &m_Viewport);
  m_CountBox[0] = 0;
  m_CountBox[1] = 0;
  m_CountBox[2] = static_cast<float>(width);
  m_CountBox[3] = static_cast<float>(height);
  m_Touched = 0;
  m_Content = 0;
  const FrameStart start = StartOfFrame(list, width, height);
  if (start.fill) {
    m_Touched = static_cast<double>(width) * height;  // the clear
    if (start.firstShown > 0) m_Content = m_Touched;  // a plain cover is content
    FillFrame(*start.fill, target);
  }
  const size_t firstShown = start.firstShown;
  float fh = static_cast<float>(height);
  // The cover is never masked, so a masked run lies wholly under it or wholly above it.
  ForEachDrawRun(
      list,
      [&](const DrawItem& item) {
        if (static_cast<size_t>(&item - list.items.data()) >= firstShown) DrawItemNow(item, fh);
      },
      [&](size_t first, size_t last) {
        if (first >= firstShown) DrawMaskedRun(list, first, last, target, width, height);
      });
}

std::string DrawListRenderer::DescribeFrame(const DrawList& list, int width, int height) {
  std::string out;
  const FrameStart start = StartOfFrame(list, width, height);
  char buf[96];
  if (start.fill) {
    std::snprintf(buf, sizeof buf, "{\"clear\":[%d,%d,%d]}\n", To8(start.fill->r), To8(start.fill->g), To8(start.fill->b));
    out += buf;
  }
  for (size_t i = start.firstShown; i < list.items.size(); ++i) {
    out += DescribeItem(list, list.items[i]);
  }
  return out;
}

std::string DrawListRenderer::DescribeItem(const DrawList& list, const DrawItem& item) {
  if (item.kind == DrawKind::Text || item.color.a <= 0) return {};
  if (!item.sprite && item.kind != DrawKind::Image) return {};
  if (item.maskInteraction == SpriteMaskInteraction::VisibleInsideMask && item.masks.empty()) return {};
  const Vector2* c = item.corners;
  Color colour = item.color;
  int textureW = 0, textureH = 0;
  bool linear = false;
  if (item.sprite) {
    float w = Vector2::Distance(c[0], c[1]), h = Vector2::Distance(c[0], c[3]);
    if (w < 0.01f || h < 0.01f) return {};
    TextureCache::Picture picture = m_Textures.Look(*item.sprite, w, h);
    if (picture.plain) {
      colour = Tinted(*picture.plain, item.color);
    } else if (!picture.texture || SDL_QueryTexture(picture.texture, nullptr, nullptr, &textureW, &textureH) != 0) {
      return {};
    } else {
      linear = !SamplesTexelPerPixel(c, textureW, textureH);
    }
  }
  // The one upright mask of a run shown inside it, as a clip box (a shaped mask is left out).
  float mx0 = 0, my0 = 0, mx1 = 0, my1 = 0;
  if (item.maskInteraction == SpriteMaskInteraction::VisibleInsideMask && item.masks.size() == 1 &&
      item.masks.front() >= 0 && static_cast<size_t>(item.masks.front()) < list.masks.size()) {
    const Vector2* m = list.masks[static_cast<size_t>(item.masks.front())].corners;
    mx0 = std::min({m[0].x, m[1].x, m[2].x, m[3].x});
    mx1 = std::max({m[0].x, m[1].x, m[2].x, m[3].x});
    my0 = std::min({m[0].y, m[1].y, m[2].y, m[3].y});
    my1 = std::max({m[0].y, m[1].y, m[2].y, m[3].y});
  }
  nlohmann::json line{{"c", {c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y, c[3].x, c[3].y}},
                      {"rgba", {colour.r, colour.g, colour.b, colour.a}},
                      {"clip", {mx0, my0, mx1, my1}}};
  if (textureW > 0) {
    line["file"] = item.sprite->file;
    line["svg"] = item.sprite->isSvg ? 1 : 0;
    line["tw"] = textureW;
    line["th"] = textureH;
    line["linear"] = linear ? 1 : 0;
    if (item.flipX || item.flipY) line["flip"] = {item.flipX ? 1 : 0, item.flipY ? 1 : 0};
  }
  return line.dump() + "\n";
}

}  // namespace wr
