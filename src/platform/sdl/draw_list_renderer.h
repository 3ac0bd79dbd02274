#pragma once
// Draws the engine's DrawList with an SDL_Renderer: sprites as textured quads (position, rotation,
// scale, flips, colour and alpha), filled and pictured UI images, text, and sprite masks. A run
// inside one upright rectangular mask is drawn through a clip rectangle; other masked runs are
// drawn into a scratch target whose alpha is then multiplied by the masks' coverage (inside) or
// its complement (outside): on the GPU with custom blend modes, or on the CPU where the renderer
// has none (the software renderer). The frame is drawn into the target's current viewport.

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/render_model.h"

namespace wr {

class TextureCache;
class TextRenderer;

// Screen px (origin bottom-left) to SDL target px (origin top-left).
inline SDL_FPoint ToSdlPoint(Vector2 p, float targetHeight) { return SDL_FPoint{p.x, targetHeight - p.y}; }

// The side of a render target that holds `need` px: rounded up to a step, so a window resized
// over and over reuses a few targets instead of making one per size (some GL drivers keep every
// size's framebuffer, and with it the texture it held, until the renderer goes).
constexpr int kRenderTargetStep = 256;
inline int RenderTargetSide(int need) { return (std::max(need, 1) + kRenderTargetStep - 1) / kRenderTargetStep * kRenderTargetStep; }

// Whether a texture of textureW x textureH px drawn on these corners (screen px) maps one texel to
// one pixel: upright (flips allowed) and at the texture's own size.
bool SamplesTexelPerPixel(const Vector2 corners[4], int textureW, int textureH);

class DrawListRenderer {
 public:
  DrawListRenderer(SDL_Renderer* renderer, TextureCache& textures, TextRenderer& text);
  ~DrawListRenderer();
  DrawListRenderer(const DrawListRenderer&) = delete;
  DrawListRenderer& operator=(const DrawListRenderer&) = delete;

  // Clears the current render target with the list's clear colour and draws every item.
  // target: the texture being drawn into (null for the window), width x height px.
  void Render(const DrawList& list, SDL_Texture* target, int width, int height);

  // Pixels written by the last Render (clears, scratch copies and every quad) and the pixels of
  // what it drew (the quads' own areas on the target).
  double PixelsTouched() const { return m_Touched; }
  double ContentPixels() const { return m_Content; }

  // The frame as Render draws the list, one JSON object a line: the clear (when there is one),
  // then each quad with the texture size it samples and whether it filters (or its colour, for a
  // quad without a picture) and its clip rectangle. What a plain program needs to draw the same
  // frame the same way (bench/bare_sdl). Text is left out. Call after Render, in the same frame.
  std::string DescribeFrame(const DrawList& list, int width, int height);
  // Whether the list's last item covers the whole frame opaquely (a fade at full strength): the
  // frame shows none of the rest.
  bool TopItemCoversFrame(const DrawList& list, int width, int height);

  // Whether masks are composed on the GPU (custom blend modes) rather than on the CPU.
  bool GpuMasks() const { return m_GpuMasks; }
  void ForceCpuMasks() { m_GpuMasks = false; }

 private:
  void DrawItemNow(const DrawItem& item, float height);
  void DrawQuad(SDL_Texture* texture, const Vector2 corners[4], Color color, bool flipX, bool flipY, float height);
  // Nearest sampling where a texel lands on a pixel, bilinear where the picture is scaled or turned.
  void ChooseSampling(SDL_Texture* texture, const Vector2 corners[4]);
  void DrawMaskedRun(const DrawList& list, size_t first, size_t last, SDL_Texture* target, int width, int height);
  bool EnsureScratch(int width, int height);
  // Fills the frame (the target's viewport) with an opaque colour.
  void FillFrame(Color colour, SDL_Texture* target);
  // Whether the item is an opaque picture over the whole frame (a room's wall, a fade at full strength).
  bool CoversFrame(const DrawItem& item, int width, int height);
  // The last item that covers the frame, if one does: neither the clear nor anything drawn before
  // it would show.
  std::optional<size_t> TopCover(const DrawList& list, int width, int height);
  // What the frame is filled with before its first shown item (none under a textured cover), and
  // the index of that item.
  struct FrameStart {
    std::optional<Color> fill;
    size_t firstShown = 0;
  };
  FrameStart StartOfFrame(const DrawList& list, int width, int height);
  std::string DescribeItem(const DrawList& list, const DrawItem& item);
  // Draws a run clipped by one upright, fully opaque mask with a clip rectangle instead of the
  // scratch composition; false when the run needs the composition.
  bool ClipToRectangularMask(const DrawList& list, size_t first, size_t last, int height);

  SDL_Renderer* m_Renderer;
  TextureCache& m_Textures;
  TextRenderer& m_Text;
  SDL_Texture* m_Group = nullptr;  // the masked run
  SDL_Texture* m_Mask = nullptr;   // the masks' coverage
  SDL_Texture* m_Composite = nullptr;  // CPU path upload
  int m_ScratchW = 0, m_ScratchH = 0;  // the scratch textures' size (at least the frame's)
  bool m_GpuMasks = true;
  bool m_Software = false;
  SDL_BlendMode m_MultiplyAlpha, m_MultiplyInverseAlpha, m_PremultipliedOver;
  std::vector<Uint8> m_GroupPixels, m_MaskPixels;
  bool m_ReportedScratch = false;
  double m_Touched = 0, m_Content = 0;
  SDL_Rect m_Viewport{0, 0, 0, 0};  // where the frame goes on the target
  float m_CountBox[4] = {0, 0, 0, 0};  // min x, min y, max x, max y: where drawing counts as touched
};

}  // namespace wr
