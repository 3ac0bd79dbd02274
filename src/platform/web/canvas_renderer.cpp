/*
 * Turns a draw list into calls to the page's canvas functions. Draw plans the frame's start,
 * begins the frame with that fill, then passes single items to DrawItem and masked runs to
 * DrawMaskedRun, which itself uses DrawItem for the run's items. Quads go out as matrices from
 * QuadMatrix, and flat pictures become filled quads by way of PlainColour, whose cache outlives
 * the frame. The language is read at the start of each Draw, before any text needs it.
 */
#include "platform/web/canvas_renderer.h"

#include <algorithm>

#include "platform/plain_picture.h"
#include "platform/web/js_bridge.h"

namespace wr {

// The file is looked at only when try_emplace adds a new entry. An answer of no plain colour is
// stored as well, so detailed pictures are not read again every frame.
std::optional<Color> CanvasRenderer::PlainColour(const Sprite& sprite) {
  if (!sprite.isSvg) return std::nullopt;
  auto [it, added] = m_PlainColours.try_emplace(sprite.file);
  if (added) it->second = PlainSvgFileColour(sprite.file);
  return it->second;
}

void CanvasRenderer::Draw(const DrawList& list, int canvasW, int canvasH, FrameRect frame) {
  m_Language = Device::SystemLanguage();
  const CanvasFrameStart start = PlanFrameStart(list, frame.width, frame.height, m_PlainColourOf);
  const Color& fill = start.fill;
  // The frame's y counts from the canvas's bottom while the page wants its top: canvas height
  // 1000, frame y 100 and height 700 give 200.
  wr_js_begin_frame(canvasW, canvasH, frame.x, canvasH - frame.y - frame.height, frame.width, frame.height, fill.r,
                    fill.g, fill.b);
  float fh = static_cast<float>(frame.height);
  // A cover is never masked, so a masked run lies wholly under it or wholly above it.
  ForEachDrawRun(
      list,
      [&](const wr::DrawItem& item) {
        // The index comes from the item's address, so this works only with a reference into
        // list.items, never with a copy.
        if (static_cast<size_t>(&item - list.items.data()) >= start.firstDrawn) DrawItem(item, fh);
      },
      [&](size_t first, size_t last) {
        if (first >= start.firstDrawn) DrawMaskedRun(list, first, last, fh);
      });
}

void CanvasRenderer::DrawItem(const wr::DrawItem& item, float frameHeight) {
  if (item.color.a <= 0) return;
  const Vector2* c = item.corners;
  const Color& k = item.color;
  if (item.kind == DrawKind::Text) {
    float minX = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), maxX = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float minY = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), maxY = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    if (item.text.empty() || item.fontSize < 0.5f) return;
    // Text is placed in the box around its corners, so a rotation of the quad is not passed on.
    wr_js_draw_text(item.text.c_str(), m_Language.c_str(), item.fontSize, std::clamp(item.alignment, 0, 8), k.r, k.g,
                    k.b, k.a, minX, frameHeight - maxY, maxX - minX, maxY - minY);
    return;
  }
  float m[6];
  if (!item.sprite) {
    // An image without a picture fills its rectangle; a sprite renderer without one draws nothing.
    if (item.kind == DrawKind::Image) {
      QuadMatrix(c, frameHeight, false, false, m);
      wr_js_fill_quad(m, k.r, k.g, k.b, k.a);
    }
    return;
  }
  // Edge lengths give the drawn size even when the quad is rotated: corners (0, 0) and (30, 40)
  // are 50 apart. A quad with almost no width or height is dropped.
  float w = Vector2::Distance(c[0], c[1]), h = Vector2::Distance(c[0], c[3]);
  if (w < 0.01f || h < 0.01f) return;
  if (std::optional<Color> plain = PlainColour(*item.sprite)) {
    // A flat colour needs no picture decoded or rasterised.
    Color tinted = TintedPlain(*plain, k);
    // The flips are left out because a flat colour looks the same mirrored.
    QuadMatrix(c, frameHeight, false, false, m);
    wr_js_fill_quad(m, tinted.r, tinted.g, tinted.b, tinted.a);
    return;
  }
  QuadMatrix(c, frameHeight, item.flipX, item.flipY, m);
  wr_js_draw_image(item.sprite->file.c_str(), item.sprite->isSvg ? 1 : 0, w, h, m, k.r, k.g, k.b, k.a);
}

void CanvasRenderer::DrawMaskPicture(const DrawMask& mask, float frameHeight) {
  if (!mask.sprite) return;
  float w = Vector2::Distance(mask.corners[0], mask.corners[1]);
  float h = Vector2::Distance(mask.corners[0], mask.corners[3]);
  if (w < 0.01f || h < 0.01f) return;
  float m[6];
  QuadMatrix(mask.corners, frameHeight, false, false, m);
  // A mask's coverage is its alpha: a plain mask covers evenly.
  if (std::optional<Color> plain = PlainColour(*mask.sprite)) {
    wr_js_fill_quad(m, 1, 1, 1, plain->a);
    return;
  }
  wr_js_draw_image(mask.sprite->file.c_str(), mask.sprite->isSvg ? 1 : 0, w, h, m, 1, 1, 1, 1);
}

// Draws the items from first up to, but not including, last. The clip must be ended before
// returning, or later drawing would stay cut to this mask.
void CanvasRenderer::DrawMaskedRun(const DrawList& list, size_t first, size_t last, float frameHeight) {
  if (std::optional<CanvasClip> clip = RectangularRunClip(list, first, frameHeight, m_PlainColourOf)) {
    // Clipping to the mask's rectangle shows the same pixels as composing with it.
    wr_js_clip_begin(clip->x, clip->y, clip->width, clip->height);
    for (size_t i = first; i < last; ++i) DrawItem(list.items[i], frameHeight);
    wr_js_clip_end();
    return;
  }
  // The first item's masks and interaction stand for the whole run.
  const wr::DrawItem& head = list.items[first];
  wr_js_set_target(1);
  for (size_t i = first; i < last; ++i) DrawItem(list.items[i], frameHeight);
  wr_js_set_target(2);
  // Several masks add up on the same target. An index outside the list is skipped, and the
  // remaining masks still count.
  for (int index : head.masks) {
    if (index < 0 || static_cast<size_t>(index) >= list.masks.size()) continue;
    DrawMaskPicture(list.masks[static_cast<size_t>(index)], frameHeight);
  }
  wr_js_compose_run(head.maskInteraction == SpriteMaskInteraction::VisibleInsideMask ? 1 : 0);
}

}  // namespace wr
