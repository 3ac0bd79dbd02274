#include "platform/sdl/sdl_backend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/device.h"
#include "platform/log.h"
#include "platform/render_model.h"
#include "platform/sdl/audio_mixer.h"
#include "platform/sdl/draw_list_renderer.h"
#include "platform/sdl/event_translator.h"
#include "platform/sdl/text_renderer.h"
#include "platform/sdl/texture_cache.h"
#include "platform/start_timeline.h"
#include "platform/world.h"

namespace wr {

namespace {

constexpr float kMaxStep = 0.25f;  // a stall (window drag, breakpoint) does not jump every timer
// The longest a scene's first view waits under its cover for its pictures: about a fade's length
// more of the cover at worst, and past it the pictures still missing are made as they are drawn.
constexpr double kMaxCoverHoldMs = 500;
// Objects shown or hidden: what is one tap away is queued again at most this many frames apart.
constexpr size_t kShownPrepareFrames = 6;

double MsSince(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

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
  const std::string& Failure() const override { return m_Failure; }
  BackendStats Stats() const override;
  void Shutdown() override;

 private:
  // Makes the renderer, its GL context and what draws with it; false (m_Failure says why) when
  // the window cannot be drawn in.
  bool MakeRenderer();
  void UpdateSize();
  // Clears target (null: the window) to black bars and draws the list into the 9:16 frame on it.
  void DrawFrame(const DrawList& list, SDL_Texture* target, int targetW, int targetH);
  void CountFrame(const DrawList& list, double ms, int rasterisations);
  // Whether a scene loaded at the last look has gone since (a new world counts as all gone).
  bool SceneWentAway(const World& world);
  // Waits out the rest of the frame's 1/60 s (less with vsync, which paces the presents) and
  // returns the seconds since the last frame began.
  double PaceFrame();
  // Shows the covered frame again, the game held, until the pictures the cover hides are ready
  // (or kMaxCoverHoldMs passes), so the fade uncovers pictures that are there.
  void HoldUnderCover(const DrawList& list, const std::vector<PictureUse>& view);
  // (Re)makes a render target of the given size; false (reported) when it cannot be made.
  bool EnsureTarget(SDL_Texture*& target, int& targetW, int& targetH, int w, int h);
  std::string NextF12File();

  SdlBackendOptions m_Options;
  std::string m_Failure;
  bool m_SdlInit = false;
  SDL_Window* m_Window = nullptr;
  SDL_Renderer* m_Renderer = nullptr;
  SDL_Texture* m_Shown = nullptr;   // a copy of the window drawn for screenshots only
  int m_DrawW = 0, m_DrawH = 0, m_ShownW = 0, m_ShownH = 0;
  bool m_FrameDrawn = false;
  bool m_Vsync = false;
  std::unique_ptr<TextureCache> m_Textures;
  uint64_t m_PreparedGeneration = 0;
  uint64_t m_PreparedActivation = 0;  // the world's activations when what is one tap away was last queued
  size_t m_ShownPreparedFrame = 0;
  const World* m_ScenesWorld = nullptr;
  std::vector<int> m_SceneHandles;  // the world's scenes at the last look
  std::unique_ptr<TextRenderer> m_Text;
  std::unique_ptr<DrawListRenderer> m_Draw;
  std::unique_ptr<AudioMixer> m_Audio;
  EventTranslator m_Events;
  Uint64 m_LastCounter = 0;
  bool m_FirstStep = true;
  bool m_ScreenshotRequested = false;
  int m_F12Count = 0;
  BackendStats m_Stats;
  double m_FirstPresentMs = 0;
  double m_LastTouched = 0, m_TouchedSum = 0, m_ContentSum = 0;
  struct SeenFrame {
    long frames = 0;
    std::string description;  // the last frame of this many items
  };
  std::map<size_t, SeenFrame> m_SeenFrames;  // settled frames by their number of items
  size_t m_LastItems = 0;
};

// Pixel buffers (rasters, their textures in a software GL, decoded pictures) are large and come and
// go with the views. glibc raises its mmap threshold to the size of each large block freed, after
// which such buffers come from the heap and the heap keeps every hole they leave; a fixed threshold
// keeps them mapped on their own and given back whole when freed.
void KeepLargeBlocksMapped() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

bool SdlBackend::Open(std::string& error) {
  KeepLargeBlocksMapped();
  m_Events.SetPointerScripted(m_Options.pointerScripted);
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
  StartTimeline::Mark("SDL video");
  // The sound device opens while the window and its GL context are made.
  m_Audio = std::make_unique<AudioMixer>();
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
  StartTimeline::Mark("window");
  IMG_Init(IMG_INIT_PNG);
  if (TTF_Init() != 0) Log::Warning(std::string("SDL text: cannot start SDL_ttf: ") + TTF_GetError());
  // The renderer (and its GL context) is made by the first frame, once that frame's pictures are
  // being rasterised: neither needs the other, so they run side by side where there are cores for both.
  m_Textures = std::make_unique<TextureCache>(nullptr);

  Device::SetUrlOpener([](const std::string& url) {
    // SDL starts the desktop's opener directly (no shell sees the address).
    if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("Device: cannot open '" + url + "': " + SDL_GetError());
  });
  Device::SetLanguageSource(PreferredLocale);
  UpdateSize();
  m_LastCounter = SDL_GetPerformanceCounter();
  return true;
}

bool SdlBackend::MakeRenderer() {
  m_Renderer = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (!m_Renderer) {
    Log::Info(std::string("SDL: no accelerated renderer (") + SDL_GetError() + "); drawing in software");
    m_Renderer = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (!m_Renderer) {
    m_Failure = std::string("cannot draw in the window (") + SDL_GetError() + "); run with --headless";
    return false;
  }
  StartTimeline::Mark("renderer and GL context");
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(m_Renderer, &info) == 0) {
    m_Vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Log::Info(std::string("SDL: renderer ") + info.name + (m_Vsync ? " with vsync" : ""));
  }
  m_Textures->SetRenderer(m_Renderer);
  m_Text = std::make_unique<TextRenderer>(m_Renderer);
  m_Draw = std::make_unique<DrawListRenderer>(m_Renderer, *m_Textures, *m_Text);
  UpdateSize();
  return true;
}

void SdlBackend::UpdateSize() {
  int dw = 0, dh = 0, ww = 0, wh = 0;
  if (m_Renderer) {
    SDL_GetRendererOutputSize(m_Renderer, &dw, &dh);
  } else {
    SDL_GetWindowSizeInPixels(m_Window, &dw, &dh);
  }
  SDL_GetWindowSize(m_Window, &ww, &wh);
  if (dw <= 0 || dh <= 0) return;  // minimised: keep the last size
  m_DrawW = dw;
  m_DrawH = dh;
  Screen::SetWindowSize(dw, dh);
  m_Events.SetSizes(ww, wh, dw, dh, Screen::frame());
}

// Targets only grow, in steps (see RenderTargetSide); a frame uses their top-left w x h px.
bool SdlBackend::EnsureTarget(SDL_Texture*& target, int& targetW, int& targetH, int w, int h) {
  if (target && targetW >= w && targetH >= h) return true;
  if (target) SDL_DestroyTexture(target);
  targetW = std::max(targetW, RenderTargetSide(w));
  targetH = std::max(targetH, RenderTargetSide(h));
  target = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, targetW, targetH);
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
  if (m_FirstStep) {
    // The time spent opening the window and loading the first scene is not game time.
    m_FirstStep = false;
    m_LastCounter = SDL_GetPerformanceCounter();
    return 1.0f / 60.0f;
  }
  return std::clamp(static_cast<float>(PaceFrame()), 0.0f, kMaxStep);
}

double SdlBackend::PaceFrame() {
  // Vsync paces the loop; without it (or where it is ignored, as under Xvfb) hold about 60 fps.
  const double minFrame = m_Vsync ? 1.0 / 240.0 : 1.0 / 60.0;
  double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 now = SDL_GetPerformanceCounter();
  double elapsed = static_cast<double>(now - m_LastCounter) / freq;
  if (elapsed < minFrame) {
    SDL_Delay(static_cast<Uint32>((minFrame - elapsed) * 1000.0));
    now = SDL_GetPerformanceCounter();
    elapsed = static_cast<double>(now - m_LastCounter) / freq;
  }
  m_LastCounter = now;
  return elapsed;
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

void SdlBackend::DrawFrame(const DrawList& list, SDL_Texture* target, int targetW, int targetH) {
  // The bars stay black; the frame goes between them (SDL counts y from the top).
  FrameRect frame = Screen::frame();
  SDL_SetRenderTarget(m_Renderer, target);
  SDL_RenderSetViewport(m_Renderer, nullptr);
  SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 255);
  bool bars = frame.x > 0 || frame.y > 0 || frame.width < targetW || frame.height < targetH;
  if (bars) SDL_RenderClear(m_Renderer);
  SDL_Rect place{frame.x, targetH - frame.y - frame.height, frame.width, frame.height};
  SDL_RenderSetViewport(m_Renderer, &place);
  m_Draw->Render(list, target, frame.width, frame.height);
  SDL_RenderSetViewport(m_Renderer, nullptr);
  if (bars) m_LastTouched += static_cast<double>(targetW) * targetH;
}

void SdlBackend::Render() {
  if (!m_Window || !m_Failure.empty()) return;
  auto begin = std::chrono::steady_clock::now();
  const long rastersBefore = m_Textures->RasterCount();
  m_Textures->BeginFrame();
  if (m_Audio) m_Audio->Update();
  FrameRect frame = Screen::frame();
  if (frame.width <= 0 || frame.height <= 0) return;
  DrawList list = BuildDrawList();
  // Objects came or went (a scene loaded, a view built): this frame's pictures are rasterised side
  // by side first; what the scenes may show later is queued once the frame is on screen, so it
  // does not compete with this frame for the cores. Under a cover (the fade over a scene change)
  // the frame shows none of them: the cover is held until they are made.
  bool structureChanged = false;
  std::optional<std::vector<PictureUse>> sceneUses;
  std::vector<PictureUse> coveredView;
  if (World* world = World::CurrentOrNull(); world && world->StructureGeneration() != m_PreparedGeneration) {
    m_PreparedGeneration = world->StructureGeneration();
    structureChanged = true;
    std::vector<PictureUse> drawn = DrawnPictureUses(list);
    if (SceneWentAway(*world)) {
      // Its pictures go before this frame's are made: they make room for the next scene's.
      sceneUses = ScenePictureUses();
      std::vector<PictureUse> keep = *sceneUses;
      keep.insert(keep.end(), drawn.begin(), drawn.end());
      m_Textures->ForgetUnlisted(keep);
    }
    if (m_Draw && m_Draw->TopItemCoversFrame(list, frame.width, frame.height)) {
      m_Textures->PrepareFirstView(drawn);
      coveredView = std::move(drawn);
    } else {
      m_Textures->Prepare(drawn);
    }
  }
  if (!m_Renderer && !MakeRenderer()) return;  // the program reports m_Failure and stops
  m_Text->SetLanguage(Device::SystemLanguage());
  // Straight into the window's back buffer: no frame texture copied whole every frame.
  m_LastTouched = 0;
  DrawFrame(list, nullptr, m_DrawW, m_DrawH);
  m_FrameDrawn = true;
  if (m_FirstPresentMs == 0) StartTimeline::Mark("first frame drawn");
  SDL_RenderPresent(m_Renderer);
  auto end = std::chrono::steady_clock::now();
  if (m_FirstPresentMs == 0) {
    m_FirstPresentMs = StartTimeline::MsSinceStart();
    StartTimeline::Mark("first present");
  }
  CountFrame(list, MsSince(begin, end), static_cast<int>(m_Textures->RasterCount() - rastersBefore));
  // A view opened or closed (objects shown or hidden) changes what is one tap away: looked at again
  // a few frames apart at most, as an animation may switch objects on and off every frame.
  World* world = World::CurrentOrNull();
  const size_t frames = m_Stats.renderMs.size();
  bool shownChanged = world && world->ActivationGeneration() != m_PreparedActivation &&
                      frames >= m_ShownPreparedFrame + kShownPrepareFrames;
  if (structureChanged || shownChanged) {
    if (!sceneUses) sceneUses = ScenePictureUses();
    if (structureChanged) m_Textures->ForgetGone(*sceneUses);
    m_Textures->Prepare(*sceneUses);
    m_PreparedActivation = world ? world->ActivationGeneration() : 0;
    m_ShownPreparedFrame = frames;
  }
  m_Textures->EndFrame();
  m_Text->EndFrame();
  if (!coveredView.empty()) HoldUnderCover(list, coveredView);
  if (m_ScreenshotRequested) {
    m_ScreenshotRequested = false;
    std::string file = NextF12File();
    if (Screenshot(file)) Log::Info("Screenshot: " + file);
  }
}

bool SdlBackend::SceneWentAway(const World& world) {
  std::vector<int> handles;
  for (const SceneInfo& scene : world.Scenes()) handles.push_back(scene.handle);
  bool gone = false;
  if (&world != m_ScenesWorld) {
    gone = !m_SceneHandles.empty();
  } else {
    for (int handle : m_SceneHandles) gone = gone || std::find(handles.begin(), handles.end(), handle) == handles.end();
  }
  m_ScenesWorld = &world;
  m_SceneHandles = std::move(handles);
  return gone;
}

void SdlBackend::HoldUnderCover(const DrawList& list, const std::vector<PictureUse>& view) {
  const auto start = std::chrono::steady_clock::now();
  // Each frame of the hold is paced and counted like any other; the game's clock does not move
  // (FrameStep counts from the last of them), and events wait in SDL's queue.
  while (!m_Textures->MakeReady(view) && MsSince(start, std::chrono::steady_clock::now()) < kMaxCoverHoldMs) {
    PaceFrame();
    auto begin = std::chrono::steady_clock::now();
    const long rastersBefore = m_Textures->RasterCount();
    m_Textures->BeginFrame();
    if (m_Audio) m_Audio->Update();
    m_LastTouched = 0;
    DrawFrame(list, nullptr, m_DrawW, m_DrawH);
    SDL_RenderPresent(m_Renderer);
    CountFrame(list, MsSince(begin, std::chrono::steady_clock::now()),
               static_cast<int>(m_Textures->RasterCount() - rastersBefore));
    m_Textures->EndFrame();
    m_Text->EndFrame();
  }
}

void SdlBackend::CountFrame(const DrawList& list, double ms, int rasterisations) {
  m_Stats.renderMs.push_back(static_cast<float>(ms));
  m_Stats.renderRasters.push_back(rasterisations);
  m_TouchedSum += m_LastTouched + m_Draw->PixelsTouched();
  m_ContentSum += m_Draw->ContentPixels();
  // The reference program draws the frame most of the settled frames drew, against their median:
  // not a first-second frame with the stage's title card and a fade board over the room. Frames
  // are told apart by their number of items; each run of a number is described once.
  if (m_Stats.renderMs.size() <= kSettlingFrames) return;
  SeenFrame& seen = m_SeenFrames[list.items.size()];
  ++seen.frames;
  if (seen.description.empty() || list.items.size() != m_LastItems) {
    FrameRect frame = Screen::frame();
    seen.description = m_Draw->DescribeFrame(list, frame.width, frame.height);
  }
  m_LastItems = list.items.size();
}

BackendStats SdlBackend::Stats() const {
  BackendStats stats = m_Stats;
  stats.firstPresentMs = m_FirstPresentMs;
  stats.rasterisations = m_Textures ? m_Textures->RasterCount() : 0;
  stats.pictureBytes = m_Textures ? static_cast<double>(m_Textures->TextureBytes()) : 0;
  stats.soundBytes = m_Audio ? static_cast<double>(m_Audio->DecodedBytes()) : 0;
  double frames = static_cast<double>(std::max<size_t>(m_Stats.renderMs.size(), 1));
  stats.pixelsTouched = m_TouchedSum / frames;
  stats.contentPixels = m_ContentSum / frames;
  long most = 0;
  for (const auto& [items, seen] : m_SeenFrames) {
    if (seen.frames <= most) continue;
    most = seen.frames;
    stats.typicalFrame = seen.description;
  }
  return stats;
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
  if (!m_Renderer || !m_FrameDrawn) return false;
  // The window's back buffer is gone once presented: draw the same frame again into a texture.
  if (!EnsureTarget(m_Shown, m_ShownW, m_ShownH, m_DrawW, m_DrawH)) return false;
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(file).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, m_DrawW, m_DrawH, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  SDL_Texture* previous = SDL_GetRenderTarget(m_Renderer);
  m_Text->SetLanguage(Device::SystemLanguage());
  DrawFrame(BuildDrawList(), m_Shown, m_DrawW, m_DrawH);
  SDL_SetRenderTarget(m_Renderer, m_Shown);
  const SDL_Rect window{0, 0, m_DrawW, m_DrawH};
  bool ok = SDL_RenderReadPixels(m_Renderer, &window, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0;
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
