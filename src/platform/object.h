#pragma once
// Base of every scene object and component, and Ref<T>: a handle that reads empty once its target
// has been destroyed (at the end of the frame in which Destroy was asked). Game code keeps Refs,
// never raw pointers, across frames.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace wr {

// Thrown when game code reaches through an empty Ref; the engine catches it around each
// component step, logs object, component and step, and goes on with the frame.
class NullReferenceError : public std::runtime_error {
 public:
  explicit NullReferenceError(const std::string& what) : std::runtime_error(what) {}
};

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object();
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint64_t InstanceId() const { return m_InstanceId; }
  const std::string& Name() const { return m_Name; }
  void SetName(const std::string& name) { m_Name = name; }
  // True once the engine has released the object; Refs read empty from then on.
  bool IsDead() const { return m_Dead; }
  // Destroy has been asked for; the object still works until the end of the frame.
  bool IsDestroyPending() const { return m_DestroyPending; }

 protected:
  std::string m_Name;

 private:
  friend class World;
  uint64_t m_InstanceId;
  bool m_Dead = false;
  bool m_DestroyPending = false;
};

std::string DemangledTypeName(const std::type_info& type);

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const std::shared_ptr<T>& ptr) : m_Ptr(ptr) {}
  // From a live raw pointer (for example `this`); the object must be owned by the engine.
  explicit Ref(T* raw) {
    if (raw) m_Ptr = std::shared_ptr<T>(raw->shared_from_this(), raw);
  }
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : m_Ptr(other.Weak()) {}

  T* Get() const {
    std::shared_ptr<T> locked = m_Ptr.lock();
    if (!locked || locked->IsDead()) return nullptr;
    return locked.get();
  }
  T* operator->() const { return &Deref(); }
  T& operator*() const { return Deref(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsEmpty() const { return Get() == nullptr; }
  void Reset() { m_Ptr.reset(); }

  template <typename U>
  Ref<U> As() const {
    std::shared_ptr<T> locked = m_Ptr.lock();
    if (!locked || locked->IsDead()) return {};
    return Ref<U>(std::dynamic_pointer_cast<U>(locked));
  }

  const std::weak_ptr<T>& Weak() const { return m_Ptr; }

  template <typename U>
  bool operator==(const Ref<U>& other) const {
    return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
  }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* raw) const { return Get() == raw; }

 private:
  T& Deref() const {
    T* p = Get();
    if (!p) throw NullReferenceError("empty reference to " + DemangledTypeName(typeid(T)));
    return *p;
  }
  std::weak_ptr<T> m_Ptr;
};

template <typename T>
Ref<T> RefTo(T* raw) {
  return Ref<T>(raw);
}

}  // namespace wr
