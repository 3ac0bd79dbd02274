#include "platform/sdl/sdl_backend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/device.h"
#include "platform/log.h"
#include "platform/render_model.h"
#include "platform/sdl/audio_mixer.h"
#include "platform/sdl/draw_list_renderer.h"
#include "platform/sdl/event_translator.h"
#include "platform/sdl/text_renderer.h"
#include "platform/sdl/texture_cache.h"

namespace wr {

namespace {

constexpr float kMaxStep = 0.25f;  // a stall (window drag, breakpoint) does not jump every timer

std::string PreferredLocale() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return {};
  std::string tag;
  if (locales[0].language) {
    tag = locales[0].language;
    if (locales[0].country) tag += std::string("_") + locales[0].country;
  }
  SDL_free(locales);
  return tag;
}

class SdlBackend : public Backend {
 public:
  explicit SdlBackend(const SdlBackendOptions& options) : m_Options(options) {}
  ~SdlBackend() override { Shutdown(); }

  bool Open(std::string& error);

  float FrameStep() override;
  bool PollEvents() override;
  void Render() override;
  bool Screenshot(const std::string& file) override;
  bool IsHeadless() const override { return false; }
  void Shutdown() override;

 private:
  void UpdateSize();
  // (Re)makes a render target of the given size; false (reported) when it cannot be made.
  bool EnsureTarget(SDL_Texture*& target, int& targetW, int& targetH, int w, int h);
  std::string NextF12File();

  SdlBackendOptions m_Options;
  bool m_SdlInit = false;
  SDL_Window* m_Window = nullptr;
  SDL_Renderer* m_Renderer = nullptr;
  SDL_Texture* m_Frame = nullptr;   // the game's 9:16 frame
  SDL_Texture* m_Shown = nullptr;   // the whole window: the frame between its bars; screenshots read it
  int m_DrawW = 0, m_DrawH = 0, m_FrameW = 0, m_FrameH = 0, m_ShownW = 0, m_ShownH = 0;
  bool m_FrameDrawn = false;
  bool m_Vsync = false;
  std::unique_ptr<TextureCache> m_Textures;
  std::unique_ptr<TextRenderer> m_Text;
  std::unique_ptr<DrawListRenderer> m_Draw;
  std::unique_ptr<AudioMixer> m_Audio;
  EventTranslator m_Events;
  Uint64 m_LastCounter = 0;
  bool m_FirstStep = true;
  bool m_ScreenshotRequested = false;
  int m_F12Count = 0;
};

bool SdlBackend::Open(std::string& error) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  const std::string noDisplay = "; run with --headless, or under a virtual display: xvfb-run -a whisker-rooms ...";
  const char* chosenDriver = std::getenv("SDL_VIDEODRIVER");
  bool driverChosen = chosenDriver && *chosenDriver;
#if defined(__linux__)
  // Without X11 or Wayland there is nothing to show a window on (SDL would fall back to drawing
  // off screen, which looks like success).
  auto set = [](const char* name) { const char* v = std::getenv(name); return v && *v; };
  if (!driverChosen && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
    error = "no display for the window (neither DISPLAY nor WAYLAND_DISPLAY is set)" + noDisplay;
    return false;
  }
#endif
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display for the window (") + SDL_GetError() + ")" + noDisplay;
    return false;
  }
  m_SdlInit = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  std::string driverName = driver ? driver : "";
  if (!driverChosen && (driverName == "offscreen" || driverName == "dummy")) {
    error = "no display for the window (only SDL's " + driverName + " video driver is available)" + noDisplay;
    return false;
  }

  // 9:16 by default (or the asked shape), smaller when the screen is too low for it.
  int w = m_Options.width, h = m_Options.height;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && h > usable.h * 9 / 10) {
    int lower = std::max(320, usable.h * 9 / 10);
    w = std::max(1, static_cast<int>(static_cast<long long>(w) * lower / h));
    h = lower;
  }
  m_Window = SDL_CreateWindow(m_Options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!m_Window) {
    error = std::string("cannot open the window (") + SDL_GetError() + "); run with --headless, or under xvfb-run";
    return false;
  }
  SDL_SetWindowMinimumSize(m_Window, 180, 320);
  m_Renderer = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (!m_Renderer) {
    Log::Info(std::string("SDL: no accelerated renderer (") + SDL_GetError() + "); drawing in software");
    m_Renderer = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (!m_Renderer) {
    error = std::string("cannot draw in the window (") + SDL_GetError() + "); run with --headless";
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(m_Renderer, &info) == 0) {
    m_Vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Log::Info(std::string("SDL: renderer ") + info.name + (m_Vsync ? " with vsync" : ""));
  }
  IMG_Init(IMG_INIT_PNG);
  if (TTF_Init() != 0) Log::Warning(std::string("SDL text: cannot start SDL_ttf: ") + TTF_GetError());

  m_Textures = std::make_unique<TextureCache>(m_Renderer);
  m_Text = std::make_unique<TextRenderer>(m_Renderer);
  m_Draw = std::make_unique<DrawListRenderer>(m_Renderer, *m_Textures, *m_Text);
  m_Audio = std::make_unique<AudioMixer>();

  Device::SetUrlOpener([](const std::string& url) {
    // SDL starts the desktop's opener directly (no shell sees the address).
    if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("Device: cannot open '" + url + "': " + SDL_GetError());
  });
  Device::SetLanguageSource(PreferredLocale);
  UpdateSize();
  m_LastCounter = SDL_GetPerformanceCounter();
  return true;
}

void SdlBackend::UpdateSize() {
  int dw = 0, dh = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(m_Renderer, &dw, &dh);
  SDL_GetWindowSize(m_Window, &ww, &wh);
  if (dw <= 0 || dh <= 0) return;  // minimised: keep the last size
  m_DrawW = dw;
  m_DrawH = dh;
  Screen::SetWindowSize(dw, dh);
  m_Events.SetSizes(ww, wh, dw, dh, Screen::frame());
}

bool SdlBackend::EnsureTarget(SDL_Texture*& target, int& targetW, int& targetH, int w, int h) {
  if (target && targetW == w && targetH == h) return true;
  if (target) SDL_DestroyTexture(target);
  target = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  targetW = w;
  targetH = h;
  m_FrameDrawn = false;
  if (!target) {
    Log::Warning(std::string("SDL renderer: cannot make a render target: ") + SDL_GetError());
    return false;
  }
  SDL_SetTextureScaleMode(target, SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
  return true;
}

float SdlBackend::FrameStep() {
  // Vsync paces the loop; without it (or where it is ignored, as under Xvfb) hold about 60 fps.
  const double minFrame = m_Vsync ? 1.0 / 240.0 : 1.0 / 60.0;
  double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 now = SDL_GetPerformanceCounter();
  if (m_FirstStep) {
    // The time spent opening the window and loading the first scene is not game time.
    m_FirstStep = false;
    m_LastCounter = now;
    return 1.0f / 60.0f;
  }
  double elapsed = static_cast<double>(now - m_LastCounter) / freq;
  if (elapsed < minFrame) {
    SDL_Delay(static_cast<Uint32>((minFrame - elapsed) * 1000.0));
    now = SDL_GetPerformanceCounter();
    elapsed = static_cast<double>(now - m_LastCounter) / freq;
  }
  m_LastCounter = now;
  return std::clamp(static_cast<float>(elapsed), 0.0f, kMaxStep);
}

bool SdlBackend::PollEvents() {
  bool keepRunning = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (m_Events.Handle(e)) {
      case WindowAction::Quit: keepRunning = false; break;
      case WindowAction::Resized: UpdateSize(); break;
      case WindowAction::Screenshot: m_ScreenshotRequested = true; break;
      case WindowAction::None: break;
    }
  }
  UpdateSize();
  return keepRunning;
}

void SdlBackend::Render() {
  if (!m_Renderer) return;
  if (m_Audio) m_Audio->Update();
  FrameRect frame = Screen::frame();
  if (frame.width <= 0 || frame.height <= 0) return;
  if (!EnsureTarget(m_Frame, m_FrameW, m_FrameH, frame.width, frame.height) ||
      !EnsureTarget(m_Shown, m_ShownW, m_ShownH, m_DrawW, m_DrawH)) {
    return;
  }
  m_Text->SetLanguage(Device::SystemLanguage());
  DrawList list = BuildDrawList();
  SDL_SetRenderTarget(m_Renderer, m_Frame);
  m_Draw->Render(list, m_Frame, m_FrameW, m_FrameH);
  // The bars stay black; the frame goes between them (SDL counts y from the top).
  SDL_SetRenderTarget(m_Renderer, m_Shown);
  SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 255);
  SDL_RenderClear(m_Renderer);
  SDL_Rect place{frame.x, m_ShownH - frame.y - frame.height, frame.width, frame.height};
  SDL_RenderCopy(m_Renderer, m_Frame, nullptr, &place);
  m_FrameDrawn = true;
  SDL_SetRenderTarget(m_Renderer, nullptr);
  SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 255);
  SDL_RenderClear(m_Renderer);
  SDL_RenderCopy(m_Renderer, m_Shown, nullptr, nullptr);
  SDL_RenderPresent(m_Renderer);
  m_Textures->EndFrame();
  m_Text->EndFrame();
  if (m_ScreenshotRequested) {
    m_ScreenshotRequested = false;
    std::string file = NextF12File();
    if (Screenshot(file)) Log::Info("Screenshot: " + file);
  }
}

std::string SdlBackend::NextF12File() {
  std::string dir = !m_Options.screenshotsDir.empty() ? m_Options.screenshotsDir
                    : !m_Options.dataDir.empty()      ? m_Options.dataDir + "/screenshots"
                                                      : std::string("screenshots");
  char name[48];
  for (;;) {
    std::snprintf(name, sizeof name, "screenshot-%04d.png", ++m_F12Count);
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::path(dir) / name, ec)) break;
  }
  return (std::filesystem::path(dir) / name).string();
}

bool SdlBackend::Screenshot(const std::string& file) {
  if (!m_Renderer || !m_Shown || !m_FrameDrawn) return false;
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(file).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, m_ShownW, m_ShownH, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  SDL_Texture* previous = SDL_GetRenderTarget(m_Renderer);
  SDL_SetRenderTarget(m_Renderer, m_Shown);
  bool ok = SDL_RenderReadPixels(m_Renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0;
  SDL_SetRenderTarget(m_Renderer, previous);
  if (ok) {
    // The window shows the frame opaque; so does the picture.
    auto* bytes = static_cast<Uint8*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y) {
      for (int x = 0; x < surface->w; ++x) bytes[y * surface->pitch + x * 4 + 3] = 255;
    }
    ok = IMG_SavePNG(surface, file.c_str()) == 0;
  }
  if (!ok) Log::Warning("Screenshot: cannot write '" + file + "': " + SDL_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

void SdlBackend::Shutdown() {
  if (!m_SdlInit) return;
  m_Events.CancelTouches();
  Device::SetUrlOpener(nullptr);
  Device::SetLanguageSource(nullptr);
  m_Audio.reset();
  m_Draw.reset();
  m_Text.reset();
  m_Textures.reset();
  if (m_Frame) SDL_DestroyTexture(m_Frame);
  m_Frame = nullptr;
  if (m_Shown) SDL_DestroyTexture(m_Shown);
  m_Shown = nullptr;
  if (m_Renderer) SDL_DestroyRenderer(m_Renderer);
  m_Renderer = nullptr;
  if (m_Window) SDL_DestroyWindow(m_Window);
  m_Window = nullptr;
  if (TTF_WasInit()) TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  m_SdlInit = false;
}

}  // namespace

std::unique_ptr<Backend> CreateSdlBackend(const SdlBackendOptions& options, std::string& error) {
  auto backend = std::make_unique<SdlBackend>(options);
  if (!backend->Open(error)) return nullptr;
  return backend;
}

}  // namespace wr
