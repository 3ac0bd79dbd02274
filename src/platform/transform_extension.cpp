/*
 * Changes one coordinate by reading the whole vector, replacing that component and writing the
 * vector back through the Transform's setter. The world forms read and write world values, so the
 * setter converts the result through the parent; under a rotated parent, changing world x alone
 * can alter both local x and local y.
 */
#include "platform/transform_extension.h"

namespace wr {

namespace {
// Works on a copy, so the transform changes only when a setter gets the result.
Vector3 With(Vector3 v, Axis axis, float value) {
  switch (axis) {
    case Axis::X: v.x = value; break;
    case Axis::Y: v.y = value; break;
    case Axis::Z: v.z = value; break;
  }
  return v;
}
float Get(Vector3 v, Axis axis) { return axis == Axis::X ? v.x : axis == Axis::Y ? v.y : v.z; }
}  // namespace

void TransformExtension::SetPosition(Transform& t, Axis a, float v) { t.SetPosition(With(t.position(), a, v)); }
void TransformExtension::AddPosition(Transform& t, Axis a, float d) {
  // Position (1, 2, 3) with axis Y and d 4 becomes (1, 6, 3).
  t.SetPosition(With(t.position(), a, Get(t.position(), a) + d));
}
void TransformExtension::SetLocalPosition(Transform& t, Axis a, float v) {
  t.SetLocalPosition(With(t.localPosition(), a, v));
}
void TransformExtension::AddLocalPosition(Transform& t, Axis a, float d) {
  t.SetLocalPosition(With(t.localPosition(), a, Get(t.localPosition(), a) + d));
}
void TransformExtension::SetLocalScale(Transform& t, Axis a, float v) { t.SetLocalScale(With(t.localScale(), a, v)); }
void TransformExtension::AddLocalScale(Transform& t, Axis a, float d) {
  t.SetLocalScale(With(t.localScale(), a, Get(t.localScale(), a) + d));
}
void TransformExtension::SetEulerAngles(Transform& t, Axis a, float v) {
  t.SetEulerAngles(With(t.eulerAngles(), a, v));
}
void TransformExtension::AddEulerAngles(Transform& t, Axis a, float d) {
  t.SetEulerAngles(With(t.eulerAngles(), a, Get(t.eulerAngles(), a) + d));
}
void TransformExtension::SetLocalEulerAngles(Transform& t, Axis a, float v) {
  t.SetLocalEulerAngles(With(t.localEulerAngles(), a, v));
}
void TransformExtension::AddLocalEulerAngles(Transform& t, Axis a, float d) {
  t.SetLocalEulerAngles(With(t.localEulerAngles(), a, Get(t.localEulerAngles(), a) + d));
}

}  // namespace wr
