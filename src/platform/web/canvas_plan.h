#pragma once
// What the canvas can leave out or do more cheaply in a frame, worked out from the draw list alone
// (no browser code: tested with the engine's tests). A plain picture (one flat colour over its
// canvas) is a filled quad; the topmost opaque plain picture over the whole frame hides all under
// it, so the frame starts with it as its fill; a run clipped by one opaque upright plain mask is
// clipped to the mask's rectangle instead of composed through the scratch canvases.

#include <cstddef>
#include <functional>
#include <optional>

#include "platform/render_model.h"

namespace wr {

// The colour of a plain picture (its alpha from the picture's opacity); none for any other.
using PlainColourOf = std::function<std::optional<Color>(const Sprite& sprite)>;

struct CanvasFrameStart {
  Color fill;                // what the frame is filled with before anything is drawn
  size_t firstDrawn = 0;     // the items before it are hidden under a cover
};

// The fill and first item drawn of a frame of frameW x frameH px.
CanvasFrameStart PlanFrameStart(const DrawList& list, int frameW, int frameH, const PlainColourOf& plainColourOf);

// A rectangle in frame-local px (origin top-left, y down).
struct CanvasClip {
  float x = 0, y = 0, width = 0, height = 0;
};

// The rectangle the masked run starting at `first` is clipped to, when its items show inside one
// mask that is an opaque plain picture drawn upright; none when the run must be composed.
std::optional<CanvasClip> RectangularRunClip(const DrawList& list, size_t first, float frameHeight,
                                             const PlainColourOf& plainColourOf);

// A plain colour tinted by an item's colour.
Color TintedPlain(Color plain, Color tint);

}  // namespace wr
