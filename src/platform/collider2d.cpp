/*
 * Tests points against box, circle and polygon areas. Each test first takes the world point into
 * local space through ToLocal, so the shapes' own numbers are compared untransformed and the
 * object's transform still counts. WorldCenter goes the opposite way, adding the offset before
 * transforming to world space.
 */
#include "platform/collider2d.h"

#include "platform/reflection.h"
#include "platform/transform.h"

namespace wr {

Vector2 Collider2D::ToLocal(Vector2 world) const {
  Vector3 local = transform()->InverseTransformPoint(world);
  return {local.x - offset.x, local.y - offset.y};
}

Vector2 Collider2D::WorldCenter() const { return transform()->TransformPoint(offset).XY(); }

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
  Vector2 p = ToLocal(world);
  // The size is a full extent, so it is halved; points exactly on the edge count as inside.
  return std::fabs(p.x) <= size.x * 0.5f && std::fabs(p.y) <= size.y * 0.5f;
}

bool CircleCollider2D::OverlapPoint(Vector2 world) const {
  Vector2 p = ToLocal(world);
  return p.x * p.x + p.y * p.y <= radius * radius;
}

bool PolygonCollider2D::OverlapPoint(Vector2 world) const {
  // Fewer than three points enclose nothing, and an empty list would make size() - 1 wrap around
  // below.
  if (points.size() < 3) return false;
  Vector2 p = ToLocal(world);
  // Even-odd crossing test.
  bool inside = false;
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Vector2& a = points[i];
    const Vector2& b = points[j];
    // One strict comparison per end counts a vertex level with p once, not twice, and skips
    // horizontal edges, so the division below never has a zero divisor.
    if ((a.y > p.y) != (b.y > p.y)) {
      // Where the edge crosses p's height: from a (0,0) to b (4,2) with p.y 1, x is 2, so only
      // points left of 2 toggle.
      float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (p.x < x) inside = !inside;
    }
  }
  return inside;
}

Vector2 PolygonCollider2D::WorldCenter() const {
  if (points.empty()) return Collider2D::WorldCenter();
  Vector2 sum;
  for (const Vector2& q : points) sum = sum + q;
  Vector2 mean = sum / static_cast<float>(points.size());
  // The vertex mean of a concave outline can fall outside it; then try the fan triangles' centres.
  auto world = [&](Vector2 local) { return transform()->TransformPoint(local + offset).XY(); };
  // OverlapPoint expects a world point, so each candidate is transformed before it is tested.
  if (OverlapPoint(world(mean))) return world(mean);
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    Vector2 probe = (points[0] + points[i] + points[i + 1]) / 3.0f;
    if (OverlapPoint(world(probe))) return world(probe);
  }
  return world(mean);
}

WR_REGISTER_COMPONENT(Collider2D) {
  t.Abstract();
  t.Field("offset", &Collider2D::offset);
}

WR_REGISTER_COMPONENT(BoxCollider2D) {
  t.Base<Collider2D>();
  t.Field("size", &BoxCollider2D::size);
}

WR_REGISTER_COMPONENT(CircleCollider2D) {
  t.Base<Collider2D>();
  t.Field("radius", &CircleCollider2D::radius);
}

WR_REGISTER_COMPONENT(PolygonCollider2D) {
  t.Base<Collider2D>();
  t.Field("points", &PolygonCollider2D::points);
}

}  // namespace wr
