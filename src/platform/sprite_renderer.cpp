/*
 * Places sprites and sprite masks in the world and registers their fields for reflection. Corners
 * are built in local space from the sprite's size and pivot, then carried out by the component's
 * transform. The mask's point test runs the other way, so a rotated mask still needs only a box
 * comparison.
 */
#include "platform/sprite_renderer.h"

#include "platform/reflection.h"
#include "platform/transform.h"

namespace wr {

bool SpriteLocalCorners(const SpriteRef& sprite, Vector3 out[4]) {
  if (!sprite) return false;
  Vector2 size = sprite->WorldSize();
  // The pivot is a fraction of the size and lands on the local origin: size 2 x 4 with pivot (0.5,
  // 0.25) spans x -1 to 1, y -1 to 3.
  float x0 = -sprite->pivot.x * size.x, y0 = -sprite->pivot.y * size.y;
  float x1 = x0 + size.x, y1 = y0 + size.y;
  out[0] = {x0, y0, 0};
  out[1] = {x1, y0, 0};
  out[2] = {x1, y1, 0};
  out[3] = {x0, y1, 0};
  return true;
}

namespace {
bool SpriteCorners(const Component& c, const SpriteRef& sprite, Vector3 out[4]) {
  // Without a sprite the corners stay unwritten, so callers must check the result.
  if (!SpriteLocalCorners(sprite, out)) return false;
  const Transform& t = *c.transform();
  for (int i = 0; i < 4; ++i) out[i] = t.TransformPoint(out[i]);
  return true;
}
}  // namespace

bool SpriteRenderer::WorldCorners(Vector3 out[4]) const { return SpriteCorners(*this, sprite, out); }

bool SpriteMask::WorldCorners(Vector3 out[4]) const { return SpriteCorners(*this, sprite, out); }

bool SpriteMask::AppliesTo(int order) const {
  if (!isCustomRange) return true;
  // Back is exclusive, front inclusive: 2 and 5 cover orders 3 to 5.
  return order > backSortingOrder && order <= frontSortingOrder;
}

bool SpriteMask::Contains(Vector2 world) const {
  if (!sprite) return false;
  Vector3 local = transform()->InverseTransformPoint(world);
  Vector2 size = sprite->WorldSize();
  float x0 = -sprite->pivot.x * size.x, y0 = -sprite->pivot.y * size.y;
  // Points on an edge count as inside.
  return local.x >= x0 && local.x <= x0 + size.x && local.y >= y0 && local.y <= y0 + size.y;
}

WR_REGISTER_ENUM(SpriteMaskInteraction, {{"None", 0}, {"VisibleInsideMask", 1}, {"VisibleOutsideMask", 2}});

WR_REGISTER_COMPONENT(SpriteRenderer) {
  t.Field("sprite", &SpriteRenderer::sprite);
  t.Field("color", &SpriteRenderer::color);
  t.Field("sortingOrder", &SpriteRenderer::sortingOrder);
  t.Field("maskInteraction", &SpriteRenderer::maskInteraction);
  t.Field("flipX", &SpriteRenderer::flipX);
  t.Field("flipY", &SpriteRenderer::flipY);
}

WR_REGISTER_COMPONENT(SpriteMask) {
  t.Field("sprite", &SpriteMask::sprite);
  t.Field("isCustomRange", &SpriteMask::isCustomRange);
  t.Field("frontSortingOrder", &SpriteMask::frontSortingOrder);
  t.Field("backSortingOrder", &SpriteMask::backSortingOrder);
}

}  // namespace wr
