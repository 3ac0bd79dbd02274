/*
 * Turns the current world into flat screen-space drawing data, and into a list of pictures to
 * prepare. BuildDrawList collects masks in a first pass over the visible hierarchy and sprites,
 * images and texts in a second, then sorts the items and appends the debug labels. The picture
 * lists measure instead of drawing: their entries all pass through AddPictureUse, which drops
 * whatever has no sprite or is under a pixel wide or high. Components add later pictures through
 * LaterPictures, which writes into the same vector. Labels wait in one shared vector that is
 * emptied in the Input phase, so a label must be added between that and BuildDrawList to be drawn.
 */
#include "platform/render_model.h"

#include "platform/device.h"
#include "platform/engine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/scene_walk.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace wr {

namespace {
// Keeps the corner order and drops the depth; a sprite's z reaches the sort through its key
// instead.
void ToScreen(const Camera& cam, const Vector3 world[4], Vector2 out[4]) {
  for (int i = 0; i < 4; ++i) out[i] = cam.WorldToScreenPoint(world[i]).XY();
}
// Stable: equal keys keep the hierarchy's order. The places are sorted and each item moved once,
// as an item is large to move about.
void SortInDrawingOrder(std::vector<DrawItem>& items) {
  std::vector<uint32_t> order(items.size());
  // order[k] ends up as the old index of the item that goes to place k: items that belong third,
  // first and second give {1, 2, 0}.
  for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](uint32_t a, uint32_t b) { return DrawsBefore(items[a].key, items[b].key); });
  bool inOrder = true;
  for (uint32_t i = 0; i < order.size() && inOrder; ++i) inOrder = order[i] == i;
  if (inOrder) return;
  std::vector<DrawItem> sorted;
  sorted.reserve(items.size());
  // The order is a permutation, so no item is moved from twice.
  for (uint32_t i : order) sorted.push_back(std::move(items[i]));
  items = std::move(sorted);
}
// Same corner order as DrawItem::corners. AddPictureUse relies on it: 0 to 1 is the width and 0 to
// 3 the height.
void RectCorners(const Rect& r, Vector2 out[4]) {
  out[0] = {r.x, r.y};
  out[1] = {r.x + r.width, r.y};
  out[2] = {r.x + r.width, r.y + r.height};
  out[3] = {r.x, r.y + r.height};
}
}  // namespace

DrawList BuildDrawList() {
  DrawList list;
  // About as many items as the last frame's: the list is not grown (and moved) item by item.
  thread_local size_t t_LastItems = 0;
  list.items.reserve(t_LastItems);
  // Without a camera nothing in the world can be projected, so masks and sprites are skipped and
  // the clear colour keeps its default.
  Ref<Camera> cam = Camera::main();
  if (cam) list.clearColor = cam->backgroundColor;
  std::vector<WalkEntry> entries = WalkVisibleHierarchy();

  struct MaskInfo {
    const SpriteMask* mask;
    int index;
  };
  std::vector<MaskInfo> masks;
  if (cam) {
    // Masks need a pass of their own: a sprite may be clipped by a mask that comes after it in the
    // hierarchy.
    for (const WalkEntry& e : entries) {
      e.object->ForEachComponent<SpriteMask>([&](const SpriteMask& m) {
        Vector3 corners[4];
        if (!m.enabled() || !m.WorldCorners(corners)) return;
        DrawMask dm;
        dm.sprite = m.sprite;
        ToScreen(*cam, corners, dm.corners);
        // The index is taken before the push below, while the size is still the place the mask is
        // about to get.
        masks.push_back({&m, static_cast<int>(list.masks.size())});
        list.masks.push_back(dm);
      });
    }
  }

  for (const WalkEntry& e : entries) {
    GameObject& obj = *e.object;
    if (cam && !e.canvas) {
      obj.ForEachComponent<SpriteRenderer>([&](SpriteRenderer& r) {
        Vector3 corners[4];
        if (!r.enabled() || !r.WorldCorners(corners)) return;
        DrawItem item;
        item.kind = DrawKind::Sprite;
        item.key = {0, 0, r.sortingOrder, obj.TransformRef().position().z, e.sequence};
        item.sprite = r.sprite;
        item.color = r.color;
        ToScreen(*cam, corners, item.corners);
        item.flipX = r.flipX;
        item.flipY = r.flipY;
        item.maskInteraction = r.maskInteraction;
        // Indices are gathered in mask order, so two sprites under the same masks get equal
        // vectors, which ForEachDrawRun compares to join neighbours into one run.
        if (r.maskInteraction != SpriteMaskInteraction::None) {
          for (const MaskInfo& m : masks) {
            if (m.mask->AppliesTo(r.sortingOrder)) item.masks.push_back(m.index);
          }
        }
        item.source = Ref<Component>(static_cast<Component*>(&r));
        list.items.push_back(std::move(item));
      });
    }
    if (!e.canvas) continue;
    const UIRect* rect = obj.FirstComponent<UIRect>();
    if (!rect) continue;
    Rect screen = rect->ScreenRect();
    obj.ForEachComponent<Image>([&](Image& image) {
      if (!image.enabled()) return;
      DrawItem item;
      item.kind = DrawKind::Image;
      // An object's images and texts share this key, so the stable sort leaves them as pushed: all
      // its images first, then its texts.
      item.key = {1, e.canvas->sortingOrder, 0, 0, e.sequence};
      item.sprite = image.ShownSprite();
      item.color = image.color;
      // A copy, as the shrinking below must not reach the object's other images or its texts.
      Rect r = screen;
      // Fits the sprite's shape into the rectangle, centred. A 100x100 sprite in a 300x100
      // rectangle has aspect 1 against 3, so the width becomes 100 and x moves by 100; in 100x300
      // the height shrinks and y moves instead. The height checks keep both divisions from
      // dividing by zero.
      if (image.preserveAspect && item.sprite && item.sprite->pixelHeight > 0 && r.height > 0) {
        float aspect = item.sprite->pixelWidth / item.sprite->pixelHeight;
        if (r.width / r.height > aspect) {
          float w = r.height * aspect;
          r.x += (r.width - w) * 0.5f;
          r.width = w;
        } else {
          float h = r.width / aspect;
          r.y += (r.height - h) * 0.5f;
          r.height = h;
        }
      }
      RectCorners(r, item.corners);
      item.source = Ref<Component>(static_cast<Component*>(&image));
      list.items.push_back(std::move(item));
    });
    obj.ForEachComponent<Text>([&](Text& text) {
      if (!text.enabled() || text.text.empty()) return;
      DrawItem item;
      item.kind = DrawKind::Text;
      item.key = {1, e.canvas->sortingOrder, 0, 0, e.sequence};
      item.color = text.color;
      RectCorners(screen, item.corners);
      item.text = text.text;
      // The absolute value keeps the size positive on a mirrored object: size 20, factor 1.5 and y
      // scale -1 give 30.
      item.fontSize = static_cast<float>(text.fontSize) * Canvas::ScaleFactor() *
                      std::fabs(obj.TransformRef().lossyScale().y);
      item.alignment = static_cast<int>(text.alignment);
      item.font = text.font;
      item.source = Ref<Component>(static_cast<Component*>(&text));
      list.items.push_back(std::move(item));
    });
  }
  SortInDrawingOrder(list.items);
  // Appended after the sort because labels carry only a default key, which would mix them in among
  // the other items.
  for (const DrawItem& label : DebugOverlay::Items()) list.items.push_back(label);
  t_LastItems = list.items.size();
  return list;
}

namespace {
// Measured along the bottom and left edges, so a turned picture keeps its true size: corners 0 and
// 1 at (0,0) and (30,40) give a width of 50.
void AddPictureUse(std::vector<PictureUse>& uses, const SpriteRef& sprite, const Vector2 c[4], bool soon = false) {
  if (!sprite) return;
  float w = Vector2::Distance(c[0], c[1]), h = Vector2::Distance(c[0], c[3]);
  if (w >= 1 && h >= 1) uses.push_back({sprite, w, h, soon});
}
}  // namespace

std::vector<PictureUse> DrawnPictureUses(const DrawList& list) {
  std::vector<PictureUse> uses;
  for (const DrawItem& item : list.items) AddPictureUse(uses, item.sprite, item.corners);
  for (const DrawMask& mask : list.masks) AddPictureUse(uses, mask.sprite, mask.corners);
  return uses;
}

std::vector<PictureUse> ScenePictureUses() {
  std::vector<PictureUse> uses;
  World* world = World::CurrentOrNull();
  if (!world) return uses;
  // What is active shows now (perhaps under a cover): as soon as what is one tap away.
  auto add = [&](const SpriteRef& sprite, const Vector2 c[4], const Component& by) {
    AddPictureUse(uses, sprite, c, by.Owner().activeInHierarchy());
  };
  if (Ref<Camera> cam = Camera::main()) {
    auto addWorld = [&](const SpriteRef& sprite, const Vector3 corners[4], const Component& by) {
      Vector2 screen[4];
      ToScreen(*cam, corners, screen);
      add(sprite, screen, by);
    };
    // Unlike BuildDrawList this does not ask whether the renderer is enabled, so pictures that are
    // switched off now are listed too.
    world->ForEachObjectOfType<SpriteRenderer>(true, [&](SpriteRenderer& r) {
      Vector3 corners[4];
      if (!r.Owner().heldOffInHierarchy() && r.WorldCorners(corners)) addWorld(r.sprite, corners, r);
    });
    world->ForEachObjectOfType<SpriteMask>(true, [&](SpriteMask& m) {
      Vector3 corners[4];
      if (!m.Owner().heldOffInHierarchy() && m.WorldCorners(corners)) addWorld(m.sprite, corners, m);
    });
  }
  world->ForEachObjectOfType<Image>(true, [&](Image& image) {
    if (image.Owner().heldOffInHierarchy()) return;
    auto rect = image.GetComponent<UIRect>();
    if (!rect) return;
    Vector2 corners[4];
    RectCorners(rect->ScreenRect(), corners);
    add(image.ShownSprite(), corners, image);
  });
  LaterPictures later(uses);
  world->ForEachObjectOfType<Component>(true, [&](Component& c) {
    if (auto* shows = GameObject::CastComponent<IShowsLater>(&c); shows && !c.Owner().heldOffInHierarchy()) {
      // One LaterPictures serves all components, so the flag must be set before each call or the
      // previous component's would still apply.
      later.SetSoon(c.IsActiveAndEnabled());
      shows->AddLaterPictures(later);
    }
  });
  // Both groups keep their own order: with soon flags 0, 1, 0, 1 the uses come out as 1, 3, 0, 2.
  std::stable_partition(uses.begin(), uses.end(), [](const PictureUse& use) { return use.soon; });
  return uses;
}

namespace {
// The renderers and masks of an object and what is under it, placed as `parent` would place them
// (a copy of a template keeps its local placement; null: where they are).
void AddTreePictures(std::vector<PictureUse>& uses, const Camera& cam, const GameObject& object,
                     const Transform* parent, bool soon) {
  // Returning here leaves out the whole subtree, so on the way down the object's own flag is
  // enough.
  if (object.heldOff()) return;
  auto place = [&](const Component& c, const SpriteRef& sprite) {
    Vector3 corners[4];
    if (!SpriteLocalCorners(sprite, corners)) return;
    Vector2 screen[4];
    for (int i = 0; i < 4; ++i) {
      Vector3 p = c.transform()->TransformPoint(corners[i]);
      // The first step places the corner by the template's own transforms, this one by the future
      // parent's. Corner (1,0) of a template at (2,0) becomes (3,0), and (13,5) under an unscaled,
      // unturned parent at (10,5).
      if (parent) p = parent->TransformPoint(p);
      screen[i] = cam.WorldToScreenPoint(p).XY();
    }
    AddPictureUse(uses, sprite, screen, soon);
  };
  object.ForEachComponent<SpriteRenderer>([&](const SpriteRenderer& r) { place(r, r.sprite); });
  object.ForEachComponent<SpriteMask>([&](const SpriteMask& m) { place(m, m.sprite); });
  for (const Ref<Transform>& child : object.TransformRef().Children()) {
    if (child) AddTreePictures(uses, cam, child->Owner(), parent, soon);
  }
}
}  // namespace

void LaterPictures::Add(const Ref<GameObject>& prefab, const Ref<Transform>& parent) {
  Ref<Camera> cam = Camera::main();
  if (!prefab || !cam) return;
  AddTreePictures(m_Uses, *cam, *prefab, parent.Get(), m_Soon);
}

// The hierarchy check is needed as AddTreePictures looks at flags from this object downwards and
// would miss a held-off ancestor.
void LaterPictures::AddShown(const Ref<GameObject>& object) {
  Ref<Camera> cam = Camera::main();
  if (!m_Soon || !object || !cam || object->heldOffInHierarchy()) return;
  AddTreePictures(m_Uses, *cam, *object, nullptr, true);
}

namespace {
std::vector<DrawItem> g_OverlayItems;
}  // namespace

void DebugOverlay::Label(const std::string& text, Rect guiRect, float fontSize) {
  DrawItem item;
  item.kind = DrawKind::Text;
  item.text = text;
  item.fontSize = fontSize;
  item.alignment = 3;  // middle left
  float h = static_cast<float>(Screen::height());
  // Flips y from top-down to bottom-up: on a screen 1080 high, a rectangle at y 100 with height 20
  // gets its bottom at 960 and its top at 980.
  float bottom = h - guiRect.y - guiRect.height;
  item.corners[0] = {guiRect.x, bottom};
  item.corners[1] = {guiRect.x + guiRect.width, bottom};
  item.corners[2] = {guiRect.x + guiRect.width, bottom + guiRect.height};
  item.corners[3] = {guiRect.x, bottom + guiRect.height};
  g_OverlayItems.push_back(std::move(item));
}

void DebugOverlay::Clear() { g_OverlayItems.clear(); }
// Refers to the live vector, so a later Label or Clear changes what the caller sees and may
// invalidate its iterators.
const std::vector<DrawItem>& DebugOverlay::Items() { return g_OverlayItems; }

// Labels are made anew every frame, after the frame's updates.
WR_ENGINE_SYSTEM(FramePhase::Input, "debug overlay reset", [] { DebugOverlay::Clear(); });

}  // namespace wr
