#pragma once
// Draws the engine's draw list on the page's 2D canvas. Pictures are decoded by the browser (SVG at
// the size drawn), text is drawn with the browser's fonts; masked runs go through two scratch
// canvases like the desktop's scratch textures, except where the frame's plan (canvas_plan.h) finds
// a cover or a rectangular mask.

#include <optional>
#include <string>
#include <unordered_map>

#include "platform/device.h"
#include "platform/render_model.h"
#include "platform/web/canvas_geometry.h"
#include "platform/web/canvas_plan.h"

namespace wr {

class CanvasRenderer {
 public:
  void Draw(const DrawList& list, int canvasW, int canvasH, FrameRect frame);

 private:
  void DrawItem(const wr::DrawItem& item, float frameHeight);
  void DrawMaskedRun(const DrawList& list, size_t first, size_t last, float frameHeight);
  void DrawMaskPicture(const DrawMask& mask, float frameHeight);
  // Read once per file: a plain picture's file is a few hundred bytes.
  std::optional<Color> PlainColour(const Sprite& sprite);
  std::string m_Language;
  std::unordered_map<std::string, std::optional<Color>> m_PlainColours;
  PlainColourOf m_PlainColourOf = [this](const Sprite& sprite) { return PlainColour(sprite); };
};

}  // namespace wr
