#pragma once
// The pixels of a plain quad whose sides run along the axes, for filling it as a rectangle. The
// game's renderer and bench/bare_sdl (the plain program it is measured against) both use it, so
// both fill the same pixels the same way.

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace wr {

// The pixels of a quad whose sides run along the axes (turned a quarter or not), as a rectangle:
// those whose centres lie inside it, the left and top edges counted and the right and bottom not,
// which are the pixels its two triangles cover. False for a quad turned any other way, or with a
// corner that is not a finite number.
inline bool AxisAlignedPixels(const SDL_Vertex v[4], SDL_Rect& out) {
  constexpr float kTolerance = 0.01f;
  auto same = [](float a, float b) { return std::fabs(a - b) < kTolerance; };
  const SDL_FPoint &a = v[0].position, &b = v[1].position, &c = v[2].position, &d = v[3].position;
  const bool upright = same(a.y, b.y) && same(b.x, c.x) && same(c.y, d.y) && same(d.x, a.x);
  const bool quarterTurn = same(a.x, b.x) && same(b.y, c.y) && same(c.x, d.x) && same(d.y, a.y);
  if (!upright && !quarterTurn) return false;
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(c.x) || !std::isfinite(c.y)) return false;
  // Far past any target, so the pixel numbers fit an int however far off the quad lies.
  auto first = [](float edge) { return static_cast<int>(std::ceil(std::clamp(edge, -1e7f, 1e7f) - 0.5f)); };
  const int x0 = first(std::min(a.x, c.x)), x1 = first(std::max(a.x, c.x));
  const int y0 = first(std::min(a.y, c.y)), y1 = first(std::max(a.y, c.y));
  out = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
  return true;
}

}  // namespace wr
