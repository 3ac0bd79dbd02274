#pragma once
// The window backend as a loadable module: the program and the module agree on this one symbol.
// Both are built from the same sources in one build, so they share the engine layer's types.

#include <string>

namespace wr {
class Backend;
struct SdlBackendOptions;
}  // namespace wr

// The module's file name, looked for next to the program.
inline constexpr const char* kWindowModuleFile = "whisker-rooms-sdl.so";
inline constexpr const char* kWindowModuleEntry = "wr_create_window_backend";

// Opens the window; null with one line in *error. The caller owns the backend.
extern "C" wr::Backend* wr_create_window_backend(const wr::SdlBackendOptions* options, std::string* error);
using WindowBackendFactory = wr::Backend* (*)(const wr::SdlBackendOptions*, std::string*);
