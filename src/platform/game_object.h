#pragma once
// GameObject: name, tag, active-self flag, a Transform (always the first component), ordered
// components. Children hang off the Transform.

#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_set>
#include <vector>

#include "platform/component.h"

namespace wr {

class Transform;

class GameObject : public Object {
 public:
  explicit GameObject(const std::string& name = "GameObject");
  ~GameObject() override;

  // Makes a new active root object in the active scene.
  static Ref<GameObject> Create(const std::string& name = "GameObject");

  const std::string& tag() const { return m_Tag; }
  void SetTag(const std::string& tag) { m_Tag = tag; }
  bool CompareTag(const std::string& tag) const { return m_Tag == tag; }

  bool activeSelf() const { return m_ActiveSelf; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  // Held off: this object and everything under it stay off for the rest of the visit (a stage
  // variant not being played), so none of its pictures are rasterised ahead. Set by the component
  // that decides; only the preparation reads it, the object is still switched on and off as usual.
  bool heldOff() const { return m_HeldOff; }
  void SetHeldOff(bool heldOff);
  bool heldOffInHierarchy() const;

  Ref<Transform> transform() const;
  Transform& TransformRef() const { return *m_Transform; }
  int SceneHandle() const { return m_SceneHandle; }

  template <typename T, typename... Args>
  Ref<T> AddComponent(Args&&... args) {
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    AttachComponent(component);
    return Ref<T>(component);
  }
  // Adds an already made component (used by the loader and the cloner).
  void AttachComponent(const std::shared_ptr<Component>& component);

  // dynamic_cast<T*>, with the types known not to be a T remembered (a failed cast walks the
  // type's bases comparing names, and most components asked are not the T).
  template <typename T>
  static T* CastComponent(Component* c) {
    thread_local std::unordered_set<const std::type_info*> notA;
    const std::type_info* type = &typeid(*c);
    if (notA.count(type)) return nullptr;
    T* cast = dynamic_cast<T*>(c);
    if (!cast) notA.insert(type);
    return cast;
  }

  template <typename T>
  Ref<T> GetComponent() const {
    // A plain cast first: most components are not a T, and a shared_ptr copy costs two atomic updates.
    for (const auto& c : m_Components) {
      if (c->IsDead()) continue;
      if (CastComponent<T>(c.get())) return Ref<T>(std::dynamic_pointer_cast<T>(c));
    }
    return {};
  }
  // The first live T, or null: for a walk within one call that keeps no reference (no shared
  // pointer is copied, which costs two atomic updates).
  template <typename T>
  T* FirstComponent() const {
    for (const auto& c : m_Components) {
      if (c->IsDead()) continue;
      if (T* cast = CastComponent<T>(c.get())) return cast;
    }
    return nullptr;
  }
  // fn(T&) for every live T, in order, without making a list (for every frame).
  template <typename T, typename Fn>
  void ForEachComponent(Fn&& fn) const {
    for (const auto& c : m_Components) {
      if (c->IsDead()) continue;
      if (T* cast = CastComponent<T>(c.get())) fn(*cast);
    }
  }
  template <typename T>
  std::vector<Ref<T>> GetComponents() const {
    std::vector<Ref<T>> out;
    for (const auto& c : m_Components) {
      if (c->IsDead()) continue;
      if (CastComponent<T>(c.get())) out.push_back(Ref<T>(std::dynamic_pointer_cast<T>(c)));
    }
    return out;
  }
  template <typename T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
  template <typename T>
  Ref<T> GetComponentInParent() const;

  const std::vector<std::shared_ptr<Component>>& Components() const { return m_Components; }

 private:
  friend class World;
  friend class Transform;
  std::string m_Tag = "Untagged";
  bool m_ActiveSelf = true;
  bool m_HeldOff = false;
  int m_SceneHandle = 0;
  Transform* m_Transform = nullptr;
  std::vector<std::shared_ptr<Component>> m_Components;
  // Children of a tree not yet handed to a world (being loaded or cloned) are kept alive here.
  std::vector<std::shared_ptr<GameObject>> m_DetachedChildren;
};

}  // namespace wr

#include "platform/transform.h"

namespace wr {

template <typename T>
Ref<T> GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return {};
  if (auto found = GetComponent<T>()) return found;
  for (const Ref<Transform>& child : m_Transform->Children()) {
    if (!child) continue;
    if (auto found = child->Owner().template GetComponentInChildren<T>(includeInactive)) return found;
  }
  return {};
}

template <typename T>
std::vector<Ref<T>> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<Ref<T>> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (auto& c : GetComponents<T>()) out.push_back(c);
  for (const Ref<Transform>& child : m_Transform->Children()) {
    if (!child) continue;
    for (auto& c : child->Owner().template GetComponentsInChildren<T>(includeInactive)) out.push_back(c);
  }
  return out;
}

template <typename T>
Ref<T> GameObject::GetComponentInParent() const {
  for (const GameObject* obj = this; obj; obj = obj->m_Transform->ParentObject()) {
    if (auto found = obj->GetComponent<T>()) return found;
  }
  return {};
}

template <typename T>
Ref<T> Component::GetComponent() const {
  return Owner().GetComponent<T>();
}
template <typename T>
Ref<T> Component::GetComponentInChildren(bool includeInactive) const {
  return Owner().GetComponentInChildren<T>(includeInactive);
}
template <typename T>
Ref<T> Component::GetComponentInParent() const {
  return Owner().GetComponentInParent<T>();
}

}  // namespace wr
