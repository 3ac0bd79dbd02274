/*
 * Gives a component access to its owner and passes changes of its enabled flag to the world. While
 * detached, gameObject() and transform() return empty references, whereas Owner() throws.
 */
#include "platform/component.h"

#include "platform/game_object.h"
#include "platform/reflection.h"
#include "platform/world.h"

namespace wr {

Ref<GameObject> Component::gameObject() const { return m_Owner ? Ref<GameObject>(m_Owner) : Ref<GameObject>(); }

Ref<Transform> Component::transform() const { return m_Owner ? m_Owner->transform() : Ref<Transform>(); }

GameObject& Component::Owner() const {
  if (!m_Owner) throw NullReferenceError("component without an object");
  return *m_Owner;
}

void Component::SetEnabled(bool enabled) {
  // Setting the same value again must not notify the world.
  if (m_Enabled == enabled) return;
  bool was = m_Enabled;
  // The flag changes first, so the world sees the new state and receives the old one as an
  // argument.
  m_Enabled = enabled;
  if (m_Owner && !IsDead()) {
    if (World* world = World::CurrentOrNull()) world->OnEnabledChanged(*this, was);
  }
}

bool Component::IsActiveAndEnabled() const {
  return m_Enabled && m_Owner && !IsDead() && m_Owner->activeInHierarchy();
}

std::string Component::TypeName() const {
  if (const TypeInfo* info = Registry::Get().Of(*this)) return info->name;
  return DemangledTypeName(typeid(*this));
}

}  // namespace wr
