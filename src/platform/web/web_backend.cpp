/*
 * Joins the page's clock and canvas size to the engine, and on each Render mirrors the sound
 * before drawing the frame.
 */
#include "platform/web/web_backend.h"

#include <algorithm>

#include "platform/device.h"
#include "platform/render_model.h"
#include "platform/web/js_bridge.h"

namespace wr {

namespace {
constexpr float kMaxStep = 0.25f;  // a tab in the background does not jump every timer
}

float WebBackend::FrameStep() {
  double now = wr_js_now_ms();
  float step = 1.0f / 60.0f;
  // The first step has no earlier time to measure from and counts as 1/60 s. Later, a gap of 3 s
  // counts as 0.25 s.
  if (!m_FirstStep) step = std::clamp(static_cast<float>((now - m_LastMs) / 1000.0), 0.0f, kMaxStep);
  m_FirstStep = false;
  m_LastMs = now;
  m_Seconds += step;
  return step;
}

void WebBackend::UpdateSize() {
  int w = 0, h = 0;
  if (!wr_js_canvas_size(&w, &h) || w <= 0 || h <= 0) return;  // hidden: keep the last size
  // Read before the size comparison, so a new ratio is taken even when the size is unchanged.
  m_PixelRatio = wr_js_pixel_ratio();
  if (w == m_CanvasW && h == m_CanvasH) return;
  m_CanvasW = w;
  m_CanvasH = h;
  Screen::SetWindowSize(w, h);
  m_Pointers.SetSizes(h, Screen::frame());
}

bool WebBackend::PollEvents() {
  UpdateSize();
  return true;
}

void WebBackend::Render() {
  // Sound comes before the size check, so it is kept up even when there is no frame to draw.
  m_Audio.Update();
  FrameRect frame = Screen::frame();
  if (frame.width <= 0 || frame.height <= 0) return;
  m_Canvas.Draw(BuildDrawList(), m_CanvasW, m_CanvasH, frame);
}

}  // namespace wr
