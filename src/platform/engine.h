#pragma once
// The frame loop. One thread runs the game; each frame:
//   input -> pointer events -> Start of components due -> Update -> animators -> sound players
//   -> deferred destroys and scene loads -> render.
// Subsystems hook into the phases with WR_ENGINE_SYSTEM; backends supply the clock, the renderer,
// the input source and the audio device.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/world.h"

namespace wr {

enum class FramePhase { Input, Pointer, Animation, Audio, Render, EndOfFrame };

// What a backend gives the loop. A headless run uses a fixed step and draws nothing.
// The frames of about the first second (a scene's load, its first rasters, a title shown on
// entry) are left out of a run's frame costs.
constexpr size_t kSettlingFrames = 60;
// What a backend measured of the run so far (benchmarks: --bench FILE). Zero where not measured.
struct BackendStats {
  std::vector<float> renderMs;        // the drawing and presenting of each frame
  std::vector<int> renderRasters;     // pictures rasterised while drawing each frame
  double firstPresentMs = 0;          // from the program's start to its first picture on screen
  long rasterisations = 0;            // pictures rasterised (SVG at a size)
  double pictureBytes = 0;            // decoded pictures held now
  double soundBytes = 0;              // decoded sounds held now
  double pixelsTouched = 0;           // per frame, averaged: every pixel written, clears and copies too
  double contentPixels = 0;           // per frame, averaged: the pixels of what was drawn
  std::string typicalFrame;           // JSON lines: the drawn items of the frame most settled frames drew
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Seconds since the previous frame (fixed in headless runs).
  virtual float FrameStep() = 0;
  // Reads window and device events into the engine's input model; false asks the loop to stop.
  virtual bool PollEvents() { return true; }
  virtual void Render() {}
  // Writes a PNG of what is shown; false when the backend cannot (headless: skipped).
  virtual bool Screenshot(const std::string& file) { return false; }
  virtual bool IsHeadless() const { return true; }
  virtual BackendStats Stats() const { return {}; }
  // Why the backend cannot go on (a window that cannot be drawn in); empty while it can. The loop
  // stops once it is set.
  virtual const std::string& Failure() const;
  virtual void Shutdown() {}
};

class Engine {
 public:
  explicit Engine(std::unique_ptr<Backend> backend);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current();

  World& GetWorld() { return m_World; }
  Backend& GetBackend() { return *m_Backend; }

  // Runs one frame. False once the backend or the game asked to stop.
  bool Frame();
  // Runs until asked to stop, or for maxFrames frames when maxFrames > 0.
  void Run(long maxFrames = 0);
  void RequestQuit() { m_QuitRequested = true; }
  bool QuitRequested() const { return m_QuitRequested; }

  // Called at every frame after the end-of-frame work (play scripts, screenshot triggers).
  void SetFrameObserver(std::function<void()> observer) { m_Observer = std::move(observer); }

  using SystemFn = std::function<void()>;
  // Static registration of a subsystem's per-frame work.
  static void RegisterSystem(FramePhase phase, const char* name, SystemFn fn);

 private:
  void RunPhase(FramePhase phase);
  World m_World;
  std::unique_ptr<Backend> m_Backend;
  bool m_QuitRequested = false;
  std::function<void()> m_Observer;
  Engine* m_Previous = nullptr;
};

struct AutoRegisterSystem {
  AutoRegisterSystem(FramePhase phase, const char* name, Engine::SystemFn fn) {
    Engine::RegisterSystem(phase, name, std::move(fn));
  }
};

#define WR_ENGINE_SYSTEM(phase, name, fn) \
  static const ::wr::AutoRegisterSystem WR_CONCAT(g_WrSystem_, __LINE__)(phase, name, fn)

// A backend that draws nothing and advances a fixed step (1/60 s unless set).
class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(float step = 1.0f / 60.0f) : m_Step(step) {}
  float FrameStep() override { return m_Step; }

 private:
  float m_Step;
};

}  // namespace wr

#ifndef WR_CONCAT
#define WR_CONCAT_INNER(a, b) a##b
#define WR_CONCAT(a, b) WR_CONCAT_INNER(a, b)
#endif
