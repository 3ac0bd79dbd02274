#pragma once
// Draws the engine's draw list on the page's 2D canvas. Pictures are decoded by the browser (SVG at
// the size drawn), text is drawn with the browser's fonts; masked runs go through two scratch
// canvases like the desktop's scratch textures.

#include "platform/device.h"
#include "platform/render_model.h"
#include "platform/web/canvas_geometry.h"

namespace wr {

class CanvasRenderer {
 public:
  void Draw(const DrawList& list, int canvasW, int canvasH, FrameRect frame);

 private:
  void DrawItem(const wr::DrawItem& item, float frameHeight);
  void DrawMaskedRun(const DrawList& list, size_t first, size_t last, float frameHeight);
  std::string m_Language;
};

}  // namespace wr
