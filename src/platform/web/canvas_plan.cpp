/*
 * Finds two shortcuts for a frame by comparing the bounding boxes of quads with the frame and
 * asking for the flat colour of their pictures. PlanFrameStart scans the draw list backwards for a
 * cover and returns its tinted colour as the fill. RectangularRunClip turns the mask of one run
 * into a rectangle. Neither changes the list or keeps state, and when the conditions fail they
 * return the list's clear colour or no clip, so the caller draws in full.
 */
#include "platform/web/canvas_plan.h"

#include <algorithm>
#include <cmath>

namespace wr {

namespace {
constexpr float kEdge = 0.5f;    // px a cover may fall short of the frame's edge (rounding)
constexpr float kUpright = 0.01f;

// Corners run bottom-left, bottom-right, top-right, top-left, so a level bottom edge and a plumb
// left edge are enough to rule out rotation. Only then does BoxOf describe the quad itself and not
// just its surroundings.
bool Upright(const Vector2 c[4]) {
  return std::fabs(c[0].y - c[1].y) < kUpright && std::fabs(c[0].x - c[3].x) < kUpright;
}

struct Box {
  float minX, minY, maxX, maxY;
};

Box BoxOf(const Vector2 c[4]) {
  return {std::min({c[0].x, c[1].x, c[2].x, c[3].x}), std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
          std::max({c[0].x, c[1].x, c[2].x, c[3].x}), std::max({c[0].y, c[1].y, c[2].y, c[3].y})};
}

std::optional<Color> OpaquePlain(const SpriteRef& sprite, const PlainColourOf& plainColourOf) {
  if (!sprite || !sprite->isSvg) return std::nullopt;
  std::optional<Color> colour = plainColourOf(*sprite);
  if (!colour || colour->a < 1) return std::nullopt;
  return colour;
}

bool CoversFrame(const DrawItem& item, int frameW, int frameH) {
  if (item.kind == DrawKind::Text || item.color.a < 1 || item.maskInteraction != SpriteMaskInteraction::None ||
      !Upright(item.corners)) {
    return false;
  }
  Box box = BoxOf(item.corners);
  // For a frame 1080 wide, a box from 0.3 to 1079.6 still covers it; one ending at 1079.4 does
  // not.
  return box.minX <= kEdge && box.minY <= kEdge && box.maxX >= static_cast<float>(frameW) - kEdge &&
         box.maxY >= static_cast<float>(frameH) - kEdge;
}
}  // namespace

Color TintedPlain(Color plain, Color tint) {
  return Color(plain.r * tint.r, plain.g * tint.g, plain.b * tint.b, plain.a * tint.a);
}

CanvasFrameStart PlanFrameStart(const DrawList& list, int frameW, int frameH, const PlainColourOf& plainColourOf) {
  // From the top down: the first cover found hides everything drawn before it.
  for (size_t i = list.items.size(); i-- > 0;) {
    const DrawItem& item = list.items[i];
    if (!CoversFrame(item, frameW, frameH)) continue;
    if (std::optional<Color> plain = OpaquePlain(item.sprite, plainColourOf)) {
      // The cover itself is skipped too, since the fill already shows its colour: a cover at index
      // 4 gives 5.
      return {TintedPlain(*plain, item.color), i + 1};
    }
  }
  return {list.clearColor, 0};
}

std::optional<CanvasClip> RectangularRunClip(const DrawList& list, size_t first, float frameHeight,
                                             const PlainColourOf& plainColourOf) {
  if (first >= list.items.size()) return std::nullopt;
  const DrawItem& head = list.items[first];
  if (head.maskInteraction != SpriteMaskInteraction::VisibleInsideMask || head.masks.size() != 1) return std::nullopt;
  int index = head.masks.front();
  if (index < 0 || static_cast<size_t>(index) >= list.masks.size()) return std::nullopt;
  const DrawMask& mask = list.masks[static_cast<size_t>(index)];
  if (!Upright(mask.corners) || !OpaquePlain(mask.sprite, plainColourOf)) return std::nullopt;
  Box box = BoxOf(mask.corners);
  // The top edge becomes y: in a frame 1000 high, a box from y 100 to 300 gives y 700 and height
  // 200.
  return CanvasClip{box.minX, frameHeight - box.maxY, box.maxX - box.minX, box.maxY - box.minY};
}

}  // namespace wr
