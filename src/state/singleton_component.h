#pragma once
// Per-type singleton base for scene components. The registered instance is a Ref, so it reads
// empty as soon as its component is destroyed (or its world goes away) and the next lookup
// searches the loaded scenes again.

#include <string>

#include "platform/component.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/reflection.h"
#include "platform/world.h"

namespace wr {

template <typename T>
class SingletonComponent : public Component {
 public:
  // The registered instance; when none is registered, the first active T in the loaded scenes.
  // Empty (with a warning) when there is none at all.
  static Ref<T> Instance() {
    if (!instance) {
      if (World* world = World::CurrentOrNull()) instance = world->template FindObjectOfType<T>(false);
    }
    if (!instance) Log::Warning(TypeNameOfT() + "is nothing");
    return instance;
  }

 protected:
  static inline Ref<T> instance;

  // The base's creation-time duplicate check: a second T removes itself (the component only).
  bool CheckInstance() {
    T* self = static_cast<T*>(this);
    if (!instance) {
      instance = RefTo(self);
      return true;
    }
    if (Instance().Get() != self) {
      DestroyComponent(RefTo(static_cast<Component*>(this)));
      return false;
    }
    return true;
  }

  void Awake() override { CheckInstance(); }

 private:
  static std::string TypeNameOfT() {
    if (const TypeInfo* info = Registry::Get().Find(typeid(T))) return info->name;
    return DemangledTypeName(typeid(T));
  }
};

}  // namespace wr
