// The browser build's start: the page has put the assets and the saved progress into its file
// system (/assets, /data) and calls main with the page address's options; main sets the game up
// as the desktop does, then hands each animation frame to the engine.
//
// The page address takes scene=NAME, lang=ja|en|zh-Hans|zh-Hant|ko, seed=N and fresh (a fresh
// install); web_library.js turns them into the usual command line.

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "platform/assets.h"
#include "platform/camera.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/play_script.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/scene_manager.h"
#include "platform/web/js_bridge.h"
#include "platform/web/web_backend.h"

namespace wr {
namespace {

std::unique_ptr<Engine> g_Engine;
WebBackend* g_Backend = nullptr;

int Fail(const std::string& message) {
  std::fprintf(stderr, "whisker-rooms: %s\n", message.c_str());
  return 2;
}

std::string BrowserLanguage() {
  char* tag = wr_js_language();
  std::string out = tag ? tag : "";
  std::free(tag);
  // "en-GB" -> "en_GB"; the script tags stay as they are ("zh-Hant").
  if (out.size() == 5 && out[2] == '-') out[2] = '_';
  return out;
}

void RunFrame() {
  if (g_Engine && !g_Engine->Frame()) emscripten_cancel_main_loop();
}

// Frame px (origin bottom-left) to the page's CSS px (origin top-left).
void FrameToPage(Vector2 screen, float& x, float& y) {
  FrameRect frame = Screen::frame();
  float ratio = g_Backend->PixelRatio() > 0 ? g_Backend->PixelRatio() : 1;
  x = (static_cast<float>(frame.x) + screen.x) / ratio;
  y = (static_cast<float>(g_Backend->CanvasHeight()) - static_cast<float>(frame.y) - screen.y) / ratio;
}

std::string PagePoint(Vector2 screen) {
  float x = 0, y = 0;
  FrameToPage(screen, x, y);
  std::ostringstream out;
  out << x << ' ' << y;
  return out.str();
}

std::string Query(const std::string& what, const std::string& arg) {
  if (!g_Engine) return "";
  if (what == "time") {
    std::ostringstream out;
    out.precision(10);
    out << g_Backend->Seconds();
    return out.str();
  }
  if (what == "scene") return SceneManager::GetActiveScene().name;
  if (what == "waiting") return SceneManager::WaitingFor();
  if (what == "active") {
    Ref<GameObject> obj = PlayScript::FindPath(arg);
    return !obj ? "missing" : obj->activeInHierarchy() ? "active" : "inactive";
  }
  if (what == "tap") {
    Ref<GameObject> obj = PlayScript::FindPath(arg);
    Vector2 screen;
    if (!obj || !PlayScript::TapPoint(*obj, screen) || !Screen::InFrame(screen.x, screen.y)) return "";
    return PagePoint(screen);
  }
  if (what == "world") {
    Ref<Camera> cam = Camera::main();
    float wx = 0, wy = 0;
    std::istringstream in(arg);
    if (!cam || !(in >> wx >> wy)) return "";
    return PagePoint(cam->WorldToScreenPoint({wx, wy, 0}).XY());
  }
  if (what == "expect") {
    // The play scripts' own check: "" when the expectation holds, else what was seen.
    std::string failure;
    if (PlayScript::CheckExpectation(*g_Engine, "expect " + arg, failure)) return "";
    const std::string prefix = "expectation:1: ";
    return failure.rfind(prefix, 0) == 0 ? failure.substr(prefix.size()) : failure;
  }
  if (what == "pref") {
    if (!Prefs::HasKey(arg)) return "";
    std::ostringstream out;
    float f = Prefs::GetFloat(arg, 0);
    if (f != 0) {
      out << f;
    } else {
      out << Prefs::GetInt(arg, 0);
    }
    return out.str();
  }
  return "";
}

}  // namespace
}  // namespace wr

extern "C" {

// Pointer events from the page: kind 0 mouse, 1 touch, 2 pen; phase 0 down, 1 move, 2 up,
// 3 cancel; x, y in canvas px from its top-left corner. 1 when the game took it.
EMSCRIPTEN_KEEPALIVE int wr_web_pointer(int kind, int id, int phase, float x, float y) {
  if (!wr::g_Backend) return 0;
  return wr::g_Backend->Pointers().Handle(static_cast<wr::PointerKind>(kind), id, static_cast<wr::PointerPhase>(phase),
                                          x, y)
             ? 1
             : 0;
}

EMSCRIPTEN_KEEPALIVE void wr_web_cancel_pointers() {
  if (wr::g_Backend) wr::g_Backend->Pointers().CancelAll();
}

// The back key (Escape, or the browser's back gesture).
EMSCRIPTEN_KEEPALIVE void wr_web_key(int down) { wr::Input::InjectKey(wr::KeyCode::Escape, down != 0); }

// What automation (the browser test, a person at the console) may ask of the running game:
// time, scene, waiting, active PATH, tap PATH, world "X Y", pref KEY, expect "WHAT ARGS" (a play
// script's expectation: empty when it holds). The answer lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* wr_web_query(const char* what, const char* arg) {
  static std::string answer;
  answer = wr::Query(what ? what : "", arg ? arg : "");
  return answer.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
  using namespace wr;
  std::vector<std::string> args(argv + 1, argv + argc);
  ParseResult parsed = ParseCommandLine(args);
  if (!parsed.error.empty()) return Fail(parsed.error);
  const Options& o = parsed.options;
  if (o.headless || o.checkContent || !o.playScript.empty() || o.ads != "none") {
    return Fail("the browser build takes only --scene, --lang, --seed and --fresh-data");
  }
  Device::SetPlatform(RuntimePlatform::Web);
  Assets::SetRoot("/assets");
  if (!Assets::RootExists()) return Fail("no assets in the page's file system");
  std::vector<std::string> buildErrors;
  if (!SceneManager::LoadBuildList(&buildErrors)) return Fail(buildErrors.empty() ? "broken scene list" : buildErrors[0]);
  std::string scene = o.scene.empty() ? SceneManager::SceneNameAt(0) : o.scene;
  if (scene.empty() || !SceneManager::SceneFileExists(scene)) return Fail("unknown scene '" + scene + "'");

  Prefs::Open("/data");
  Prefs::SetSavedObserver([](const std::string& file) { wr_js_prefs_saved(file.c_str()); });
  if (o.freshData) {
    Prefs::DeleteAll();
    Prefs::Save();
  }
  if (o.seed) Random::Seed(*o.seed);
  Device::SetLanguageSource(BrowserLanguage);
  if (!o.lang.empty()) Device::SetLanguageOverride(DeviceTagFor(o.lang));
  Device::SetUrlOpener([](const std::string& url) { wr_js_open_url(url.c_str()); });

  auto backend = std::make_unique<WebBackend>();
  g_Backend = backend.get();
  g_Engine = std::make_unique<Engine>(std::move(backend));
  g_Backend->PollEvents();
  SceneManager::SetReadyCheck([](const std::string& name) { return wr_js_scene_ready(name.c_str()) != 0; });
  if (!SceneManager::LoadNow(scene, false)) return Fail("the scene '" + scene + "' could not be loaded");
  emscripten_set_main_loop(RunFrame, 0, 0);
  return 0;
}
