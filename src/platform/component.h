#pragma once
// Component: the unit of behaviour on a GameObject. The engine calls the lifecycle steps, never
// game code:
//   Awake      once, when the object first becomes active in hierarchy (at instantiation if active);
//   OnEnable   each time "enabled and active in hierarchy" turns on (right after Awake on first activation);
//   Start      once, before the component's first Update, only while enabled and active;
//   Update     every frame while enabled and active;
//   OnDisable  each time "enabled and active in hierarchy" turns off, including at destroy;
//   OnDestroy  when the component is released (only if it was awoken).

#include <string>

#include "platform/object.h"

namespace wr {

class GameObject;
class Transform;

class Component : public Object {
 public:
  Component() = default;

  Ref<GameObject> gameObject() const;
  Ref<Transform> transform() const;
  GameObject& Owner() const;  // throws NullReferenceError if detached

  bool enabled() const { return m_Enabled; }
  void SetEnabled(bool enabled);
  // Enabled, awake and its object active in hierarchy.
  bool IsActiveAndEnabled() const;
  // Registered type name (or the C++ type name for unregistered types).
  std::string TypeName() const;

  template <typename T>
  Ref<T> GetComponent() const;
  template <typename T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  Ref<T> GetComponentInParent() const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // Doing nothing, it also marks the component as having no Update of its own, so the world passes
  // over it from then on (most components have none). Overrides never call it.
  virtual void Update() { m_NoOwnUpdate = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class World;
  friend class GameObject;
  friend class Transform;
  GameObject* m_Owner = nullptr;  // the owner outlives its components
  bool m_Enabled = true;
  bool m_Awoken = false;
  bool m_Started = false;
  bool m_EnableCalled = false;
  bool m_NoOwnUpdate = false;
  uint64_t m_UpdateOrder = 0;
};

}  // namespace wr
