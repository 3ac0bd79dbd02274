#pragma once
// An authored event: a list of calls bound when content is authored (target, operation, fixed
// argument). Raising it calls them in order; a destroyed target is skipped. Code may also add
// run-time listeners (they are not cloned).

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/object.h"

namespace wr {

class GameObject;

class EventArg {
 public:
  EventArg() = default;
  EventArg(int v) : m_Value(v) {}
  EventArg(float v) : m_Value(v) {}
  EventArg(bool v) : m_Value(v) {}
  EventArg(std::string v) : m_Value(std::move(v)) {}
  EventArg(const char* v) : m_Value(std::string(v)) {}
  EventArg(Ref<GameObject> v);

  bool IsNone() const { return std::holds_alternative<std::monostate>(m_Value); }
  int AsInt() const;
  float AsFloat() const;
  bool AsBool() const;
  std::string AsString() const;
  Ref<GameObject> AsObject() const;

 private:
  std::variant<std::monostate, int, float, bool, std::string, std::weak_ptr<Object>> m_Value;
};

struct EventCall {
  std::weak_ptr<Object> target;  // a GameObject or a Component
  std::string op;
  EventArg arg;
  bool dynamic = false;  // pass the raiser's value (a slider's value) instead of the fixed one
};

class AuthoredEvent {
 public:
  void Invoke() const;
  // For events that carry a value (a slider's value-changed).
  void Invoke(float value) const;
  void AddListener(std::function<void()> listener) { m_Listeners.push_back(std::move(listener)); }
  void AddListener(std::function<void(float)> listener) { m_ValueListeners.push_back(std::move(listener)); }
  void RemoveAllListeners() {
    m_Listeners.clear();
    m_ValueListeners.clear();
  }
  std::vector<EventCall>& Calls() { return m_Calls; }
  const std::vector<EventCall>& Calls() const { return m_Calls; }
  bool Empty() const { return m_Calls.empty() && m_Listeners.empty() && m_ValueListeners.empty(); }

 private:
  void Call(const EventCall& call, const EventArg& dynamicValue) const;
  std::vector<EventCall> m_Calls;
  std::vector<std::function<void()>> m_Listeners;
  std::vector<std::function<void(float)>> m_ValueListeners;
};

}  // namespace wr
