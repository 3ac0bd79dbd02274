/*
 * Builds an object around its Transform and tells the current world when its active flag, held-off
 * flag or component list changes. State that depends on ancestors is not stored: it is worked out
 * on each call by walking the parents. Without a current world the changes are still made, just
 * not announced.
 */
#include "platform/game_object.h"

#include "platform/world.h"

namespace wr {

GameObject::GameObject(const std::string& name) {
  m_Name = name;
  auto transform = std::make_shared<Transform>();
  // Wired by hand instead of through AttachComponent, so the world gets no attach call for the
  // Transform.
  transform->m_Owner = this;
  m_Transform = transform.get();
  m_Components.push_back(transform);
}

GameObject::~GameObject() {
  // Components are shared and can outlive the object, so their back pointer is cleared.
  for (auto& c : m_Components) c->m_Owner = nullptr;
}

Ref<GameObject> GameObject::Create(const std::string& name) { return World::Current().CreateObject(name); }

Ref<Transform> GameObject::transform() const { return Ref<Transform>(m_Transform); }

bool GameObject::activeInHierarchy() const {
  if (m_SceneHandle == World::kAssetScene || IsDead()) return false;
  for (const GameObject* obj = this; obj; obj = obj->m_Transform->ParentObject()) {
    if (!obj->m_ActiveSelf) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (m_ActiveSelf == active) return;
  // Must be read before the flag changes, since the walk starts with this object's own flag.
  bool was = activeInHierarchy();
  m_ActiveSelf = active;
  if (World* world = World::CurrentOrNull(); world && !IsDead()) world->OnActiveSelfChanged(*this, was);
}

void GameObject::SetHeldOff(bool heldOff) {
  if (m_HeldOff == heldOff) return;
  m_HeldOff = heldOff;
  // What may show has changed: the backend looks again at what to prepare.
  if (World* world = World::CurrentOrNull(); world && !IsDead()) world->OnHeldOffChanged(*this);
}

bool GameObject::heldOffInHierarchy() const {
  for (const GameObject* obj = this; obj; obj = obj->m_Transform->ParentObject()) {
    if (obj->m_HeldOff) return true;
  }
  return false;
}

void GameObject::AttachComponent(const std::shared_ptr<Component>& component) {
  component->m_Owner = this;
  m_Components.push_back(component);
  if (World* world = World::CurrentOrNull(); world && m_SceneHandle != World::kAssetScene) {
    world->OnComponentAttached(*component);
  }
}

}  // namespace wr
