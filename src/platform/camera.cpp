/*
 * Converts between frame pixels and world units for an orthographic camera and ranks drawn items.
 * Both conversions read the current Screen size and the camera's transform position on each call,
 * and use neither rotation nor scale. DrawsBefore needs no camera: it compares two keys by band
 * first, then by the fields that matter within that band.
 */
#include "platform/camera.h"

#include "platform/device.h"
#include "platform/reflection.h"
#include "platform/transform.h"
#include "platform/world.h"

namespace wr {

float Camera::aspect() const {
  return Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()) : 1.0f;
}

float Camera::PixelsPerUnit() const {
  return orthographicSize > 0 ? static_cast<float>(Screen::height()) / (2.0f * orthographicSize) : 0.0f;
}

// On a 1080 x 1920 frame with orthographicSize 5, aspect() is 0.5625 and halfW 2.8125, so pixel x
// 1080 gives nx 0.5 and lands 2.8125 units right of the camera. An axis with no pixels yields the
// camera's own coordinate.
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Vector3 c = transform()->position();
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  float halfH = orthographicSize, halfW = orthographicSize * aspect();
  float nx = w > 0 ? screen.x / w - 0.5f : 0, ny = h > 0 ? screen.y / h - 0.5f : 0;
  return {c.x + nx * 2 * halfW, c.y + ny * 2 * halfH, c.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 c = transform()->position();
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  float halfH = orthographicSize, halfW = orthographicSize * aspect();
  // A zero size, or a zero-width frame (aspect 0), would divide by zero below.
  if (halfH <= 0 || halfW <= 0) return {0, 0, world.z - c.z};
  return {((world.x - c.x) / (2 * halfW) + 0.5f) * w, ((world.y - c.y) / (2 * halfH) + 0.5f) * h, world.z - c.z};
}

Ref<Camera> Camera::main() {
  World* world = World::CurrentOrNull();
  if (!world) return {};
  for (const Ref<GameObject>& obj : world->FindGameObjectsWithTag("MainCamera")) {
    if (!obj) continue;
    for (const Ref<Camera>& cam : obj->GetComponents<Camera>()) {
      // The first enabled match wins; depth is not compared.
      if (cam && cam->enabled()) return cam;
    }
  }
  return {};
}

namespace {
// 0 world, 1 canvases, 2 the world's overlay band above them.
int EffectiveLayer(const DrawKey& k) { return k.layer == 0 && k.sortingOrder >= kOverlaySortingOrder ? 2 : k.layer; }
}  // namespace

// A world key with sortingOrder 1000 gets band 2 and so follows a canvas key in band 1, while one
// with 999 stays in band 0 and precedes it.
bool DrawsBefore(const DrawKey& a, const DrawKey& b) {
  int la = EffectiveLayer(a), lb = EffectiveLayer(b);
  if (la != lb) return la < lb;
  if (la != 1) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    // Among equal orders the smaller z is in front, so it is drawn later.
    if (a.z != b.z) return a.z > b.z;
  } else if (a.canvasOrder != b.canvasOrder) {
    return a.canvasOrder < b.canvasOrder;
  }
  // Identical keys give false both ways round, as a sort predicate must.
  return a.sequence < b.sequence;
}

WR_REGISTER_COMPONENT(Camera) {
  t.Field("orthographicSize", &Camera::orthographicSize);
  t.Field("backgroundColor", &Camera::backgroundColor);
  t.Field("depth", &Camera::depth);
}

}  // namespace wr
