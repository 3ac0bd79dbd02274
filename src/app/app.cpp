/*
 * Turns the command line into one run of the program and its exit code. Help, the content check
 * and the stage solver each return early, before any saved data is opened or an engine exists. A
 * normal run settles the start scene and the play script first, then the preferences, then the
 * backend and engine, and loads the scene last. From there either the script or the engine's own
 * loop drives the frames, and both paths end by saving preferences and writing the bench report if
 * one was asked for.
 */
#include "app/app.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/bench_report.h"
#include "app/command_line.h"
#include "app/content_check.h"
#include "platform/assets.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/play_script.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/scene_manager.h"
#include "platform/start_timeline.h"
#include "publisher/orvanta_sdk.h"
#include "publisher/simulated_library.h"
#include "publisher/simulated_video_card.h"
#include "solver/stage_solver.h"
#if defined(WR_HAVE_SDL)
#include "app/window_backend.h"
#endif

namespace wr {

namespace fs = std::filesystem;

namespace {
// The code 2 means the run could not be carried out. It stays apart from 1, which RunApp gives for
// content faults or a failed play script.
int Fail(const std::string& message) {
  std::fprintf(stderr, "whisker-rooms: %s\n", message.c_str());
  return 2;
}

// Proves the directory writable by really creating a file in it, then removes that file. The
// result of create_directories is not tested, because it is also false for a directory that
// already exists; is_directory decides instead. The error_code overloads report filesystem errors
// without throwing.
bool DataDirUsable(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir, ec)) return false;
  fs::path probe = fs::path(dir) / ".write-test";
  FILE* f = std::fopen(probe.c_str(), "w");
  if (!f) return false;
  std::fclose(f);
  fs::remove(probe, ec);
  return true;
}
}  // namespace

// A variable that is set but empty counts as unset. With no XDG_DATA_HOME and HOME=/home/u the
// result is /home/u/.local/share/whisker-rooms; with neither, the folder is relative to the
// working directory.
std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/whisker-rooms";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/whisker-rooms";
  return ".whisker-rooms";
}

int RunApp(const std::vector<std::string>& args) {
  // Taken before anything else, so that the bench report's start time also covers parsing and
  // set-up.
  const auto started = std::chrono::steady_clock::now();
  ParseResult parsed = ParseCommandLine(args);
  if (!parsed.error.empty()) return Fail(parsed.error + " (see --help)");
  const Options& o = parsed.options;
  if (o.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (!o.assetsDir.empty()) Assets::SetRoot(o.assetsDir);
  if (!Assets::RootExists()) return Fail("no assets folder at '" + Assets::Root() + "' (set --assets DIR)");

  if (o.checkContent) {
    // The log is silenced only during the check, so the fault list comes out without log lines
    // mixed in. Faults go to stderr and notes to stdout.
    Log::SetQuiet(true);
    auto faults = ContentCheck::Run();
    Log::SetQuiet(false);
    for (const auto& f : faults) std::fprintf(stderr, "%s\n", f.c_str());
    for (const auto& note : ContentCheck::Notes()) std::fprintf(stdout, "%s\n", note.c_str());
    std::fprintf(stderr, "content check: %zu fault%s\n", faults.size(), faults.size() == 1 ? "" : "s");
    return faults.empty() ? 0 : 1;
  }

  if (!o.solveScene.empty()) {
    std::vector<std::string> listErrors;
    if (!SceneManager::LoadBuildList(&listErrors)) return Fail(listErrors.empty() ? "broken scene list" : listErrors[0]);
    if (!SceneManager::SceneFileExists(o.solveScene)) return Fail("unknown scene '" + o.solveScene + "'");
    solve::SolveOptions solve;
    solve.scene = o.solveScene;
    solve.bonus = o.bonus;
    solve.witnessDir = o.witnessDir;
    std::ostringstream report;
    // The solver's result becomes the exit code unchanged, and its report is printed whatever that
    // result is.
    int result = solve::RunSolve(solve, report);
    std::fputs(report.str().c_str(), stdout);
    return result;
  }

  std::vector<std::string> buildErrors;
  if (!SceneManager::LoadBuildList(&buildErrors)) return Fail(buildErrors.empty() ? "broken scene list" : buildErrors[0]);
  // Without --scene the game starts in the first scene of the build list.
  std::string scene = o.scene.empty() ? SceneManager::SceneNameAt(0) : o.scene;
  if (scene.empty() || !SceneManager::SceneFileExists(scene)) return Fail("unknown scene '" + scene + "'");
  PlayScript script;
  if (!o.playScript.empty()) {
    std::error_code ec;
    if (!fs::is_regular_file(o.playScript, ec)) return Fail("cannot read the play script '" + o.playScript + "'");
    std::string error;
    if (!script.Load(o.playScript, error)) return Fail(error);
    // A positive --frames replaces the script's own frame limit; otherwise that limit stands.
    if (o.frames > 0) script.maxFrames = o.frames;
    // A script that begins with "load SCENE" starts the game there, as a direct start would.
    if (o.scene.empty()) {
      // Asked for only when --scene is absent, so an explicit scene wins over the script's first
      // command.
      std::string start = script.TakeStartScene();
      if (!start.empty()) {
        if (!SceneManager::SceneFileExists(start)) return Fail("unknown scene '" + start + "' in " + o.playScript);
        scene = start;
      }
    }
  }

  std::string dataDir = o.dataDir.empty() ? DefaultDataDir() : o.dataDir;
  if (!DataDirUsable(dataDir)) return Fail("cannot use the data directory '" + dataDir + "'");
  Prefs::Open(dataDir);
  // The order matters: the store is opened, then cleared if asked, and only then given the
  // script's leading preferences, which a later clearing would wipe out.
  if (o.freshData && !Prefs::StartFresh()) return Fail("cannot clear the saved data in '" + dataDir + "'");
  if (!o.playScript.empty()) script.ApplyLeadingPrefs();
  if (o.seed) Random::Seed(*o.seed);
  if (!o.lang.empty()) Device::SetLanguageOverride(DeviceTagFor(o.lang));
  // Publisher services: absent on the desktop unless asked to simulate them.
  if (o.ads == "simulated") {
    auto library = std::make_shared<com::orvanta::sdk::SimulatedLibrary>();
    // Long enough to see the stand-in card and its countdown, short enough for the play scripts.
    library->SetVideoLength(std::chrono::milliseconds(1500));
    com::orvanta::sdk::OrvantaSDK::InstallLibrary(library);
    // The lambda holds its own shared pointer, so the library lives at least as long as the script
    // can ask whether it is idle.
    script.outsideWorkPending = [library] { return !library->IsIdle(); };
  }

  StartTimeline::Mark("command line, scene list and prefs");
  std::unique_ptr<Backend> backend;
  if (o.headless) {
    backend = std::make_unique<HeadlessBackend>();
    // Each side falls back on its own: a width of 720 with no height gives 720 by 1920.
    Screen::SetWindowSize(o.screenWidth > 0 ? o.screenWidth : 1080, o.screenHeight > 0 ? o.screenHeight : 1920);
  } else {
#if defined(WR_HAVE_SDL)
    SdlBackendOptions window;
    // Without a width, both sides keep the defaults of SdlBackendOptions.
    if (o.screenWidth > 0) {
      window.width = o.screenWidth;
      window.height = o.screenHeight;
    }
    window.screenshotsDir = o.screenshotsDir;
    window.dataDir = dataDir;
    window.pointerScripted = !o.playScript.empty();
    std::string error;
    backend = OpenWindowBackend(window, error);
    if (!backend) return Fail(error);
#else
    return Fail("this build has no window backend (built without SDL); run with --headless");
#endif
  }
  Engine engine(std::move(backend));
  if (o.ads == "simulated") SimulatedVideoCard::Install();
  BenchRun bench{.started = started, .scene = scene, .script = o.playScript};
  // Having no report to write counts as success, so both endings below can call this without
  // checking the option.
  auto writeBench = [&]() -> bool {
    if (o.benchReport.empty()) return true;
    std::string error;
    if (WriteBenchReport(o.benchReport, engine, bench, error)) return true;
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  };
  if (!SceneManager::LoadNow(scene, false)) return Fail("the scene '" + scene + "' could not be loaded");
  StartTimeline::Mark("first scene loaded");
  // A window that turns out not to take drawing stops the run: that, not what it cut short, is the error.
  const std::string& backendFailure = engine.GetBackend().Failure();
  if (!o.playScript.empty()) {
    int result = script.Run(engine, o.screenshotsDir);
    // Tested before the script's own result, so a failed window ends with 2 and its own message,
    // and neither preferences nor a report are written.
    if (!backendFailure.empty()) return Fail(backendFailure);
    for (const auto& note : script.Notes()) std::fprintf(stderr, "%s\n", note.c_str());
    // Preferences and the report are written before the result is looked at, so a failed script
    // leaves them too. If the report cannot be written, the exit code is 2 even when the script
    // also failed.
    Prefs::Save();
    if (!writeBench()) return 2;
    if (result != 0) {
      std::fprintf(stderr, "%s\n", script.Failure().c_str());
      return 1;
    }
    std::fprintf(stdout, "%s: %zu commands passed\n", o.playScript.c_str(), script.Commands().size());
    return 0;
  }
  engine.Run(o.frames);
  if (!backendFailure.empty()) return Fail(backendFailure);
  Prefs::Save();
  if (!writeBench()) return 2;
  // A bounded window run with --screenshots leaves a picture of its last frame.
  if (o.frames > 0 && !o.screenshotsDir.empty() && !engine.GetBackend().IsHeadless()) {
    std::string name = scene;
    // A slash in the scene name would be read as a folder. Scene "A/B" after 120 frames is saved
    // as A_B-frame120.png.
    std::replace(name.begin(), name.end(), '/', '_');
    std::string file = (fs::path(o.screenshotsDir) / (name + "-frame" + std::to_string(o.frames) + ".png")).string();
    if (!engine.GetBackend().Screenshot(file)) return Fail("cannot write the screenshot '" + file + "'");
  }
  return 0;
}

}  // namespace wr
