#pragma once
// Pictures that are one plain colour over their whole canvas (fade boards, dims, tints): an SVG
// whose only drawing is a rectangle filling its view box with a flat colour. The window and the
// page draw such a picture as a coloured quad (or a clear), with no raster to make, upload or keep.

#include <optional>
#include <string>

#include "platform/types.h"

namespace wr {

// The colour (its alpha from the rectangle's opacity) of an SVG document that is such a picture;
// none for anything else: other shapes, strokes, rounded corners, transforms, gradients, a
// rectangle that leaves part of the canvas, or markup this reader does not know.
std::optional<Color> PlainSvgColour(const std::string& svgText);

// The same for a file: only small files are read (a plain picture is a few hundred bytes).
std::optional<Color> PlainSvgFileColour(const std::string& file);

}  // namespace wr
