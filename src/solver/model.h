#pragma once
// The solver's abstract model of one stage: every object of the loaded scene by number, a state
// made of their active flags, hit areas and destroyed marks, the held items, the collected cat
// pieces, the cleared mark and a few flags that rules ask for; and the moves a player can make
// (taps and puzzle solves), the watchers that react after each move and the operations that
// authored events call. Rules beside each component type fill it in (solve_rule.h).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/authored_event.h"
#include "platform/game_object.h"

namespace wr {
class Component;
class ItemData;
}  // namespace wr

namespace wr::solve {

using ObjId = int;
constexpr ObjId kNoObj = -1;

struct ItemSlot {
  int32_t type = 0;
  int32_t uses = 1;  // negative: unlimited
  bool operator==(const ItemSlot&) const = default;
};

class Model;

// What one move did besides changing the state: check points reported, items used, how long the
// real game needs to settle, the scene it ends in. Not part of a state's identity.
struct StepLog {
  std::vector<int> points;
  std::vector<std::string> pointParts;
  std::vector<int32_t> itemsUsed;
  std::vector<int32_t> itemsGiven;
  float settleSeconds = 0.3f;  // the longest effect of the move
  float waitedSeconds = 0;     // waits the move runs through before its later effects
  std::string endScene;
  void Settle(float seconds) {
    if (seconds > settleSeconds) settleSeconds = seconds;
  }
  void Wait(float seconds) { waitedSeconds += seconds; }
  float Seconds() const { return waitedSeconds + settleSeconds; }
};

class State {
 public:
  State() = default;
  explicit State(const Model& model);

  bool ActiveSelf(ObjId id) const;
  bool Exists(ObjId id) const;  // not destroyed, nor under a destroyed parent
  bool ActiveInHierarchy(ObjId id) const;
  bool HitAreaOn(ObjId id) const;
  // Active in hierarchy with a hit area that is on.
  bool Tappable(ObjId id) const;
  void SetActive(ObjId id, bool active);
  void Destroy(ObjId id);
  void SetHitArea(ObjId id, bool on);

  bool Flag(int flag) const;
  void SetFlag(int flag, bool on);

  const std::vector<ItemSlot>& Items() const { return m_Items; }
  bool Holds(int32_t type) const;
  // Gives an item as the item bar adopts it: cat pieces count up, a full bar takes nothing.
  void AddItem(int32_t type, int32_t uses);
  // One use of the held item of this type; the item goes when its uses run out.
  void UseItem(int32_t type);
  int Pieces() const { return m_Pieces; }
  int PieceMax() const;
  bool AllPieces() const { return m_Pieces == PieceMax(); }  // as the piece counter says it

  bool Cleared() const { return m_Cleared; }
  void SetCleared() { m_Cleared = true; }

  // The log of the move being made; effects write to it.
  StepLog& Log() const { return *m_Log; }
  void SetLog(StepLog* log) { m_Log = log; }

  // The state's identity: its bits under the model's key mask, the items, pieces and the clear.
  std::string Key() const;
  const Model& GetModel() const { return *m_Model; }

  // While set, every bit a rule or the model reads is marked here (the search learns which bits
  // can matter; bits nothing reads do not tell states apart).
  static void RecordReads(std::vector<uint64_t>* reads);
  bool BitForReport(size_t index) const { return (m_Bits[index / 64] >> (index % 64)) & 1u; }

 private:
  friend class Model;
  bool Bit(size_t index) const {
    if (s_Reads) (*s_Reads)[index / 64] |= uint64_t{1} << (index % 64);
    return (m_Bits[index / 64] >> (index % 64)) & 1u;
  }
  static thread_local std::vector<uint64_t>* s_Reads;
  void SetBit(size_t index, bool on) {
    if (on) {
      m_Bits[index / 64] |= uint64_t{1} << (index % 64);
    } else {
      m_Bits[index / 64] &= ~(uint64_t{1} << (index % 64));
    }
  }
  const Model* m_Model = nullptr;
  std::vector<uint64_t> m_Bits;
  std::vector<ItemSlot> m_Items;
  int m_Pieces = 0;
  bool m_Cleared = false;
  mutable StepLog* m_Log = nullptr;
};

using Guard = std::function<bool(const State&)>;
using Effect = std::function<void(State&)>;

// What an authored call passes to an operation's rule.
struct OpArgs {
  EventArg arg;
  ObjId object = kNoObj;  // the object argument, resolved when the model is built
  std::vector<ObjId> visible;    // lists that some callers hand over with the call
  std::vector<ObjId> invisible;
};
using OpHandler = std::function<void(State&, const OpArgs&)>;
// Told of every authored call bound to the operation when the model is built, with the root
// object of the component that makes the call.
using OpBinder = std::function<void(const OpArgs&, ObjId root)>;

struct Action {
  enum class Kind { Tap, Solve };
  Kind kind = Kind::Tap;
  ObjId target = kNoObj;
  int32_t needItem = 0;  // item type that must be selected; 0 for none
  bool refusal = false;  // a refused tap (it only raises the fail event)
  // Objects whose hit areas lie over the point a tap on the target lands on, drawn above it:
  // while one of them can be hit, the tap lands there instead.
  std::vector<ObjId> coveredBy;
  std::string owner;     // component type, for messages
  Guard guard;           // beyond the target being tappable (tap) or active (solve)
  Effect effect;
};

struct Watcher {
  std::string label;
  Guard guard;
  Effect effect;
};

struct EnableHook {
  std::string label;
  ObjId object = kNoObj;
  int wasActiveFlag = -1;
  Effect onEnable;
};

class Model {
 public:
  // --- objects
  ObjId Add(GameObject& object, ObjId parent);
  ObjId Id(const GameObject* object) const;
  ObjId Id(const Ref<GameObject>& object) const { return Id(object.Get()); }
  std::vector<ObjId> Ids(const std::vector<Ref<GameObject>>& objects) const;
  size_t ObjectCount() const { return m_Paths.size(); }
  const std::string& Path(ObjId id) const { return m_Paths.at(static_cast<size_t>(id)); }
  ObjId Parent(ObjId id) const { return m_Parents.at(static_cast<size_t>(id)); }
  ObjId Root(ObjId id) const {
    while (id >= 0 && Parent(id) >= 0) id = Parent(id);
    return id;
  }
  bool PathUnique(ObjId id) const { return m_PathCount.at(Path(id)) == 1; }
  bool HasCollider(ObjId id) const { return m_HasCollider.at(static_cast<size_t>(id)); }
  void SetHasCollider(ObjId id);
  // The objects with hit areas at or below this one.
  const std::vector<ObjId>& HitAreasUnder(ObjId id) const { return m_HitAreasUnder.at(static_cast<size_t>(id)); }

  // --- state layout
  int NewFlag(const std::string& name);
  size_t BitCount() const { return 3 * m_Paths.size() + m_FlagNames.size(); }
  size_t ActiveBit(ObjId id) const { return static_cast<size_t>(id); }
  size_t DestroyedBit(ObjId id) const { return m_Paths.size() + static_cast<size_t>(id); }
  size_t HitOffBit(ObjId id) const { return 2 * m_Paths.size() + static_cast<size_t>(id); }
  std::string BitName(size_t bit) const;
  size_t FlagBit(int flag) const { return 3 * m_Paths.size() + static_cast<size_t>(flag); }

  // --- what rules add
  std::vector<Action> actions;
  std::vector<Watcher> watchers;
  std::vector<EnableHook> enableHooks;
  std::map<std::pair<const Component*, std::string>, OpHandler> ops;
  std::map<std::pair<const Component*, std::string>, OpBinder> binders;
  std::vector<ObjId> views;  // the stage's room views
  int pieceMax = 0;
  // Check points some authored call reports and item types some rule gives, each with the root
  // objects of the components that do it (so that a report can leave out the other variant).
  std::map<int, std::set<ObjId>> authoredPoints;
  std::map<int32_t, std::set<ObjId>> givenItems;
  std::set<int32_t> neededItems;  // item types some rule asks for
  std::string itemWindowPath;      // the pick-up close-up, closed by a tap after each pick-up
  std::string scene;
  std::vector<uint64_t> keyMask;  // empty: every bit counts

  std::map<const Component*, int> animFlags;  // a touch object's "still animating" flag
  std::vector<Effect> startFlags;  // rules' flags as the loaded stage has them
  std::vector<int> hintPoints;     // the check points of the stage's hint texts
  // After a move: runs watchers and becoming-active reactions until nothing changes. False when
  // they never settle.
  bool Settle(State& state, std::string& error) const;

  // The first state, from the loaded stage.
  void SetInitial(State& s, ObjId id, bool activeSelf, bool hitOn) const;
  void SetInitialInventory(State& s, std::vector<ItemSlot> items, int pieces) const;

 private:
  std::vector<std::string> m_Paths;
  std::map<std::string, int> m_PathCount;
  std::vector<ObjId> m_Parents;
  std::vector<bool> m_HasCollider;
  std::vector<std::vector<ObjId>> m_HitAreasUnder;
  std::map<const GameObject*, ObjId> m_Ids;
  std::vector<std::string> m_FlagNames;
};

// The name of an item type as the game's enumeration spells it ("KEY1").
std::string ItemName(int32_t type);
// The item type of a name, 0 when unknown.
int32_t ItemByName(const std::string& name);

}  // namespace wr::solve
