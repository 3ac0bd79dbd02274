// The reference for the game's window benchmarks: a plain SDL2 program that draws the same pictures at
// the same sizes, in the same order and with the same renderer as one frame of the game (read from a
// --bench report's typical frame: the one most of its settled frames drew), with nothing else: no
// engine, no scene, no caches.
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
#include <string>
#include <vector>

#include <time.h>

namespace {

const auto g_ProgramStart = std::chrono::steady_clock::now();

struct Quad {
  SDL_Texture* texture = nullptr;
  SDL_Vertex v[4];
  SDL_Rect clip{0, 0, 0, 0};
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

SDL_Texture* Load(SDL_Renderer* r, const nlohmann::json& item, float drawW) {
  std::string file = item.value("file", "");
  SDL_Surface* s = nullptr;
  if (item.value("svg", 0) == 1) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (rw) {
      s = IMG_LoadSizedSVG_RW(rw, std::max(1, static_cast<int>(drawW + 0.99f)), 0);
      SDL_RWclose(rw);
    }
  } else {
    s = IMG_Load(file.c_str());
  }
  if (!s) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_FreeSurface(s);
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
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
  std::vector<Quad> quads;
  if (!empty) {
    std::ifstream in(frameFile);
    std::string line;
    while (std::getline(in, line)) {
      auto item = nlohmann::json::parse(line, nullptr, false);
      if (item.is_discarded() || !item.is_object()) continue;
      const auto& c = item["c"];
      const auto& rgba = item["rgba"];
      Quad q;
      float cx[4], cy[4];
      for (int k = 0; k < 4; ++k) {
        cx[k] = c[2 * k].get<float>();
        cy[k] = static_cast<float>(height) - c[2 * k + 1].get<float>();
      }
      float drawW = std::hypot(cx[1] - cx[0], cy[1] - cy[0]);
      q.texture = Load(r, item, drawW);
      static const float kU[4] = {0, 1, 1, 0}, kV[4] = {1, 1, 0, 0};
      SDL_Color col{static_cast<Uint8>(rgba[0].get<float>() * 255), static_cast<Uint8>(rgba[1].get<float>() * 255),
                    static_cast<Uint8>(rgba[2].get<float>() * 255), static_cast<Uint8>(rgba[3].get<float>() * 255)};
      for (int k = 0; k < 4; ++k) q.v[k] = SDL_Vertex{{cx[k], cy[k]}, col, {kU[k], kV[k]}};
      const auto& clip = item["clip"];
      float x0 = clip[0].get<float>(), y0 = clip[1].get<float>(), x1 = clip[2].get<float>(), y1 = clip[3].get<float>();
      if (x1 > x0 && y1 > y0) {
        q.clip = SDL_Rect{static_cast<int>(x0 + 0.5f), static_cast<int>(static_cast<float>(height) - y1 + 0.5f),
                          static_cast<int>(x1 - x0 + 0.5f), static_cast<int>(y1 - y0 + 0.5f)};
      }
      quads.push_back(q);
    }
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
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const Quad& q : quads) {
      if (q.clip.w > 0) SDL_RenderSetClipRect(r, &q.clip);
      SDL_RenderGeometry(r, q.texture, q.v, 4, kIndices, 6);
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
                     {"quads", quads.size()}};
  if (!report.empty()) std::ofstream(report) << out.dump(1) << "\n";
  std::printf("%s\n", out.dump().c_str());
  for (Quad& q : quads) SDL_DestroyTexture(q.texture);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
