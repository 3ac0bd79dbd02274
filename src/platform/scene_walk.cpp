/*
 * Flattens the visible hierarchy into a list, passing the canvas and sorting order down by value
 * so that a child inherits them and siblings stay unaffected; an inactive or dead object leaves
 * out its whole subtree.
 */
#include "platform/scene_walk.h"

#include "platform/sprite_renderer.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace wr {

namespace {
void Walk(GameObject& obj, Canvas* canvas, int order, std::vector<WalkEntry>& out) {
  if (!obj.activeSelf() || obj.IsDead()) return;
  if (Canvas* c = obj.FirstComponent<Canvas>(); c && c->enabled()) canvas = c;
  if (SpriteRenderer* r = obj.FirstComponent<SpriteRenderer>()) order = r->sortingOrder;
  // The size is read before the push, so numbering starts at 1 and a parent precedes its children.
  out.push_back({&obj, out.size() + 1, canvas, order});
  for (const Ref<Transform>& child : obj.TransformRef().Children()) {
    if (Transform* t = child.Get()) Walk(t->Owner(), canvas, order, out);
  }
}
}  // namespace

std::vector<WalkEntry> WalkVisibleHierarchy() {
  std::vector<WalkEntry> out;
  World* world = World::CurrentOrNull();
  if (!world) return out;
  world->ForEachRootObject([&](GameObject& root) { Walk(root, nullptr, 0, out); });
  return out;
}

}  // namespace wr
