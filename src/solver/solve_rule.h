#pragma once
// How a component type tells the stage solver what it does in play. Each game component type
// registers one rule beside its own code:
//
//   WR_SOLVE_RULE(TouchEvent, e, b) { b.AddTap(...); }   // moves, watchers, operations
//   WR_SOLVE_INERT(FadeBoard);                            // no part in what the player can reach
//
// A rule reads the live component (its authored fields, as the scene loader set them) and adds
// to the model through the builder. A type without a rule makes the solver fail, naming it.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "solver/model.h"

namespace wr {
class Animator;
class ItemData;
}

namespace wr::solve {

class Builder {
 public:
  explicit Builder(Model& model) : m_Model(model) {}

  Model& model() { return m_Model; }
  ObjId Obj(const Ref<GameObject>& object) const { return m_Model.Id(object); }
  ObjId Obj(const GameObject* object) const { return m_Model.Id(object); }
  std::vector<ObjId> Objs(const std::vector<Ref<GameObject>>& list) const { return m_Model.Ids(list); }
  ObjId Self(const Component& c) const;
  int NewFlag(const std::string& name) { return m_Model.NewFlag(name); }

  // A tap on `target` (which must be tappable) with `needItem` selected (0: none).
  void AddTap(const Component& owner, ObjId target, int32_t needItem, Guard guard, Effect effect);
  // A refused tap: it only raises the fail event.
  void AddRefusal(const Component& owner, ObjId target, Guard guard, Effect effect);
  // A puzzle's "solve", possible while its object is active and the guard holds.
  void AddSolve(const Component& owner, ObjId object, Guard guard, Effect effect);
  void AddWatcher(const Component& owner, Guard guard, Effect effect);
  // Runs each time `object` becomes active in hierarchy.
  void AddOnEnable(const Component& owner, ObjId object, Effect effect);
  // What an authored call of operation `op` on `c` does.
  void AddOp(const Component& c, const std::string& op, OpHandler handler, OpBinder binder = {});
  // An authored call that changes nothing the solver tracks.
  void AddInertOp(const Component& c, const std::string& op);

  // The effect of raising an authored event: each call resolved to its operation's rule once
  // every rule has been read.
  Effect Raise(const AuthoredEvent& event, const std::string& where);
  // Calls an operation of another component directly (a touch event asking the background
  // changer); resolved like an authored call.
  Effect Call(const Ref<Component>& target, const std::string& op, OpArgs args, const std::string& where);

  // The effect of firing an animation trigger: the state it leads to from the controller's
  // default state (or from any state), and the states that follow it by exit time, each played to
  // its end: the events of their clips (sent to the components of the animator's object) and the
  // objects their active tracks leave shown or hidden. The animator's current state is not
  // tracked: a trigger is taken to start from the default state.
  Effect FireTrigger(const Ref<Animator>& animator, const std::string& trigger, const std::string& where);

  // Item type and uses of an item template (0 when empty). Records what rules give and need.
  int32_t Gives(const Ref<ItemData>& item, int32_t* uses = nullptr);
  int32_t Needs(const Ref<ItemData>& item);

  // The root object of the component whose rule is being read.
  void SetCurrentRoot(ObjId root) { m_CurrentRoot = root; }
  ObjId CurrentRoot() const { return m_CurrentRoot; }

  // Faults found while reading (a call to an operation with no rule, ...).
  std::vector<std::string>& errors() { return m_Errors; }
  // Runs once every rule has been read, before the calls are resolved (for rules that refer to
  // what other rules added).
  void AfterRules(std::function<void()> fn) { m_AfterRules.push_back(std::move(fn)); }
  // Resolves every authored call; run once after every rule has been read.
  void Resolve();

 private:
  struct Pending {
    std::weak_ptr<Object> target;
    std::string op;
    OpArgs args;
    std::string where;
    std::shared_ptr<Effect> slot;
    ObjId root = kNoObj;
  };
  Model& m_Model;
  ObjId m_CurrentRoot = kNoObj;
  std::vector<Pending> m_Pending;
  std::vector<std::function<void()>> m_AfterRules;
  std::vector<std::string> m_Errors;
};

using RuleFn = std::function<void(Component&, Builder&)>;

class Rules {
 public:
  static Rules& Get();
  void Add(const std::string& type, RuleFn rule) { m_Rules[type] = std::move(rule); }
  void AddInert(const std::string& type) { m_Rules[type] = nullptr; m_Inert.insert({type, true}); }
  bool Has(const std::string& type) const { return m_Rules.count(type) > 0; }
  bool IsInert(const std::string& type) const { return m_Inert.count(type) > 0; }
  const RuleFn* Find(const std::string& type) const;
  // How a witness replay solves a puzzle of this type without playing its answer.
  void AddForcer(const std::string& type, std::function<void(Component&)> forcer) { m_Forcers[type] = std::move(forcer); }
  const std::function<void(Component&)>* FindForcer(const std::string& type) const;
  std::vector<std::string> TypeNames() const;

 private:
  std::map<std::string, RuleFn> m_Rules;
  std::map<std::string, bool> m_Inert;
  std::map<std::string, std::function<void(Component&)>> m_Forcers;
};

struct AutoRegisterRule {
  AutoRegisterRule(const char* type, RuleFn rule) { Rules::Get().Add(type, std::move(rule)); }
  explicit AutoRegisterRule(const char* type) { Rules::Get().AddInert(type); }
  AutoRegisterRule(const char* type, std::function<void(Component&)> forcer, int /*tag*/) {
    Rules::Get().AddForcer(type, std::move(forcer));
  }
};

template <typename T>
RuleFn TypedRule(void (*fn)(T&, Builder&)) {
  return [fn](Component& c, Builder& b) { fn(static_cast<T&>(c), b); };
}

}  // namespace wr::solve

#define WR_SOLVE_CAT2(a, b) a##b
#define WR_SOLVE_CAT(a, b) WR_SOLVE_CAT2(a, b)

// WR_SOLVE_RULE(Type, component, builder) { ... }
#define WR_SOLVE_RULE(Type, c, b)                                                                 \
  static void WR_SOLVE_CAT(SolveRule_, Type)(Type & c, ::wr::solve::Builder & b);                 \
  static const ::wr::solve::AutoRegisterRule WR_SOLVE_CAT(g_SolveRule_, Type)(                    \
      #Type, ::wr::solve::TypedRule<Type>(&WR_SOLVE_CAT(SolveRule_, Type)));                      \
  static void WR_SOLVE_CAT(SolveRule_, Type)([[maybe_unused]] Type & c, [[maybe_unused]] ::wr::solve::Builder & b)

// WR_SOLVE_FORCE(Type, component) { ... }: puts a live puzzle into its solved state, for the
// "solve" line of a witness play script.
#define WR_SOLVE_FORCE(Type, c)                                                                   \
  static void WR_SOLVE_CAT(SolveForce_, Type)(Type & c);                                          \
  static const ::wr::solve::AutoRegisterRule WR_SOLVE_CAT(g_SolveForce_, Type)(                   \
      #Type, [](::wr::Component& x) { WR_SOLVE_CAT(SolveForce_, Type)(static_cast<Type&>(x)); }, 0); \
  static void WR_SOLVE_CAT(SolveForce_, Type)(Type & c)

// A type with no part in play: presentation, sound, menus. Calls to its operations change nothing.
#define WR_SOLVE_INERT(Type) static const ::wr::solve::AutoRegisterRule WR_SOLVE_CAT(g_SolveInert_, Type)(#Type)
