// What the canvas leaves out or clips: a plain opaque cover over the whole frame hides what lies
// under it and fills the frame; one opaque upright plain mask clips its run to a rectangle. Built
// from small draw lists made in code, with the plain colours of their pictures given by name.

#include <gtest/gtest.h>

#include <map>

#include "platform/web/canvas_plan.h"

namespace wr {
namespace {

// Builds small draw lists by hand and gives them to two planning functions, one deciding where a
// frame's drawing starts and what colour fills it first, the other whether a masked run can be
// clipped to a rectangle. The helpers make pictures and boxes, and a lookup function stands in for
// reading a picture's plain colour. Both tests walk a table of cases, building a new list for each
// so that nothing carries over. Coordinates are frame px with y up.
constexpr int kW = 540, kH = 960;

// The flag sets the file's extension and isSvg together, so a picture's path and its type cannot
// disagree.
SpriteRef Picture(const std::string& name, bool svg = true) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->file = "/assets/" + name + (svg ? ".svg" : ".png");
  sprite->isSvg = svg;
  return sprite;
}

// The pictures' plain colours; a name not listed is a picture with a raster.
PlainColourOf Plains(std::map<std::string, Color> plains) {
  // The map is captured by copy, so the returned function stays valid after the parameter is gone.
  // It looks at the name alone: a PNG named "fade_white" would get white here too, so the planner
  // has to turn it down by its type.
  return [plains](const Sprite& sprite) -> std::optional<Color> {
    auto it = plains.find(sprite.name);
    if (it == plains.end()) return std::nullopt;
    return it->second;
  };
}

// Corner order is bottom-left, bottom-right, top-right, top-left. The tests that skew a shape rely
// on it when they move single corners by index.
void SetBox(Vector2 corners[4], float x0, float y0, float x1, float y1) {
  corners[0] = {x0, y0};
  corners[1] = {x1, y0};
  corners[2] = {x1, y1};
  corners[3] = {x0, y1};
}

DrawItem Item(const std::string& picture, float x0, float y0, float x1, float y1, bool svg = true) {
  DrawItem item;
  item.sprite = Picture(picture, svg);
  SetBox(item.corners, x0, y0, x1, y1);
  return item;
}

DrawItem FullFrame(const std::string& picture) { return Item(picture, 0, 0, kW, kH); }

const Color kWhite(1, 1, 1, 1), kBlack(0, 0, 0, 1), kHalfWhite(1, 1, 1, 0.5f);

// firstDrawn is the index just after the topmost cover, and 0 when there is none. With room, cat
// and a white board it is 3, the list's length, so no item is left to draw and the fill alone
// makes the picture.
TEST(CanvasPlan, APlainOpaqueCoverOverTheFrameHidesWhatLiesUnderIt) {
  struct Case {
    const char* name;
    std::vector<DrawItem> items;
    size_t firstDrawn;
    Color fill;
  };
  DrawItem tintedBoard = FullFrame("fade_white");
  // The picture under this tint is plain white, so the expected fill is the tint itself.
  tintedBoard.color = Color(1, 0.5f, 0.25f, 1);
  DrawItem fadingBoard = FullFrame("fade_white");
  fadingBoard.color = Color(1, 1, 1, 0.6f);
  DrawItem masked = FullFrame("fade_white");
  masked.maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  // Index 0 is the mask that the loop below adds to each list, so this item is refused for being
  // masked and not for a bad index.
  masked.masks = {0};
  DrawItem turned = FullFrame("fade_white");
  // Both top corners move 5 px to the right, so the left edge runs from (0, 0) to (5, 960) and
  // leaves a thin wedge of the frame uncovered.
  turned.corners[2].x += 5;
  turned.corners[3].x += 5;
  DrawItem text;
  text.kind = DrawKind::Text;
  text.text = "Title";
  SetBox(text.corners, 0, 0, kW, kH);
  // These two boards bracket the tolerance at the frame's edge: 2 px short on the right must not
  // count as a cover, while 0.4 px short on both sides must.
  DrawItem tooSmall = Item("fade_white", 0, 0, kW - 2, kH);
  DrawItem rounded = Item("fade_white", 0.4f, 0, kW - 0.4f, kH);
  // The fill expected when nothing covers the frame.
  const Color clear = Color::Black();
  const std::vector<Case> cases = {
      {"nothing covers", {FullFrame("room"), Item("cat", 10, 10, 100, 100)}, 0, clear},
      {"a white board over the room", {FullFrame("room"), Item("cat", 10, 10, 100, 100), FullFrame("fade_white")},
       3, kWhite},
      {"items drawn above the board stay", {FullFrame("room"), FullFrame("fade_black"), Item("cat", 1, 1, 9, 9)},
       2, kBlack},
      {"the topmost of two boards", {FullFrame("fade_black"), FullFrame("room"), FullFrame("fade_white")}, 3, kWhite},
      {"a raster over the frame is no plain cover", {FullFrame("fade_white"), FullFrame("room")}, 1, kWhite},
      {"a board tinted by its colour", {FullFrame("room"), tintedBoard}, 2, Color(1, 0.5f, 0.25f, 1)},
      {"a board fading (translucent) hides nothing", {FullFrame("room"), fadingBoard}, 0, clear},
      {"a translucent plain picture hides nothing", {FullFrame("room"), FullFrame("dim")}, 0, clear},
      {"a masked board hides nothing", {FullFrame("room"), masked}, 0, clear},
      {"a turned board hides nothing", {FullFrame("room"), turned}, 0, clear},
      {"a text over the frame hides nothing", {FullFrame("room"), text}, 0, clear},
      {"a board short of the edge hides nothing", {FullFrame("room"), tooSmall}, 0, clear},
      {"a board within rounding of the edge covers", {FullFrame("room"), rounded}, 2, kWhite},
      {"a PNG of the same name is not plain", {FullFrame("room"), Item("fade_white", 0, 0, kW, kH, false)}, 0, clear},
  };
  PlainColourOf plains = Plains({{"fade_white", kWhite}, {"fade_black", kBlack}, {"dim", Color(0, 0, 0, 0.5f)}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawList list;
    list.items = c.items;
    list.masks.push_back({Picture("bar_mask"), {}});
    CanvasFrameStart start = PlanFrameStart(list, kW, kH, plains);
    EXPECT_EQ(start.firstDrawn, c.firstDrawn);
    EXPECT_EQ(start.fill, c.fill);
  }
}

// A clip is expected for one combination only; each other case changes a single property of it, so
// a failure points at the condition that broke.
TEST(CanvasPlan, OneOpaqueUprightPlainMaskClipsItsRunToARectangle) {
  struct Case {
    const char* name;
    std::string maskPicture;
    SpriteMaskInteraction interaction;
    std::vector<int> masks;
    bool turned;
    bool clips;
  };
  // The two-mask case lists the same mask twice: entries count, even when they name one rectangle.
  // The out-of-range case uses index 3 in a list holding one mask, and must give no clip.
  const std::vector<Case> cases = {
      {"the item bar's plain mask", "bar_mask", SpriteMaskInteraction::VisibleInsideMask, {0}, false, true},
      {"shown outside the mask", "bar_mask", SpriteMaskInteraction::VisibleOutsideMask, {0}, false, false},
      {"a shaped mask", "keyhole", SpriteMaskInteraction::VisibleInsideMask, {0}, false, false},
      {"a translucent plain mask", "half", SpriteMaskInteraction::VisibleInsideMask, {0}, false, false},
      {"a turned mask", "bar_mask", SpriteMaskInteraction::VisibleInsideMask, {0}, true, false},
      {"two masks", "bar_mask", SpriteMaskInteraction::VisibleInsideMask, {0, 0}, false, false},
      {"a mask index out of range", "bar_mask", SpriteMaskInteraction::VisibleInsideMask, {3}, false, false},
  };
  PlainColourOf plains = Plains({{"bar_mask", kWhite}, {"half", kHalfWhite}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawList list;
    DrawMask mask{Picture(c.maskPicture), {}};
    SetBox(mask.corners, 20, 40, 520, 140);  // 500 x 100 px, 40 px above the frame's bottom
    if (c.turned) {  // its right edge raised: a slight turn
      mask.corners[1].y += 10;
      mask.corners[2].y += 10;
    }
    list.masks.push_back(mask);
    DrawItem item = Item("slot", 30, 50, 80, 100);
    item.maskInteraction = c.interaction;
    item.masks = c.masks;
    list.items = {FullFrame("room"), item};
    // The run starts at index 1, the masked slot; the unmasked room comes before it at index 0.
    std::optional<CanvasClip> clip = RectangularRunClip(list, 1, kH, plains);
    // A mismatch has to end the test here, because the lines below read the clip's value.
    ASSERT_EQ(clip.has_value(), c.clips);
    if (!clip) continue;
    EXPECT_FLOAT_EQ(clip->x, 20);
    // The mask's top edge is at 140 with y up, so the clip starts at 960 - 140 = 820 with y down.
    EXPECT_FLOAT_EQ(clip->y, kH - 140);  // frame-local: y down from the frame's top
    EXPECT_FLOAT_EQ(clip->width, 500);
    EXPECT_FLOAT_EQ(clip->height, 100);
  }
  DrawList empty;
  EXPECT_FALSE(RectangularRunClip(empty, 0, kH, plains)) << "a run past the list's end is never clipped";
}

}  // namespace
}  // namespace wr
