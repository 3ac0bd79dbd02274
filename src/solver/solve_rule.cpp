#include "solver/solve_rule.h"

#include "inventory/item_data.h"
#include "platform/reflection.h"

namespace wr::solve {

Rules& Rules::Get() {
  static Rules rules;
  return rules;
}

const RuleFn* Rules::Find(const std::string& type) const {
  auto it = m_Rules.find(type);
  return it == m_Rules.end() ? nullptr : &it->second;
}

const std::function<void(Component&)>* Rules::FindForcer(const std::string& type) const {
  auto it = m_Forcers.find(type);
  return it == m_Forcers.end() ? nullptr : &it->second;
}

std::vector<std::string> Rules::TypeNames() const {
  std::vector<std::string> names;
  for (const auto& [name, rule] : m_Rules) names.push_back(name);
  return names;
}

ObjId Builder::Self(const Component& c) const { return m_Model.Id(c.gameObject().Get()); }

void Builder::AddTap(const Component& owner, ObjId target, int32_t needItem, Guard guard, Effect effect) {
  if (target < 0) return;
  Action a;
  a.kind = Action::Kind::Tap;
  a.target = target;
  a.needItem = needItem;
  a.owner = owner.TypeName();
  a.guard = std::move(guard);
  a.effect = std::move(effect);
  m_Model.actions.push_back(std::move(a));
}

void Builder::AddRefusal(const Component& owner, ObjId target, Guard guard, Effect effect) {
  AddTap(owner, target, 0, std::move(guard), std::move(effect));
  if (!m_Model.actions.empty() && target >= 0) m_Model.actions.back().refusal = true;
}

void Builder::AddSolve(const Component& owner, ObjId object, Guard guard, Effect effect) {
  if (object < 0) return;
  Action a;
  a.kind = Action::Kind::Solve;
  a.target = object;
  a.owner = owner.TypeName();
  a.guard = std::move(guard);
  a.effect = std::move(effect);
  m_Model.actions.push_back(std::move(a));
}

void Builder::AddWatcher(const Component& owner, Guard guard, Effect effect) {
  m_Model.watchers.push_back({owner.TypeName() + " on " + m_Model.Path(Self(owner)), std::move(guard), std::move(effect)});
}

void Builder::AddOnEnable(const Component& owner, ObjId object, Effect effect) {
  if (object < 0) return;
  EnableHook hook;
  hook.label = owner.TypeName() + " on " + m_Model.Path(object);
  hook.object = object;
  hook.wasActiveFlag = m_Model.NewFlag(hook.label + " was active");
  hook.onEnable = std::move(effect);
  m_Model.enableHooks.push_back(std::move(hook));
}

void Builder::AddOp(const Component& c, const std::string& op, OpHandler handler, OpBinder binder) {
  m_Model.ops[{&c, op}] = std::move(handler);
  if (binder) m_Model.binders[{&c, op}] = std::move(binder);
}

void Builder::AddInertOp(const Component& c, const std::string& op) {
  AddOp(c, op, [](State&, const OpArgs&) {});
}

Effect Builder::Raise(const AuthoredEvent& event, const std::string& where) {
  std::vector<std::shared_ptr<Effect>> slots;
  for (const EventCall& call : event.Calls()) {
    auto slot = std::make_shared<Effect>();
    OpArgs args;
    args.arg = call.arg;
    m_Pending.push_back({call.target, call.op, std::move(args), where, slot, m_CurrentRoot});
    slots.push_back(slot);
  }
  if (slots.empty()) return {};
  return [slots](State& s) {
    for (const auto& slot : slots) {
      if (*slot) (*slot)(s);
    }
  };
}

Effect Builder::Call(const Ref<Component>& target, const std::string& op, OpArgs args, const std::string& where) {
  if (!target) return {};
  auto slot = std::make_shared<Effect>();
  std::weak_ptr<Object> weak = target.Get()->weak_from_this();
  m_Pending.push_back({weak, op, std::move(args), where, slot, m_CurrentRoot});
  return [slot](State& s) {
    if (*slot) (*slot)(s);
  };
}

void Builder::Resolve() {
  for (Pending& p : m_Pending) {
    if (p.args.object == kNoObj) p.args.object = m_Model.Id(p.args.arg.AsObject());
    std::shared_ptr<Object> target = p.target.lock();
    if (!target) continue;  // the game skips a destroyed target too
    if (auto* object = dynamic_cast<GameObject*>(target.get())) {
      if (p.op != "SetActive") {
        m_Errors.push_back(p.where + ": GameObject." + p.op + " has no rule");
        continue;
      }
      ObjId id = m_Model.Id(object);
      bool on = p.args.arg.AsBool();
      *p.slot = [id, on](State& s) { s.SetActive(id, on); };
      continue;
    }
    auto* component = dynamic_cast<Component*>(target.get());
    if (!component) continue;
    auto it = m_Model.ops.find({component, p.op});
    if (it != m_Model.ops.end()) {
      OpHandler handler = it->second;
      OpArgs args = p.args;
      if (auto bind = m_Model.binders.find({component, p.op}); bind != m_Model.binders.end()) bind->second(args, p.root);
      *p.slot = [handler, args](State& s) { handler(s, args); };
      continue;
    }
    if (Rules::Get().IsInert(component->TypeName())) continue;
    m_Errors.push_back(p.where + ": " + component->TypeName() + "." + p.op + " has no rule");
  }
  m_Pending.clear();
}

int32_t Builder::Gives(const Ref<ItemData>& item, int32_t* uses) {
  if (!item) return 0;
  if (uses) *uses = item->m_UseCount;
  m_Model.givenItems[item->m_Type].insert(m_CurrentRoot);
  return item->m_Type;
}

int32_t Builder::Needs(const Ref<ItemData>& item) {
  if (!item) return 0;
  m_Model.neededItems.insert(item->m_Type);
  return item->m_Type;
}

}  // namespace wr::solve
