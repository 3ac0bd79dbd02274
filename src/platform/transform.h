#pragma once
// Transform: local position, euler angles and scale; world values derived through the parent chain.
// Drawing is 2D: rotation about z and scale in x and y shape the world placement; z is depth.

#include <vector>

#include "platform/component.h"
#include "platform/types.h"

namespace wr {

class Transform : public Component {
 public:
  Vector3 localPosition() const { return m_LocalPosition; }
  void SetLocalPosition(Vector3 p) { m_LocalPosition = p; }
  Vector3 localEulerAngles() const { return m_LocalEuler; }
  void SetLocalEulerAngles(Vector3 e) { m_LocalEuler = e; }
  Vector3 localScale() const { return m_LocalScale; }
  void SetLocalScale(Vector3 s) { m_LocalScale = s; }

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Vector3 eulerAngles() const;
  void SetEulerAngles(Vector3 world);
  Vector3 lossyScale() const;

  // Point conversions between this transform's local space and the world.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  Ref<Transform> parent() const;
  GameObject* ParentObject() const { return m_Parent ? m_Parent->m_Owner : nullptr; }
  // Keeps the world placement when worldPositionStays, otherwise the local values.
  void SetParent(const Ref<Transform>& parent, bool worldPositionStays = true);
  const std::vector<Ref<Transform>>& Children() const { return m_Children; }
  int childCount() const { return static_cast<int>(m_Children.size()); }
  Ref<Transform> GetChild(int index) const;  // empty (and a warning) when out of range
  int GetSiblingIndex() const;
  // Finds a descendant by a path of names separated by '/'.
  Ref<Transform> Find(const std::string& path) const;
  bool IsChildOf(const Transform& ancestor) const;
  Ref<Transform> root() const;

 private:
  friend class World;
  friend class GameObject;
  Vector3 m_LocalPosition;
  Vector3 m_LocalEuler;
  Vector3 m_LocalScale = Vector3::One();
  Transform* m_Parent = nullptr;
  std::vector<Ref<Transform>> m_Children;
};

}  // namespace wr
