/*
 * Keeps the solver's compact picture of a stage. A State is one snapshot, cheap to copy and
 * compare, and the Model is the fixed layout it is read against. Each object's id picks one bit in
 * each of three ranges (active, destroyed, hit area off), with the named flags after them; items,
 * pieces and the cleared mark sit beside the bits. Objects and flags must be added before states
 * are made, because a later object shifts the ranges.
 */
#include "solver/model.h"

#include <algorithm>

#include "inventory/item_data.h"
#include "inventory/item_manager.h"
#include "platform/reflection.h"
#include "platform/world.h"

namespace wr::solve {

thread_local std::vector<uint64_t>* State::s_Reads = nullptr;

// The vector is not owned and must outlive the recording. The pointer is per thread, so recording
// on one thread leaves the others alone.
void State::RecordReads(std::vector<uint64_t>* reads) { s_Reads = reads; }

// Rounds up to whole words: 130 bits take (130 + 63) / 64 = 3. The model is kept by pointer and
// must outlive the state.
State::State(const Model& model) : m_Model(&model), m_Bits((model.BitCount() + 63) / 64, 0) {}

bool State::ActiveSelf(ObjId id) const { return id >= 0 && Bit(m_Model->ActiveBit(id)); }

bool State::Exists(ObjId id) const {
  // Destroy marks only the object itself, so its subtree is found to be gone by walking up the
  // parents. A negative id skips the loop and gives false.
  for (ObjId p = id; p >= 0; p = m_Model->Parent(p)) {
    if (Bit(m_Model->DestroyedBit(p))) return false;
  }
  return id >= 0;
}

bool State::ActiveInHierarchy(ObjId id) const {
  if (id < 0) return false;
  for (ObjId p = id; p >= 0; p = m_Model->Parent(p)) {
    if (!Bit(m_Model->ActiveBit(p)) || Bit(m_Model->DestroyedBit(p))) return false;
  }
  return true;
}

// The bit is stored the other way round: 0 means the hit area is on.
bool State::HitAreaOn(ObjId id) const { return id >= 0 && m_Model->HasCollider(id) && !Bit(m_Model->HitOffBit(id)); }

// A tap on an object lands on its own hit area or one of its children's (the pointer event goes up
// to the component that handles it).
bool State::Tappable(ObjId id) const {
  if (!ActiveInHierarchy(id)) return false;
  for (ObjId h : m_Model->HitAreasUnder(id)) {
    if (HitAreaOn(h) && ActiveInHierarchy(h)) return true;
  }
  return false;
}

void State::SetActive(ObjId id, bool active) {
  // An object that is gone is left alone, so a late effect cannot bring it back.
  if (id >= 0 && Exists(id)) SetBit(m_Model->ActiveBit(id), active);
}

void State::Destroy(ObjId id) {
  if (id < 0) return;
  // A destroyed object reads as inactive and gone, its whole subtree with it.
  SetBit(m_Model->DestroyedBit(id), true);
  SetBit(m_Model->ActiveBit(id), false);
}

void State::SetHitArea(ObjId id, bool on) {
  if (id >= 0 && m_Model->HasCollider(id)) SetBit(m_Model->HitOffBit(id), !on);
}

bool State::Flag(int flag) const { return flag >= 0 && Bit(m_Model->FlagBit(flag)); }

void State::SetFlag(int flag, bool on) {
  if (flag >= 0) SetBit(m_Model->FlagBit(flag), on);
}

bool State::Holds(int32_t type) const {
  return std::any_of(m_Items.begin(), m_Items.end(), [type](const ItemSlot& s) { return s.type == type; });
}

void State::AddItem(int32_t type, int32_t uses) {
  if (type == 0) return;
  if (m_Log) m_Log->itemsGiven.push_back(type);
  if (ItemData::IsCatPiece(static_cast<ItemData::eTYPE_LIST>(type))) {
    // Pieces are counted, not held: they take no slot and are not stopped by a full bar.
    ++m_Pieces;
    if (m_Log) m_Log->Settle(1.6f);  // the piece flies to the counter before it counts
    return;
  }
  if (m_Items.size() >= static_cast<size_t>(ItemManager::ITEM_MAX)) return;  // a full bar takes nothing
  m_Items.push_back({type, uses});
}

void State::UseItem(int32_t type) {
  auto it = std::find_if(m_Items.begin(), m_Items.end(), [type](const ItemSlot& s) { return s.type == type; });
  if (it == m_Items.end()) return;
  if (m_Log) m_Log->itemsUsed.push_back(type);
  // A negative count means unlimited use. Otherwise 2 becomes 1 and the item stays, while 1
  // becomes 0 and its slot is removed.
  if (it->uses < 0) return;
  if (--it->uses > 0) return;
  m_Items.erase(it);
}

int State::PieceMax() const { return m_Model->pieceMax; }

std::string State::Key() const {
  std::string key;
  // The mask is used only when it has as many words as the state; until then every bit goes into
  // the key.
  if (m_Model->keyMask.size() == m_Bits.size()) {
    std::vector<uint64_t> masked(m_Bits);
    for (size_t i = 0; i < masked.size(); ++i) masked[i] &= m_Model->keyMask[i];
    key.assign(reinterpret_cast<const char*>(masked.data()), masked.size() * sizeof(uint64_t));
  } else {
    key.assign(reinterpret_cast<const char*>(m_Bits.data()), m_Bits.size() * sizeof(uint64_t));
  }
  // Items go in by bar order, so the same items gathered in another order give a different key.
  for (const ItemSlot& s : m_Items) {
    key.push_back(static_cast<char>(s.type));
    key.push_back(static_cast<char>(s.uses));
  }
  key.push_back(static_cast<char>(m_Pieces));
  key.push_back(m_Cleared ? 1 : 0);
  key.push_back(static_cast<char>(m_Items.size()));
  return key;
}

ObjId Model::Add(GameObject& object, ObjId parent) {
  ObjId id = static_cast<ObjId>(m_Paths.size());
  std::string path = World::PathOf(object);
  // The vectors extended here must grow together, since the id is the index into each of them.
  m_Paths.push_back(path);
  m_PathCount[path] += 1;
  m_Parents.push_back(parent);
  m_HasCollider.push_back(false);
  m_HitAreasUnder.emplace_back();
  m_Ids[&object] = id;
  return id;
}

void Model::SetHasCollider(ObjId id) {
  m_HasCollider.at(static_cast<size_t>(id)) = true;
  // A collider on object 7, below 3, below root 0, is listed under 7, 3 and 0, which saves
  // Tappable a search of the subtree.
  for (ObjId p = id; p >= 0; p = Parent(p)) m_HitAreasUnder[static_cast<size_t>(p)].push_back(id);
}

ObjId Model::Id(const GameObject* object) const {
  if (!object) return kNoObj;
  auto it = m_Ids.find(object);
  return it == m_Ids.end() ? kNoObj : it->second;
}

std::vector<ObjId> Model::Ids(const std::vector<Ref<GameObject>>& objects) const {
  std::vector<ObjId> out;
  for (const Ref<GameObject>& o : objects) {
    ObjId id = Id(o);
    // Objects the model does not know are dropped, so positions in the result need not match the
    // input.
    if (id >= 0) out.push_back(id);
  }
  return out;
}

// With 10 objects, bits 4, 14 and 24 all belong to object 4, and bit 30 is the first flag.
std::string Model::BitName(size_t bit) const {
  const size_t n = m_Paths.size();
  if (bit < n) return m_Paths[bit] + " (active)";
  if (bit < 2 * n) return m_Paths[bit - n] + " (destroyed)";
  if (bit < 3 * n) return m_Paths[bit - 2 * n] + " (hit area off)";
  return "flag " + m_FlagNames.at(bit - 3 * n);
}

int Model::NewFlag(const std::string& name) {
  m_FlagNames.push_back(name);
  return static_cast<int>(m_FlagNames.size()) - 1;
}

// Repeats rounds of hooks, then watchers, until a whole round changes nothing. The flag remembers
// whether the object was active when last looked at, so onEnable fires only on a change from
// inactive to active. On failure the state stays as the last round left it.
bool Model::Settle(State& state, std::string& error) const {
  // Watchers that undo each other would never settle; no stage needs more than a few rounds.
  constexpr int kMaxRounds = 64;
  for (int round = 0; round < kMaxRounds; ++round) {
    bool changed = false;
    for (const EnableHook& hook : enableHooks) {
      bool active = state.ActiveInHierarchy(hook.object);
      bool was = state.Flag(hook.wasActiveFlag);
      if (active == was) continue;
      state.SetFlag(hook.wasActiveFlag, active);
      if (active && hook.onEnable) hook.onEnable(state);
      changed = true;
    }
    for (const Watcher& w : watchers) {
      if (!w.guard(state)) continue;
      // Comparing keys lets a watcher whose guard stays true come to rest once its effect alters
      // nothing, and changes to masked-out bits do not count.
      std::string before = state.Key();
      w.effect(state);
      if (state.Key() != before) changed = true;
    }
    if (!changed) return true;
  }
  error = "the watchers never settle";
  return false;
}

void Model::SetInitial(State& s, ObjId id, bool activeSelf, bool hitOn) const {
  s.SetBit(ActiveBit(id), activeSelf);
  // Needs SetHasCollider to have run. Without a collider the bit stays 0, which HitAreaOn does not
  // mistake for an active hit area because it tests the collider first.
  s.SetBit(HitOffBit(id), HasCollider(id) && !hitOn);
}

void Model::SetInitialInventory(State& s, std::vector<ItemSlot> items, int pieces) const {
  // Bypasses AddItem, so starting items are not logged as given.
  s.m_Items = std::move(items);
  s.m_Pieces = pieces;
}

std::string ItemName(int32_t type) {
  const auto* members = Registry::Get().EnumMembers(typeid(ItemData::eTYPE_LIST));
  if (members) {
    for (const auto& [name, value] : *members) {
      if (value == type) return name;
    }
  }
  return std::to_string(type);
}

int32_t ItemByName(const std::string& name) {
  const auto* members = Registry::Get().EnumMembers(typeid(ItemData::eTYPE_LIST));
  if (members) {
    for (const auto& [n, value] : *members) {
      if (n == name) return value;
    }
  }
  // An unknown name gives 0, the type AddItem ignores.
  return 0;
}

}  // namespace wr::solve
