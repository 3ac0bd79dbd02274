#pragma once
// The one walk over the visible hierarchy that the draw list and the hit tester share: every
// object active in hierarchy, depth first, roots in creation order, with its place in the
// drawing order.

#include <cstdint>
#include <vector>

#include "platform/game_object.h"

namespace wr {

class Canvas;

struct WalkEntry {
  GameObject* object = nullptr;  // valid during the walk's use within one call, never kept
  uint64_t sequence = 0;
  Canvas* canvas = nullptr;      // nearest enabled canvas at or above the object
  int inheritedSortingOrder = 0;  // the sprite renderer's order here or on the nearest ancestor
};

std::vector<WalkEntry> WalkVisibleHierarchy();

}  // namespace wr
