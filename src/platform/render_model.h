#pragma once
// What a backend draws each frame: the visible sprites and widgets in drawing order, already placed
// in screen px (origin bottom-left). Backends only read this; the order is the one the hit tester
// uses (DrawsBefore in camera.h).

#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/camera.h"
#include "platform/component.h"
#include "platform/sprite_renderer.h"
#include "platform/types.h"

namespace wr {

enum class DrawKind { Sprite, Image, Text };
enum class TextAnchor;

struct DrawMask {
  SpriteRef sprite;
  Vector2 corners[4];  // screen px: bottom-left, bottom-right, top-right, top-left
};

struct DrawItem {
  DrawKind kind = DrawKind::Sprite;
  DrawKey key;
  SpriteRef sprite;            // Sprite / Image (an Image without sprite fills its rectangle)
  Color color = Color::White();
  Vector2 corners[4];          // screen px: bottom-left, bottom-right, top-right, top-left
  bool flipX = false;
  bool flipY = false;
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
  std::vector<int> masks;      // indices into DrawList::masks that clip this item
  // Text
  std::string text;
  float fontSize = 0;          // screen px
  int alignment = 4;           // TextAnchor as int (4 = middle centre)
  std::string font;
  Ref<Component> source;       // the renderer or widget
};

struct DrawList {
  Color clearColor = Color::Black();
  std::vector<DrawMask> masks;
  std::vector<DrawItem> items;  // in drawing order
};

// Walks the list in drawing order as every backend draws it: an item no mask clips goes to
// drawItem(item); neighbours clipped by the same masks in the same way go to drawRun(first, last)
// as one run of indices [first, last). An item shown only inside masks, with none, draws nothing.
template <typename DrawItemFn, typename DrawRunFn>
void ForEachDrawRun(const DrawList& list, DrawItemFn&& drawItem, DrawRunFn&& drawRun) {
  const auto& items = list.items;
  for (size_t i = 0; i < items.size();) {
    const DrawItem& item = items[i];
    bool masked = item.maskInteraction != SpriteMaskInteraction::None &&
                  !(item.maskInteraction == SpriteMaskInteraction::VisibleOutsideMask && item.masks.empty());
    if (!masked) {
      drawItem(item);
      ++i;
      continue;
    }
    if (item.maskInteraction == SpriteMaskInteraction::VisibleInsideMask && item.masks.empty()) {
      ++i;
      continue;
    }
    size_t j = i + 1;
    while (j < items.size() && items[j].maskInteraction == item.maskInteraction && items[j].masks == item.masks) ++j;
    drawRun(i, j);
    i = j;
  }
}

// Builds the list from the current world and Camera::main(); empty without a world or camera
// (widgets are still drawn without a camera). Debug overlay labels come last, above everything.
DrawList BuildDrawList();

// A picture the loaded scenes may draw soon, at the screen size it would be drawn at now.
struct PictureUse {
  SpriteRef sprite;
  float width = 0;   // screen px
  float height = 0;
  bool soon = false;  // one tap away from what shows now
};
// Pictures a component makes later from prefab templates (a picked-up item's icon and close-up):
// each template's sprite renderers and masks, at the size they take once instantiated under the
// given parent (none: at the root).
class LaterPictures {
 public:
  // soon: the component is active, so what it shows is one tap away.
  explicit LaterPictures(std::vector<PictureUse>& uses, bool soon = false) : m_Uses(uses), m_Soon(soon) {}
  void Add(const Ref<GameObject>& prefab, const Ref<Transform>& parent);
  // A scene object (with what is under it) the component shows, a view it opens: listed once more,
  // as soon, while the component is active (the scene's own walk lists it anyway).
  void AddShown(const Ref<GameObject>& object);
  void SetSoon(bool soon) { m_Soon = soon; }

 private:
  std::vector<PictureUse>& m_Uses;
  bool m_Soon = false;
};
// A component that instantiates pictures later, or opens a view, says which, so they are prepared
// with the scene's, and what is one tap away first.
class IShowsLater {
 public:
  virtual ~IShowsLater() = default;
  virtual void AddLaterPictures(LaterPictures& pictures) const = 0;
};

// Every sprite renderer, mask and image of the loaded scenes, active or not, except under a held-off
// object, and what their components show later (IShowsLater): what a backend can prepare ahead (a
// close-up that opens later is drawn from a picture made in advance; a held-off stage variant never
// shows in this visit). What active components show (soon) comes first, the rest in scene order.
std::vector<PictureUse> ScenePictureUses();
// The pictures a built list draws (its items and masks), at the sizes it draws them.
std::vector<PictureUse> DrawnPictureUses(const DrawList& list);

// Immediate-mode debug labels: a text in a rectangle given in GUI units (screen px, origin top-left,
// y down). Labels last for the frame in which they are added.
class DebugOverlay {
 public:
  static void Label(const std::string& text, Rect guiRect, float fontSize);
  static void Clear();
  static const std::vector<DrawItem>& Items();
};

}  // namespace wr
