/*
 * Derives world placement from local values by walking up the parent pointers. Nothing is cached,
 * so a change to an ancestor shows at the next read. Points go through the full scale, rotate and
 * move chain, while angles are simply added and scales multiplied axis by axis. The world setters
 * convert through the parent and store local values, and SetParent uses them to keep an object in
 * place.
 */
#include "platform/transform.h"

#include <cmath>
#include <string_view>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/world.h"

namespace wr {

namespace {
Vector2 Rotate(Vector2 p, float degrees) {
  float r = degrees * Mathf::Deg2Rad;
  float c = std::cos(r), s = std::sin(r);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}
// An axis scaled to 0 cannot be inverted; it gives 0 instead of infinity or NaN.
float SafeDiv(float a, float b) { return b == 0 ? 0 : a / b; }
}  // namespace

// Scales, rotates, then moves, and hands the result to the parent. Local (1, 0) with scale 2,
// rotation 90 and position (5, 0) becomes (2, 0), then (0, 2), then (5, 2).
Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector2 q = Rotate({local.x * m_LocalScale.x, local.y * m_LocalScale.y}, m_LocalEuler.z);
  Vector3 p{q.x + m_LocalPosition.x, q.y + m_LocalPosition.y, local.z * m_LocalScale.z + m_LocalPosition.z};
  return m_Parent ? m_Parent->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse: ancestors first, then the move, the rotation and the scale.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 p = m_Parent ? m_Parent->InverseTransformPoint(world) : world;
  Vector2 q = Rotate({p.x - m_LocalPosition.x, p.y - m_LocalPosition.y}, -m_LocalEuler.z);
  return {SafeDiv(q.x, m_LocalScale.x), SafeDiv(q.y, m_LocalScale.y), SafeDiv(p.z - m_LocalPosition.z, m_LocalScale.z)};
}

Vector3 Transform::position() const { return m_Parent ? m_Parent->TransformPoint(m_LocalPosition) : m_LocalPosition; }

void Transform::SetPosition(Vector3 world) {
  m_LocalPosition = m_Parent ? m_Parent->InverseTransformPoint(world) : world;
}

// Sums are not wrapped: 350 under a parent at 20 reads 370.
Vector3 Transform::eulerAngles() const {
  return m_Parent ? m_Parent->eulerAngles() + m_LocalEuler : m_LocalEuler;
}

void Transform::SetEulerAngles(Vector3 world) {
  m_LocalEuler = m_Parent ? world - m_Parent->eulerAngles() : world;
}

Vector3 Transform::lossyScale() const {
  if (!m_Parent) return m_LocalScale;
  Vector3 p = m_Parent->lossyScale();
  return {p.x * m_LocalScale.x, p.y * m_LocalScale.y, p.z * m_LocalScale.z};
}

Ref<Transform> Transform::parent() const { return m_Parent ? Ref<Transform>(m_Parent) : Ref<Transform>(); }

// A transform counts as its own child here, which lets SetParent refuse itself as parent too.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->m_Parent) {
    if (t == &ancestor) return true;
  }
  return false;
}

Ref<Transform> Transform::root() const {
  const Transform* t = this;
  while (t->m_Parent) t = t->m_Parent;
  return Ref<Transform>(const_cast<Transform*>(t));
}

void Transform::SetParent(const Ref<Transform>& newParentRef, bool worldPositionStays) {
  Transform* newParent = newParentRef.Get();
  if (newParent == m_Parent) return;
  if (newParent && newParent->IsChildOf(*this)) {
    Log::Warning("Transform: cannot parent '" + Owner().Name() + "' under its own descendant");
    return;
  }
  GameObject& self = Owner();
  bool wasActive = self.activeInHierarchy();
  // These are derived through m_Parent, so they must be read before it changes.
  Vector3 worldPos = position(), worldEuler = eulerAngles(), worldScale = lossyScale();

  if (m_Parent) {
    // Child references that have become empty are dropped in the same pass.
    std::erase_if(m_Parent->m_Children, [this](const Ref<Transform>& c) { return c.Get() == this || !c; });
  }
  m_Parent = newParent;
  if (newParent) {
    newParent->m_Children.push_back(Ref<Transform>(this));
    // The handle is tested before MoveToScene is given the new parent's scene.
    if (self.SceneHandle() == 0) {
      newParent->Owner().m_DetachedChildren.push_back(std::static_pointer_cast<GameObject>(self.shared_from_this()));
    }
    if (World* world = World::CurrentOrNull()) world->MoveToScene(self, newParent->Owner().SceneHandle());
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetEulerAngles(worldEuler);
    Vector3 ps = newParent ? newParent->lossyScale() : Vector3::One();
    // A world scale of 6 under a parent scaled 2 gives a local scale of 3.
    m_LocalScale = {SafeDiv(worldScale.x, ps.x), SafeDiv(worldScale.y, ps.y), SafeDiv(worldScale.z, ps.z)};
  }
  // Comes last, with the activity from before the move, so that the world is told once the new
  // link and placement are set.
  if (World* world = World::CurrentOrNull()) world->OnActiveSelfChanged(self, wasActive);
}

Ref<Transform> Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Log::Warning("Transform: child index " + std::to_string(index) + " out of range on '" + Owner().Name() + "'");
    return {};
  }
  return m_Children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!m_Parent) return 0;
  for (size_t i = 0; i < m_Parent->m_Children.size(); ++i) {
    if (m_Parent->m_Children[i].Get() == this) return static_cast<int>(i);
  }
  return 0;
}

// Takes the first child with a matching name at each level and does not go back to try a later
// sibling of the same name. An empty part, as in "a/", looks for a child with an empty name.
Ref<Transform> Transform::Find(const std::string& path) const {
  const Transform* current = this;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    const std::string_view part =
        std::string_view(path).substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    // Each child is looked at once (a reference's every check looks its target up again).
    for (const auto& child : current->m_Children) {
      const Transform* candidate = child.Get();
      if (candidate && candidate->Owner().Name() == part) {
        next = candidate;
        break;
      }
    }
    if (!next) return {};
    current = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return Ref<Transform>(const_cast<Transform*>(current));
}

}  // namespace wr
