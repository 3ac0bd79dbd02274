#pragma once
// Opens the window backend, which lives in a module next to the program (whisker-rooms-sdl.so):
// headless runs never load SDL or the libraries it brings.

#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/sdl/sdl_backend.h"

namespace wr {

// The window backend, or null with one line in error (no module, or no display).
std::unique_ptr<Backend> OpenWindowBackend(const SdlBackendOptions& options, std::string& error);

// Where the program looks for the module: the folder of the running program.
std::string WindowModulePath();

}  // namespace wr
