#include "platform/web/canvas_renderer.h"

#include <algorithm>

#include "platform/web/js_bridge.h"

namespace wr {

void CanvasRenderer::Draw(const DrawList& list, int canvasW, int canvasH, FrameRect frame) {
  m_Language = Device::SystemLanguage();
  const Color& clear = list.clearColor;
  wr_js_begin_frame(canvasW, canvasH, frame.x, canvasH - frame.y - frame.height, frame.width, frame.height, clear.r,
                    clear.g, clear.b);
  float fh = static_cast<float>(frame.height);
  ForEachDrawRun(
      list, [&](const wr::DrawItem& item) { DrawItem(item, fh); },
      [&](size_t first, size_t last) { DrawMaskedRun(list, first, last, fh); });
}

void CanvasRenderer::DrawItem(const wr::DrawItem& item, float frameHeight) {
  if (item.color.a <= 0) return;
  const Vector2* c = item.corners;
  const Color& k = item.color;
  if (item.kind == DrawKind::Text) {
    float minX = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), maxX = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float minY = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), maxY = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    if (item.text.empty() || item.fontSize < 0.5f) return;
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
  float w = Vector2::Distance(c[0], c[1]), h = Vector2::Distance(c[0], c[3]);
  if (w < 0.01f || h < 0.01f) return;
  QuadMatrix(c, frameHeight, item.flipX, item.flipY, m);
  wr_js_draw_image(item.sprite->file.c_str(), item.sprite->isSvg ? 1 : 0, w, h, m, k.r, k.g, k.b, k.a);
}

void CanvasRenderer::DrawMaskedRun(const DrawList& list, size_t first, size_t last, float frameHeight) {
  const wr::DrawItem& head = list.items[first];
  wr_js_set_target(1);
  for (size_t i = first; i < last; ++i) DrawItem(list.items[i], frameHeight);
  wr_js_set_target(2);
  for (int index : head.masks) {
    if (index < 0 || static_cast<size_t>(index) >= list.masks.size()) continue;
    const DrawMask& mask = list.masks[static_cast<size_t>(index)];
    if (!mask.sprite) continue;
    float w = Vector2::Distance(mask.corners[0], mask.corners[1]);
    float h = Vector2::Distance(mask.corners[0], mask.corners[3]);
    if (w < 0.01f || h < 0.01f) continue;
    float m[6];
    QuadMatrix(mask.corners, frameHeight, false, false, m);
    wr_js_draw_image(mask.sprite->file.c_str(), mask.sprite->isSvg ? 1 : 0, w, h, m, 1, 1, 1, 1);
  }
  wr_js_compose_run(head.maskInteraction == SpriteMaskInteraction::VisibleInsideMask ? 1 : 0);
}

}  // namespace wr
