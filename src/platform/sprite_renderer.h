#pragma once
// Sprite renderers and sprite masks: the model that a backend draws (see render_model.h).

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/types.h"

namespace wr {

enum class SpriteMaskInteraction { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };

// The sprite's corners in its object's own space (bottom-left, bottom-right, top-right, top-left);
// false without a sprite.
bool SpriteLocalCorners(const SpriteRef& sprite, Vector3 out[4]);

class SpriteRenderer : public Component {
 public:
  SpriteRef sprite;  // sprite->name is the texture name
  Color color = Color::White();
  int sortingOrder = 0;
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
  bool flipX = false;
  bool flipY = false;

  // The four world corners (bottom-left, bottom-right, top-right, top-left); false without a sprite.
  bool WorldCorners(Vector3 out[4]) const;
};

// Clips the renderers that ask for it. Without a custom range a mask acts on every renderer with
// a mask interaction; with one, on those whose sorting order is in (backSortingOrder, frontSortingOrder].
class SpriteMask : public Component {
 public:
  SpriteRef sprite;
  bool isCustomRange = false;
  int frontSortingOrder = 0;
  int backSortingOrder = 0;

  bool WorldCorners(Vector3 out[4]) const;
  bool AppliesTo(int sortingOrder) const;
  // True when the world point lies inside the mask's sprite rectangle.
  bool Contains(Vector2 world) const;
};

}  // namespace wr
