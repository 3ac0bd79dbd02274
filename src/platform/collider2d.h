#pragma once
// 2D hit areas. A disabled collider, or one on an inactive object, is never hit.

#include <vector>

#include "platform/component.h"
#include "platform/types.h"

namespace wr {

class Collider2D : public Component {
 public:
  Vector2 offset;
  // True when the world point lies inside the area (whether or not the collider is enabled).
  virtual bool OverlapPoint(Vector2 world) const = 0;
  // The centre of the area in world units (play scripts tap there).
  virtual Vector2 WorldCenter() const;

 protected:
  // The world point in the collider's local space, less the offset.
  Vector2 ToLocal(Vector2 world) const;
};

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size{1, 1};
  bool OverlapPoint(Vector2 world) const override;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  bool OverlapPoint(Vector2 world) const override;
};

class PolygonCollider2D : public Collider2D {
 public:
  std::vector<Vector2> points;  // local space, in order
  bool OverlapPoint(Vector2 world) const override;
  Vector2 WorldCenter() const override;
};

}  // namespace wr
