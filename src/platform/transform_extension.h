/*
 * Stateless helpers that change the given transform in place. The functions that take an Axis do
 * the work, and the named forms below them fix the axis and forward, so a change to the general
 * function reaches its named forms too. World and local versions differ only in which Transform
 * getter and setter they go through.
 */
#pragma once
// Set or add one coordinate of a transform's placement, leaving the other two unchanged.

#include "platform/transform.h"

namespace wr {

enum class Axis { X, Y, Z };

class TransformExtension {
 public:
  // World position.
  static void SetPosition(Transform& t, Axis axis, float value);
  // The delta runs along the world's axis, whatever the rotation of the transform or its parents.
  static void AddPosition(Transform& t, Axis axis, float delta);
  // Local position.
  static void SetLocalPosition(Transform& t, Axis axis, float value);
  // The delta is in the parent's units: under an unrotated parent scaled 2, adding 1 moves the
  // object 2 in the world.
  static void AddLocalPosition(Transform& t, Axis axis, float delta);
  // Local scale.
  static void SetLocalScale(Transform& t, Axis axis, float value);
  // Adds to the factor and does not multiply it: scale 2 with delta 0.5 gives 2.5.
  static void AddLocalScale(Transform& t, Axis axis, float delta);
  // World rotation angles (degrees).
  static void SetEulerAngles(Transform& t, Axis axis, float value);
  // World angles are sums along the parent chain, so the local angle changes by the same delta.
  static void AddEulerAngles(Transform& t, Axis axis, float delta);
  // Local rotation angles (degrees).
  static void SetLocalEulerAngles(Transform& t, Axis axis, float value);
  static void AddLocalEulerAngles(Transform& t, Axis axis, float delta);

  // The named forms the stage code reads best with.
  static void SetPositionX(Transform& t, float v) { SetPosition(t, Axis::X, v); }
  static void SetPositionY(Transform& t, float v) { SetPosition(t, Axis::Y, v); }
  static void SetPositionZ(Transform& t, float v) { SetPosition(t, Axis::Z, v); }
  static void AddPositionX(Transform& t, float v) { AddPosition(t, Axis::X, v); }
  static void AddPositionY(Transform& t, float v) { AddPosition(t, Axis::Y, v); }
  static void SetLocalPositionX(Transform& t, float v) { SetLocalPosition(t, Axis::X, v); }
  static void SetLocalPositionY(Transform& t, float v) { SetLocalPosition(t, Axis::Y, v); }
  static void SetLocalPositionZ(Transform& t, float v) { SetLocalPosition(t, Axis::Z, v); }
  static void AddLocalPositionX(Transform& t, float v) { AddLocalPosition(t, Axis::X, v); }
  static void AddLocalPositionY(Transform& t, float v) { AddLocalPosition(t, Axis::Y, v); }
  static void SetLocalScaleX(Transform& t, float v) { SetLocalScale(t, Axis::X, v); }
  static void SetLocalScaleY(Transform& t, float v) { SetLocalScale(t, Axis::Y, v); }
  static void SetLocalEulerAnglesZ(Transform& t, float v) { SetLocalEulerAngles(t, Axis::Z, v); }
  static void AddLocalEulerAnglesZ(Transform& t, float v) { AddLocalEulerAngles(t, Axis::Z, v); }
  static void SetEulerAnglesZ(Transform& t, float v) { SetEulerAngles(t, Axis::Z, v); }
};

}  // namespace wr
