#pragma once
// The browser backend: the page's clock, its canvas fitted to the page (the 9:16 frame in the
// middle, bars around it), pointer events as touches and mouse, WebAudio sound. The page's
// requestAnimationFrame paces the frames (web_main.cpp runs one per call).

#include <memory>

#include "platform/engine.h"
#include "platform/web/canvas_renderer.h"
#include "platform/web/pointer_translator.h"
#include "platform/web/web_audio.h"

namespace wr {

class WebBackend : public Backend {
 public:
  float FrameStep() override;
  bool PollEvents() override;
  void Render() override;
  bool IsHeadless() const override { return false; }

  PointerTranslator& Pointers() { return m_Pointers; }
  // Game seconds so far: the sum of every frame's step (automation waits on it).
  double Seconds() const { return m_Seconds; }
  // The canvas's px per CSS px.
  float PixelRatio() const { return m_PixelRatio; }
  int CanvasHeight() const { return m_CanvasH; }

 private:
  void UpdateSize();

  CanvasRenderer m_Canvas;
  WebAudio m_Audio;
  PointerTranslator m_Pointers;
  double m_LastMs = 0;
  bool m_FirstStep = true;
  double m_Seconds = 0;
  int m_CanvasW = 0, m_CanvasH = 0;
  float m_PixelRatio = 1;
};

}  // namespace wr
