/*
 * Finds the window module beside the running program, loads it with dlopen and lets the factory it
 * exports make the backend; a failed load or lookup gives null and one line in error.
 */
#include "app/window_backend.h"

#include <dlfcn.h>

#include <filesystem>

#include "platform/sdl/sdl_module.h"
#include "platform/start_timeline.h"

namespace wr {

namespace fs = std::filesystem;

std::string WindowModulePath() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // Without the /proc link the module is looked for in the working directory.
  fs::path dir = ec ? fs::current_path(ec) : exe.parent_path();
  return (dir / kWindowModuleFile).string();
}

std::unique_ptr<Backend> OpenWindowBackend(const SdlBackendOptions& options, std::string& error) {
  const std::string path = WindowModulePath();
  // Kept loaded until the process ends: SDL's threads and exit handlers live in it.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    // dlerror clears its message once read, so it is called a single time and the result kept.
    const char* why = dlerror();
    error = "cannot load the window backend '" + path + "' (" + (why ? why : "unknown error") +
            "); run with --headless";
    return nullptr;
  }
  StartTimeline::Mark("window module loaded");
  auto create = reinterpret_cast<WindowBackendFactory>(dlsym(module, kWindowModuleEntry));
  if (!create) {
    error = "the window backend '" + path + "' has no entry point; run with --headless";
    return nullptr;
  }
  return std::unique_ptr<Backend>(create(&options, &error));
}

}  // namespace wr
