/*
 * Collects what component rules say into the solver's model and turns authored calls into effects
 * that change a state. While rules are being read, a call is only queued with an empty slot that
 * its returned effect already shares, so a rule can call a component whose own rule comes later.
 * Resolve then fills the slots from the registered operations, and notes an error for a call it
 * finds no rule for. It has to run after the last rule and before an effect is used.
 */
#include "solver/solve_rule.h"

#include <algorithm>
#include <set>

#include "inventory/item_data.h"
#include "platform/animator.h"
#include "platform/transform.h"
#include "platform/reflection.h"

namespace wr::solve {

// The instance is made on first use because rules register from static objects in other source
// files, whose order of construction is not fixed.
Rules& Rules::Get() {
  // Kept to the process's end, as the type registry is: freeing it at exit only cost time.
  static Rules& rules = *new Rules;
  return rules;
}

// Gives two kinds of empty result: a null pointer for a type nobody registered, and a pointer to
// an empty function for an inert type. BuildStage tells them apart.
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
  // AddTap adds nothing for a negative target, so without this test the mark would land on
  // whichever action was added before.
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
  // The flag remembers whether the object was active when last looked at, so that only a change to
  // active counts. BuildStage fills it in for the first state.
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
    // The root is stored with the call because m_CurrentRoot will have moved on to other objects
    // by the time Resolve runs.
    m_Pending.push_back({call.target, call.op, std::move(args), where, slot, m_CurrentRoot});
    slots.push_back(slot);
  }
  // Running an empty std::function throws, so the result for an event without calls has to be
  // tested first, as FireTrigger does.
  if (slots.empty()) return {};
  return [slots](State& s) {
    for (const auto& slot : slots) {
      // A slot stays empty when its target is gone, is inert or has no rule; the other calls still
      // run in their order.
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
  // These run first because they may add operations or queue calls that the loop below must find.
  // They must not register further AfterRules functions, as that list is being walked.
  for (const auto& fn : m_AfterRules) fn();
  m_AfterRules.clear();
  for (Pending& p : m_Pending) {
    // An object already set by the caller of Call wins over the object argument of an event.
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
      // The binder hears of the call once, here, and not each time the effect runs. It must not
      // queue new calls, since m_Pending is being walked.
      if (auto bind = m_Model.binders.find({component, p.op}); bind != m_Model.binders.end()) bind->second(args, p.root);
      *p.slot = [handler, args](State& s) { handler(s, args); };
      continue;
    }
    if (Rules::Get().IsInert(component->TypeName())) continue;
    m_Errors.push_back(p.where + ": " + component->TypeName() + "." + p.op + " has no rule");
  }
  m_Pending.clear();
}

Effect Builder::FireTrigger(const Ref<Animator>& animator, const std::string& trigger, const std::string& where) {
  if (!animator || trigger.empty()) return {};
  const AnimatorController* ctrl = animator->Controller();
  if (!ctrl) return {};
  // A transition from -1 leaves any state. One condition on the trigger is enough to match;
  // further conditions on the same transition are not looked at.
  auto fires = [&](const AnimTransition& t, int from) {
    if (t.from != -1 && t.from != from) return false;
    return std::any_of(t.conditions.begin(), t.conditions.end(), [&](const AnimCondition& c) {
      return c.parameter == trigger && c.mode == AnimCondition::Mode::If;
    });
  };
  int state = -1;
  for (const AnimTransition& t : ctrl->transitions) {
    if (fires(t, ctrl->defaultState)) {
      state = t.to;
      break;
    }
  }
  GameObject& owner = animator->Owner();
  std::vector<Effect> steps;
  float seconds = 0;
  std::set<int> visited;
  // The visited set ends the walk when exit times lead back to a state already played, and an
  // index out of range ends it too.
  while (state >= 0 && state < static_cast<int>(ctrl->states.size()) && visited.insert(state).second) {
    const AnimState& st = ctrl->states[static_cast<size_t>(state)];
    if (st.clip >= 0 && st.clip < static_cast<int>(ctrl->clips.size())) {
      const AnimClip& clip = ctrl->clips[static_cast<size_t>(st.clip)];
      // A clip of 1.5 s at speed 2 adds 0.75 s; a speed of zero or less counts as 1 and adds the
      // full 1.5 s.
      seconds += clip.length / (st.speed > 0 ? st.speed : 1);
      std::vector<std::pair<float, Effect>> timed;
      for (const AnimEventDef& e : clip.events) {
        for (const auto& component : owner.Components()) {
          const TypeInfo* type = Registry::Get().Of(*component);
          if (!type || !Registry::Get().FindOp(*type, e.op)) continue;
          OpArgs args;
          args.arg = e.hasInt ? EventArg(e.intArg) : EventArg();
          Ref<Component> target(component.get());
          timed.emplace_back(e.time, Call(target, e.op, args, where + ": animation event " + e.op));
        }
      }
      for (const AnimTrack& track : clip.tracks) {
        if (track.property != TrackProperty::Active || track.keys.empty()) continue;
        GameObject* object = &owner;
        if (!track.path.empty()) {
          Ref<Transform> t = owner.TransformRef().Find(track.path);
          object = t ? t->gameObject().Get() : nullptr;
        }
        const ObjId id = m_Model.Id(object);
        const bool on = track.Evaluate(clip.length) > 0.5f;
        timed.emplace_back(track.keys.back().time, [id, on](State& s) { s.SetActive(id, on); });
      }
      // Only the order of effects matters to the model. With events at 0.5 and 0.2 and an active
      // track whose last key is at 0.5, the order becomes 0.2, the 0.5 event, then the track,
      // since equal times keep the order they were added in.
      std::stable_sort(timed.begin(), timed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      for (auto& [time, effect] : timed) {
        if (effect) steps.push_back(std::move(effect));
      }
      if (clip.loop) break;
    }
    // The next state by exit time alone.
    int next = -1;
    for (const AnimTransition& t : ctrl->transitions) {
      if (t.from == state && t.hasExitTime && t.conditions.empty()) {
        next = t.to;
        break;
      }
    }
    state = next;
  }
  if (steps.empty() && seconds == 0) return {};
  return [steps, seconds](State& s) {
    for (const Effect& e : steps) e(s);
    // The whole chain's playing time goes to the move's log, which must be set before the effect
    // runs.
    s.Log().Wait(seconds);
  };
}

int32_t Builder::Gives(const Ref<ItemData>& item, int32_t* uses) {
  if (!item) return 0;
  if (uses) *uses = item->m_UseCount;
  // The root is kept so that the report can skip items given only by objects of a variant that is
  // not being played.
  m_Model.givenItems[item->m_Type].insert(m_CurrentRoot);
  return item->m_Type;
}

int32_t Builder::Needs(const Ref<ItemData>& item) {
  if (!item) return 0;
  m_Model.neededItems.insert(item->m_Type);
  return item->m_Type;
}

}  // namespace wr::solve
