/*
 * Drives the game frame by frame, mixing the world's own steps with registered systems grouped by
 * phase. The system list is shared by all engines and keeps registration order, which is also the
 * order within a phase. Engines nest: each remembers the one current before it and restores it on
 * destruction.
 */
#include "platform/engine.h"

#include <exception>

#include "platform/log.h"
#include "platform/scene_manager.h"
#include "platform/time.h"

namespace wr {

namespace {
struct SystemEntry {
  FramePhase phase;
  const char* name;
  Engine::SystemFn fn;
};
std::vector<SystemEntry>& Systems() {
  // Being local to the function, the list is built on first use, so static registrars in other
  // source files can run in any order.
  static std::vector<SystemEntry> systems;
  return systems;
}
Engine* g_Engine = nullptr;
}  // namespace

void Engine::RegisterSystem(FramePhase phase, const char* name, SystemFn fn) {
  Systems().push_back({phase, name, std::move(fn)});
}

const std::string& Backend::Failure() const {
  static const std::string none;
  return none;
}

Engine::Engine(std::unique_ptr<Backend> backend) : m_Backend(std::move(backend)), m_Previous(g_Engine) {
  g_Engine = this;
  Time::Reset();
}

Engine::~Engine() {
  // The backend shuts down before the current engine is switched back.
  if (m_Backend) m_Backend->Shutdown();
  if (g_Engine == this) g_Engine = m_Previous;
}

Engine* Engine::Current() { return g_Engine; }

void Engine::RunPhase(FramePhase phase) {
  for (auto& system : Systems()) {
    if (system.phase != phase) continue;
    try {
      system.fn();
    } catch (const std::exception& e) {
      Log::Warning(std::string("engine system ") + system.name + ": " + e.what());
    }
  }
}

bool Engine::Frame() {
  if (m_QuitRequested) return false;
  Time::BeginFrame(m_Backend->FrameStep());
  // The stop only takes effect at the end: this frame still updates and renders, and then Frame
  // returns false.
  if (!m_Backend->PollEvents()) m_QuitRequested = true;
  RunPhase(FramePhase::Input);
  RunPhase(FramePhase::Pointer);
  m_World.RunStarts();
  m_World.RunUpdates();
  RunPhase(FramePhase::Animation);
  RunPhase(FramePhase::Audio);
  // Destroys are processed before pending scene work.
  m_World.ProcessDestroys(Time::deltaTime());
  SceneManager::ProcessPending();
  RunPhase(FramePhase::EndOfFrame);
  // An object shown during this frame starts before it is first drawn, so a picture its Start
  // swaps (a localised word, say) never shows its authored face for a frame.
  m_World.RunStarts();
  RunPhase(FramePhase::Render);
  m_Backend->Render();
  if (!m_Backend->Failure().empty()) m_QuitRequested = true;
  if (m_Observer) m_Observer();
  return !m_QuitRequested;
}

void Engine::Run(long maxFrames) {
  for (long frame = 0; maxFrames <= 0 || frame < maxFrames; ++frame) {
    if (!Frame()) break;
  }
}

}  // namespace wr
