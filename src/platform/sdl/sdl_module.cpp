// The entry point of the window backend built as a module (whisker-rooms-sdl.so), which the
// program loads only for a window run.
#include "platform/sdl/sdl_module.h"

#include "platform/sdl/sdl_backend.h"

extern "C" wr::Backend* wr_create_window_backend(const wr::SdlBackendOptions* options, std::string* error) {
  if (!options || !error) return nullptr;
  return wr::CreateSdlBackend(*options, *error).release();
}
