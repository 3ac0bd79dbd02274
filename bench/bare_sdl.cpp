// The reference for the game's window benchmarks: a plain SDL2 program that draws the same pictures at
// the same sizes, in the same order and with the same renderer as one frame of the game (read from a
// --bench report's typical frame: the one most of its settled frames drew), with nothing else: no
// engine, no scene, no caches. The frame file says what the game did: whether it cleared the frame
// (not under an opaque picture over all of it), each texture's size and whether it was sampled
// smoothly (a picture drawn scaled) or nearest, and which quads had no texture (a plain colour).
//   bare_sdl --frame FILE --width W --height H [--frames N] [--software] [--unpaced] [--report OUT]
// Frames are held to 60 a second as the game holds its own without vsync (the wait is outside the
// timed span): a frame drawn right after the last one finds the GL's threads awake and its pictures
// in the caches, and costs a software GL about half of one drawn after the wait. --unpaced draws
// them back to back.
//   bare_sdl --empty --width W --height H [--report OUT]     (a window, one clear, one present)

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include <time.h>

#include "platform/sdl/axis_aligned_pixels.h"

namespace {

const auto g_ProgramStart = std::chrono::steady_clock::now();

struct Quad {
  SDL_Texture* texture = nullptr;  // null: a plain colour
  SDL_Vertex v[4];
  SDL_Rect clip{0, 0, 0, 0};
  // A plain colour along the axes is filled as a rectangle (`pixels`), as a plain program would.
  bool rectangle = false;
  SDL_Rect pixels{0, 0, 0, 0};
};

struct Frame {
  bool clear = false;
  SDL_Color clearColour{0, 0, 0, 255};
  std::vector<Quad> quads;
};

double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// The program's start on the system's monotonic clock (ms), as the game reports it.
double StartOnMonotonicClockMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  double nowMs = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
  return nowMs - Ms(g_ProgramStart, std::chrono::steady_clock::now());
}

long PeakResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

// The texture the game drew the item with: its raster size and its sampling.
SDL_Texture* Load(SDL_Renderer* r, const nlohmann::json& item) {
  std::string file = item.value("file", "");
  SDL_Surface* s = nullptr;
  if (item.value("svg", 0) == 1) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (rw) {
      s = IMG_LoadSizedSVG_RW(rw, std::max(1, item.value("tw", 1)), std::max(1, item.value("th", 1)));
      SDL_RWclose(rw);
    }
  } else {
    s = IMG_Load(file.c_str());
  }
  if (!s) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_FreeSurface(s);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, item.value("linear", 0) == 1 ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return t;
}

Uint8 Channel(const nlohmann::json& v) { return static_cast<Uint8>(std::clamp(v.get<float>(), 0.0f, 1.0f) * 255 + 0.5f); }

Quad MakeQuad(SDL_Renderer* r, const nlohmann::json& item, int height) {
  const auto& c = item["c"];
  const auto& rgba = item["rgba"];
  Quad q;
  if (item.contains("file")) q.texture = Load(r, item);
  static const float kU[4] = {0, 1, 1, 0}, kV[4] = {1, 1, 0, 0};
  bool flipX = false, flipY = false;
  if (item.contains("flip")) {
    flipX = item["flip"][0].get<int>() == 1;
    flipY = item["flip"][1].get<int>() == 1;
  }
  SDL_Color col{Channel(rgba[0]), Channel(rgba[1]), Channel(rgba[2]), Channel(rgba[3])};
  for (int k = 0; k < 4; ++k) {
    SDL_FPoint at{c[2 * k].get<float>(), static_cast<float>(height) - c[2 * k + 1].get<float>()};
    SDL_FPoint uv{flipX ? 1 - kU[k] : kU[k], flipY ? 1 - kV[k] : kV[k]};
    q.v[k] = SDL_Vertex{at, col, uv};
  }
  if (!q.texture && !item.contains("file")) q.rectangle = wr::AxisAlignedPixels(q.v, q.pixels);
  const auto& clip = item["clip"];
  float x0 = clip[0].get<float>(), y0 = clip[1].get<float>(), x1 = clip[2].get<float>(), y1 = clip[3].get<float>();
  if (x1 > x0 && y1 > y0) {
    q.clip = SDL_Rect{static_cast<int>(x0 + 0.5f), static_cast<int>(static_cast<float>(height) - y1 + 0.5f),
                      static_cast<int>(x1 - x0 + 0.5f), static_cast<int>(y1 - y0 + 0.5f)};
  }
  return q;
}

// The frame file: a clear line first when the game cleared, then one line a quad. A line that is
// not what is expected ends the program with its number.
bool ReadFrame(SDL_Renderer* r, const std::string& file, int height, Frame& frame) {
  std::ifstream in(file);
  if (!in) {
    std::fprintf(stderr, "bare_sdl: cannot read the frame file '%s'\n", file.c_str());
    return false;
  }
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty()) continue;
    auto item = nlohmann::json::parse(line, nullptr, false);
    try {
      if (item.is_object() && item.contains("clear")) {
        const auto& rgb = item["clear"];
        frame.clear = true;
        frame.clearColour = SDL_Color{rgb[0].get<Uint8>(), rgb[1].get<Uint8>(), rgb[2].get<Uint8>(), 255};
        continue;
      }
      if (!item.is_object() || !item["c"].is_array() || item["c"].size() != 8 || !item["rgba"].is_array() ||
          item["rgba"].size() != 4 || !item["clip"].is_array() || item["clip"].size() != 4) {
        throw std::runtime_error("not a quad");
      }
      frame.quads.push_back(MakeQuad(r, item, height));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "bare_sdl: line %d of '%s' is not a clear or a quad (%s)\n", number, file.c_str(), e.what());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string frameFile, report;
  int width = 540, height = 960, frames = 600;
  bool software = false, empty = false, paced = true;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--frame") frameFile = next();
    else if (a == "--width") width = std::atoi(next().c_str());
    else if (a == "--height") height = std::atoi(next().c_str());
    else if (a == "--frames") frames = std::atoi(next().c_str());
    else if (a == "--report") report = next();
    else if (a == "--software") software = true;
    else if (a == "--empty") empty = true;
    else if (a == "--unpaced") paced = false;
    else {
      std::fprintf(stderr, "bare_sdl: unknown argument '%s'\n", a.c_str());
      return 2;
    }
  }
  if (width <= 0 || height <= 0 || frames <= 0 || (!empty && frameFile.empty())) {
    std::fprintf(stderr, "usage: bare_sdl --frame FILE --width W --height H [--frames N] [--software] [--unpaced] [--report OUT]\n");
    return 2;
  }
  // Each step's end in ms since the program's statics, as the game's report lists its own.
  nlohmann::json steps = nlohmann::json::array();
  auto mark = [&](const char* step) {
    steps.push_back({{"step", step}, {"ms", Ms(g_ProgramStart, std::chrono::steady_clock::now())}});
  };
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
    return 2;
  }
  mark("SDL video");
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
  mark("window");
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
  mark("renderer and GL context");
  if (!window || !r) {
    std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
    return 2;
  }
  Frame frame;
  if (empty) {
    frame.clear = true;
  } else if (!ReadFrame(r, frameFile, height, frame)) {
    return 2;
  }
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  std::vector<double> ms;
  double firstPresent = 0;
  const double frameMs = 1000.0 / 60.0;
  auto previous = std::chrono::steady_clock::now();
  for (int f = 0; f < (empty ? 1 : frames); ++f) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    double since = Ms(previous, std::chrono::steady_clock::now());
    if (paced && f > 0 && since < frameMs) SDL_Delay(static_cast<Uint32>(frameMs - since));
    previous = std::chrono::steady_clock::now();
    auto begin = previous;
    if (frame.clear) {
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(r, frame.clearColour.r, frame.clearColour.g, frame.clearColour.b, 255);
      SDL_RenderClear(r);
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    for (const Quad& q : frame.quads) {
      if (q.clip.w > 0) SDL_RenderSetClipRect(r, &q.clip);
      if (q.rectangle) {
        if (q.pixels.w > 0 && q.pixels.h > 0) {
          SDL_SetRenderDrawColor(r, q.v[0].color.r, q.v[0].color.g, q.v[0].color.b, q.v[0].color.a);
          SDL_RenderFillRect(r, &q.pixels);
        }
      } else {
        SDL_RenderGeometry(r, q.texture, q.v, 4, kIndices, 6);
      }
      if (q.clip.w > 0) SDL_RenderSetClipRect(r, nullptr);
    }
    SDL_RenderPresent(r);
    auto end = std::chrono::steady_clock::now();
    if (f == 0) {
      firstPresent = Ms(g_ProgramStart, end);
      mark("first present");
    }
    ms.push_back(Ms(begin, end));
  }
  std::vector<double> settled(ms.begin() + std::min<std::ptrdiff_t>(60, static_cast<std::ptrdiff_t>(ms.size())),
                              ms.end());
  nlohmann::json out{{"render_ms_median", Percentile(settled, 0.5)},
                     {"render_ms_p99", Percentile(settled, 0.99)},
                     {"first_present_ms", firstPresent},
                     {"start_monotonic_ms", StartOnMonotonicClockMs()},
                     {"start_steps", steps},
                     {"peak_rss_kib", PeakResidentKiB()},
                     {"quads", frame.quads.size()}};
  if (!report.empty()) std::ofstream(report) << out.dump(1) << "\n";
  std::printf("%s\n", out.dump().c_str());
  for (Quad& q : frame.quads) {
    if (q.texture) SDL_DestroyTexture(q.texture);
  }
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
