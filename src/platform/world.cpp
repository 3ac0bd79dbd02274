/*
 * Keeps the objects of a running game, moves them through their lifecycle steps and answers
 * lookups about them. A tree enters through Adopt, which puts it in an owning list, numbers its
 * components and lets Propagate run Awake and OnEnable on the active parts. Components enabled
 * that way queue for RunStarts, and RunUpdates then passes over whatever has not started. Destroy
 * only queues a request; ProcessDestroys later carries it out through Release or ReleaseComponent.
 * While m_Stepping is above zero the component lists may grow but not shrink, which keeps the
 * indexes and raw pointers of a running walk valid.
 */
#include "platform/world.h"

#include <algorithm>
#include <stdexcept>

#include "platform/log.h"
#include "platform/reflection.h"

namespace wr {

namespace {
World* g_Current = nullptr;

// Collects parents before their children, so loops over the result reach an object ahead of
// anything below it. The pointers do not own: the caller must keep the tree alive while using
// them.
void CollectTree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (const auto& child : root.TransformRef().Children()) {
    if (child) CollectTree(child->Owner(), out);
  }
}
}  // namespace

namespace {
// Starts at 1 because the per-type lists in AllOfType begin with world 0, which therefore matches
// no real world.
uint64_t g_NextWorldSerial = 1;
}

// Worlds nest: the new one becomes current and remembers the one it covers, which the destructor
// puts back.
World::World() : m_Serial(g_NextWorldSerial++), m_Previous(g_Current) { g_Current = this; }

World::~World() {
  // Tear down without lifecycle calls: the run is over.
  m_PendingDestroys.clear();
  // The whole world is marked dead before the first object is freed, so anything checking IsDead
  // during the teardown gets the same answer whatever the order of destruction.
  for (auto& obj : m_Objects) {
    obj->m_Dead = true;
    for (auto& c : obj->m_Components) c->m_Dead = true;
  }
  // These are raw pointers into m_Components, so they go before the components do.
  m_StartCandidates.clear();
  m_Components.clear();
  m_Objects.clear();
  m_AssetObjects.clear();
  if (g_Current == this) g_Current = m_Previous;
}

World& World::Current() {
  if (!g_Current) throw std::logic_error("no world");
  return *g_Current;
}

World* World::CurrentOrNull() { return g_Current; }

std::string World::PathOf(const GameObject& object) {
  // Measured first, then filled from the end: one allocation however deep the object sits.
  size_t size = 0;
  for (const GameObject* obj = &object; obj; obj = obj->TransformRef().ParentObject()) size += 1 + obj->Name().size();
  std::string path(size, '/');
  // Walks from the leaf up, writing names right to left; the slashes are there from the fill. For
  // Leaf under Root the size is 10: "Leaf" goes in at 6, then "Root" at 1, giving "/Root/Leaf".
  for (const GameObject* obj = &object; obj; obj = obj->TransformRef().ParentObject()) {
    size -= obj->Name().size();
    path.replace(size, obj->Name().size(), obj->Name());
    --size;
  }
  return path;
}

void World::WarnStepSkipped(Component& component, const char* step, const char* why) {
  // A component may have no owner, and PathOf needs an object to start from.
  std::string where = component.m_Owner ? PathOf(*component.m_Owner) : std::string("(detached)");
  Log::Warning(component.TypeName() + " on '" + where + "': " + step + " skipped: " + why);
}

// ---------------------------------------------------------------- objects

Ref<GameObject> World::CreateObject(const std::string& name, int sceneHandle) {
  auto obj = std::make_shared<GameObject>(name);
  Adopt(obj, sceneHandle);
  return Ref<GameObject>(obj);
}

void World::Adopt(const std::shared_ptr<GameObject>& root, int sceneHandle, bool activate) {
  // Handle 0 asks for the active scene. If there is none either, an "Untitled" scene is made and
  // becomes active, so the objects below get a real handle.
  if (sceneHandle == 0) {
    if (m_ActiveScene == 0) m_ActiveScene = AddScene("Untitled", -1);
    sceneHandle = m_ActiveScene;
  }
  std::vector<GameObject*> tree;
  CollectTree(*root, tree);
  ++m_Structure;
  // The entire tree gets its handle and its place in an owning list before the second loop touches
  // components or clears m_DetachedChildren. Awake comes last, so a step that looks around finds
  // its whole tree in the world.
  for (GameObject* obj : tree) {
    obj->m_SceneHandle = sceneHandle;
    std::shared_ptr<GameObject> owned = std::static_pointer_cast<GameObject>(obj->shared_from_this());
    auto& list = sceneHandle == kAssetScene ? m_AssetObjects : m_Objects;
    list.push_back(owned);
  }
  for (GameObject* obj : tree) {
    obj->m_DetachedChildren.clear();
    if (sceneHandle == kAssetScene) continue;
    for (auto& c : obj->m_Components) {
      // An order of 0 means not tracked yet. The test keeps a component that already has a number
      // from being listed, and so updated, twice.
      if (c->m_UpdateOrder == 0) TrackComponent(c);
    }
  }
  if (activate && root->activeInHierarchy()) Propagate(*root, true);
}

void World::Activate(GameObject& root) {
  if (root.activeInHierarchy()) Propagate(root, true);
}

void World::MoveToScene(GameObject& object, int sceneHandle) {
  // Asset objects are owned by m_AssetObjects and the others by m_Objects. Only the handle changes
  // here, so a move across that border would leave an object in the wrong list.
  if (object.m_SceneHandle == kAssetScene || sceneHandle == kAssetScene) return;
  std::vector<GameObject*> tree;
  CollectTree(object, tree);
  for (GameObject* obj : tree) obj->m_SceneHandle = sceneHandle;
}

void World::OnComponentAttached(Component& component) {
  GameObject& owner = component.Owner();
  // Components of a tree that is still being built are ignored here; Adopt tracks them when the
  // tree joins. On an active object already in a scene, Awake and OnEnable run before this
  // returns.
  if (owner.m_SceneHandle == 0 || owner.m_SceneHandle == kAssetScene) return;
  ++m_Structure;
  TrackComponent(std::static_pointer_cast<Component>(component.shared_from_this()));
  if (owner.activeInHierarchy()) CallAwakeEnable(component);
}

void World::TrackComponent(const std::shared_ptr<Component>& component) {
  component->m_UpdateOrder = m_NextUpdateOrder++;
  m_Components.push_back(component);
}

void World::CompactComponents() {
  // RunStarts and RunUpdates hold raw pointers and indexes into these lists, so nothing is erased
  // under them. The flags stay set, and the compaction that follows the walk does the work.
  if (m_Stepping > 0 || (!m_HasReleased && !m_HasNoUpdateEntries)) return;
  m_HasReleased = false;
  m_HasNoUpdateEntries = false;
  // Candidates first: they point into m_Components. A component without an Update has started
  // (its Update ran), so it is no candidate.
  std::erase_if(m_StartCandidates, [](Component* c) { return c->IsDead(); });
  std::erase_if(m_Components, [](const std::shared_ptr<Component>& c) { return c->IsDead() || c->m_NoOwnUpdate; });
}

// Awake runs once, even for a disabled component; OnEnable also needs the component enabled and
// its object active. Each flag is set before its step, so a step that throws or comes back here is
// not run again.
void World::CallAwakeEnable(Component& c) {
  if (c.IsDead() || !c.m_Owner) return;
  if (!c.m_Awoken) {
    c.m_Awoken = true;
    SafeStep(c, "Awake", [&] { c.Awake(); });
  }
  // Everything is tested again because Awake may have destroyed, disabled or detached the
  // component, or deactivated its object.
  if (!c.IsDead() && c.m_Enabled && !c.m_EnableCalled && c.m_Owner && c.m_Owner->activeInHierarchy()) {
    c.m_EnableCalled = true;
    // A component enabled, disabled and enabled again before its Start is queued twice. RunStarts
    // skips the second entry because m_Started is set by then.
    if (!c.m_Started && c.m_UpdateOrder != 0) m_StartCandidates.push_back(&c);
    SafeStep(c, "OnEnable", [&] { c.OnEnable(); });
  }
}

// Pairs each OnDisable with an earlier OnEnable: a component that was never enabled, or is already
// disabled, is left alone. Clearing the flag first stops a nested call from repeating the step.
void World::CallDisable(Component& c) {
  if (!c.m_EnableCalled) return;
  c.m_EnableCalled = false;
  SafeStep(c, "OnDisable", [&] { c.OnDisable(); });
}

void World::Propagate(GameObject& object, bool activate) {
  // Walk snapshots: a step may add, remove or reparent things.
  auto components = object.m_Components;
  for (auto& c : components) {
    if (activate) {
      // An Awake or OnEnable just run may have switched the object off again. The remaining
      // components and all children are then left for the next activation.
      if (!object.activeInHierarchy()) return;
      CallAwakeEnable(*c);
    } else {
      CallDisable(*c);
    }
  }
  auto children = object.m_Transform->Children();
  for (auto& child : children) {
    if (!child) continue;
    GameObject& childObj = child->Owner();
    // A child that is off by itself was inactive before the change and stays so, hence nothing
    // below it needs a step.
    if (!childObj.m_ActiveSelf) continue;
    if (activate && !childObj.activeInHierarchy()) continue;
    Propagate(childObj, activate);
  }
}

void World::OnActiveSelfChanged(GameObject& object, bool wasActiveInHierarchy) {
  if (object.m_SceneHandle == 0 || object.m_SceneHandle == kAssetScene) return;
  bool now = object.activeInHierarchy();
  // Switching on a child of an inactive parent changes its own flag but not its state in the
  // hierarchy: both values are false, so no step runs and the generation stays the same.
  if (now == wasActiveInHierarchy) return;
  ++m_Activation;
  Propagate(object, now);
}

void World::OnHeldOffChanged(GameObject& object) {
  if (object.m_SceneHandle == 0 || object.m_SceneHandle == kAssetScene) return;
  ++m_Structure;
}

void World::OnEnabledChanged(Component& component, bool) {
  GameObject& owner = component.Owner();
  if (owner.m_SceneHandle == 0 || owner.m_SceneHandle == kAssetScene || !owner.activeInHierarchy()) return;
  if (component.m_Enabled) {
    CallAwakeEnable(component);
  } else {
    CallDisable(component);
  }
}

void World::MarkDestroyPending(GameObject& object) {
  std::vector<GameObject*> tree;
  CollectTree(object, tree);
  for (GameObject* obj : tree) obj->m_DestroyPending = true;
}

void World::Destroy(const Ref<GameObject>& objectRef, float delay) {
  GameObject* object = objectRef.Get();
  if (!object) return;
  // Only a destroy due at once marks the tree now. A delayed one leaves the flags alone, and in
  // both cases the object stays in the world until ProcessDestroys runs.
  if (delay <= 0) MarkDestroyPending(*object);
  // The queue holds a weak pointer, so a request does not keep its target alive; a target gone by
  // then is dropped from the queue.
  m_PendingDestroys.push_back({object->weak_from_this(), delay});
}

void World::Destroy(const Ref<Component>& componentRef, float delay) {
  Component* component = componentRef.Get();
  if (!component) return;
  // Other methods here use an object's m_Transform without a null check, so it can only go
  // together with its object.
  if (dynamic_cast<Transform*>(component)) {
    Log::Warning("Destroy: a Transform cannot be destroyed alone ('" + component->Owner().Name() + "')");
    return;
  }
  if (delay <= 0) component->m_DestroyPending = true;
  m_PendingDestroys.push_back({component->weak_from_this(), delay});
}

void World::ProcessDestroys(float dt) {
  // Releases may run OnDestroy steps that ask for more destroys: loop until nothing is due.
  for (int round = 0; round < 16; ++round) {
    std::vector<std::shared_ptr<Object>> due;
    std::vector<PendingDestroy> keep;
    for (auto& pending : m_PendingDestroys) {
      auto target = pending.target.lock();
      if (!target || target->IsDead()) continue;
      // Time is counted once per call, not once per round. With dt 0.2 a delay of 0.5 becomes 0.3,
      // 0.1, then -0.1, and the target is released on the third call.
      if (round == 0) pending.delay -= dt;
      if (pending.delay <= 0) {
        due.push_back(target);
      } else {
        keep.push_back(pending);
      }
    }
    // Must be stored before the releases below: an OnDestroy that calls Destroy appends to this
    // list, and a later assignment would lose the request. What is still queued after 16 rounds
    // waits for the next call.
    m_PendingDestroys = std::move(keep);
    if (due.empty()) break;
    for (auto& target : due) {
      // Releasing a parent earlier in this round also kills its children, which may have requests
      // of their own.
      if (target->IsDead()) continue;
      if (auto* obj = dynamic_cast<GameObject*>(target.get())) {
        Release(*obj);
      } else if (auto* comp = dynamic_cast<Component*>(target.get())) {
        ReleaseComponent(*comp);
      }
    }
  }
  CompactComponents();
}

// OnDisable runs first, then OnDestroy across the tree, and only then is anything unlinked or
// marked dead. Steps can thus still reach their parent, children and sibling components.
// Components that never had Awake get no OnDestroy.
void World::Release(GameObject& object) {
  if (object.IsDead()) return;
  if (object.activeInHierarchy()) Propagate(object, false);
  std::vector<GameObject*> tree;
  CollectTree(object, tree);
  for (GameObject* obj : tree) {
    auto components = obj->m_Components;
    for (auto& c : components) {
      if (c->m_Awoken && !c->IsDead()) SafeStep(*c, "OnDestroy", [&] { c->OnDestroy(); });
    }
  }
  if (Transform* parent = object.m_Transform->m_Parent) {
    // Also drops empty child entries met on the way.
    std::erase_if(parent->m_Children, [&](const Ref<Transform>& c) { return c.Get() == object.m_Transform || !c; });
    object.m_Transform->m_Parent = nullptr;
  }
  for (GameObject* obj : tree) {
    obj->m_Dead = true;
    for (auto& c : obj->m_Components) c->m_Dead = true;
  }
  m_HasReleased = true;
  // Dropping the world's ownership frees the tree once the last step using it has returned.
  ++m_Structure;
  std::erase_if(m_Objects, [](const std::shared_ptr<GameObject>& o) { return o->IsDead(); });
  CompactComponents();
}

void World::ReleaseComponent(Component& component) {
  if (component.IsDead()) return;
  CallDisable(component);
  if (component.m_Awoken) SafeStep(component, "OnDestroy", [&] { component.OnDestroy(); });
  component.m_Dead = true;
  m_HasReleased = true;
  ++m_Structure;
  if (GameObject* owner = component.m_Owner) {
    // A component without an Update may have left m_Components already, so the owner's list can
    // hold the last shared pointer the world has. This one keeps the object valid until the erase
    // is done.
    auto keepAlive = component.shared_from_this();
    std::erase_if(owner->m_Components, [&](const std::shared_ptr<Component>& c) { return c.get() == &component; });
  }
  CompactComponents();
}

void World::DontDestroyOnLoad(GameObject& object) {
  // Scenes are left by whole trees, so the request applies to the topmost parent and everything
  // below it.
  GameObject* root = &object;
  while (GameObject* p = root->m_Transform->ParentObject()) root = p;
  if (root->m_SceneHandle == kAssetScene) return;
  if (kPersistentScene != 0 && !FindScene("DontDestroyOnLoad")) {
    m_Scenes.push_back({kPersistentScene, "DontDestroyOnLoad", -1});
  }
  MoveToScene(*root, kPersistentScene);
}

bool World::IsFindable(const GameObject& obj, bool includeInactive) const {
  // Handles of 0 and below cover objects in no scene and prefab assets.
  if (obj.IsDead() || obj.m_SceneHandle <= 0) return false;
  return includeInactive || obj.activeInHierarchy();
}

Ref<GameObject> World::FindWithTag(const std::string& tag) const {
  for (const auto& obj : m_Objects) {
    if (obj->m_Tag == tag && IsFindable(*obj, false)) return Ref<GameObject>(obj);
  }
  return {};
}

std::vector<Ref<GameObject>> World::FindGameObjectsWithTag(const std::string& tag) const {
  std::vector<Ref<GameObject>> out;
  for (const auto& obj : m_Objects) {
    // The tag first: whether an object is active walks up its parents (the main camera is looked
    // for every frame).
    if (obj->m_Tag == tag && IsFindable(*obj, false)) out.push_back(Ref<GameObject>(obj));
  }
  return out;
}

Ref<GameObject> World::Find(const std::string& name) const {
  if (name.find('/') != std::string::npos) {
    // "/Root/Child/Leaf" splits into the root name "Root" and the rest "Child/Leaf", which is
    // looked up below that root. "/Root" has no second slash and matches roots only, while a plain
    // name matches at any depth.
    std::string path = name[0] == '/' ? name.substr(1) : name;
    size_t slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    for (const auto& obj : m_Objects) {
      if (!IsFindable(*obj, false) || obj->m_Transform->m_Parent || obj->Name() != rootName) continue;
      if (slash == std::string::npos) return Ref<GameObject>(obj);
      // Several roots may share a name, so a miss or an inactive match goes on to the next root.
      if (auto t = obj->m_Transform->Find(path.substr(slash + 1)); t && t->Owner().activeInHierarchy()) {
        return t->gameObject();
      }
    }
    return {};
  }
  for (const auto& obj : m_Objects) {
    if (IsFindable(*obj, false) && obj->Name() == name) return Ref<GameObject>(obj);
  }
  return {};
}

std::vector<Ref<GameObject>> World::RootObjects(int sceneHandle) const {
  std::vector<Ref<GameObject>> out;
  for (const auto& obj : m_Objects) {
    if (!obj->IsDead() && obj->m_SceneHandle == sceneHandle && !obj->m_Transform->m_Parent) out.push_back(Ref<GameObject>(obj));
  }
  return out;
}

std::vector<Ref<GameObject>> World::AllObjects() const {
  std::vector<Ref<GameObject>> out;
  for (const auto& obj : m_Objects) {
    if (!obj->IsDead()) out.push_back(Ref<GameObject>(obj));
  }
  return out;
}

// ---------------------------------------------------------------- cloning

namespace {
// Builds the copy's objects and components but leaves component fields unset. Each source and copy
// go into the map, and CloneTree copies the fields once the map covers the tree, so a reference to
// an object visited later still resolves.
std::shared_ptr<GameObject> CloneObjects(const GameObject& src, CloneMap& map,
                                         std::vector<std::pair<Component*, const Component*>>& pairs) {
  auto copy = std::make_shared<GameObject>(src.Name());
  copy->SetTag(src.tag());
  copy->SetActive(src.activeSelf());
  map[&src] = copy;
  const Transform& srcT = src.TransformRef();
  Transform& dstT = copy->TransformRef();
  dstT.SetLocalPosition(srcT.localPosition());
  dstT.SetLocalEulerAngles(srcT.localEulerAngles());
  dstT.SetLocalScale(srcT.localScale());
  map[&srcT] = dstT.shared_from_this();
  for (const auto& c : src.Components()) {
    // The copy is created with its own Transform, whose values were set above.
    if (c.get() == &srcT || c->IsDead()) continue;
    const TypeInfo* info = Registry::Get().Of(*c);
    if (!info || !info->create) {
      Log::Warning("Instantiate: component " + c->TypeName() + " on '" + src.Name() + "' is not registered; not copied");
      continue;
    }
    auto made = info->create();
    made->SetEnabled(c->enabled());
    copy->AttachComponent(made);
    map[c.get()] = made;
    pairs.push_back({made.get(), c.get()});
  }
  for (const auto& child : srcT.Children()) {
    if (!child) continue;
    auto childCopy = CloneObjects(child->Owner(), map, pairs);
    childCopy->TransformRef().SetParent(Ref<Transform>(&dstT), false);
  }
  return copy;
}
}  // namespace

std::shared_ptr<GameObject> World::CloneTree(const GameObject& original) {
  CloneMap map;
  std::vector<std::pair<Component*, const Component*>> pairs;
  World* saved = g_Current;
  struct Restore {
    World* saved;
    ~Restore() { g_Current = saved; }
  } restore{saved};
  // With no current world, CurrentOrNull returns null and Current throws while the copy is built,
  // so the copy cannot join the caller's world early. Restore puts the pointer back even when a
  // constructor or a field copy throws.
  g_Current = nullptr;
  std::shared_ptr<GameObject> copy = CloneObjects(original, map, pairs);
  for (auto& [dst, src] : pairs) {
    const TypeInfo* info = Registry::Get().Of(*src);
    // The type lookup cannot fail here: CloneObjects pairs only components whose type it found.
    for (const FieldInfo* field : Registry::Get().AllFields(*info)) field->copy(*dst, *src, map);
  }
  return copy;
}

Ref<GameObject> World::Instantiate(const GameObject& original, const Ref<Transform>& parent, bool worldPositionStays) {
  std::shared_ptr<GameObject> copy = CloneTree(original);
  const Transform& srcT = original.TransformRef();
  Transform& dstT = copy->TransformRef();
  int scene = parent ? parent->Owner().SceneHandle() : m_ActiveScene;
  // A copy placed under a prefab asset still goes to the active scene, not among the assets.
  if (parent && parent->Owner().SceneHandle() == kAssetScene) scene = m_ActiveScene;
  if (parent) {
    // Parent first, outside the world, so activation sees the final hierarchy.
    dstT.m_Parent = parent.Get();
    parent->m_Children.push_back(Ref<Transform>(&dstT));
    if (worldPositionStays) {
      dstT.SetPosition(srcT.position());
      dstT.SetEulerAngles(srcT.eulerAngles());
    }
  } else if (original.SceneHandle() != kAssetScene) {
    // The copy has no parent, so the original's world values become its local ones. An original at
    // local x 1 under an unrotated, unscaled parent at x 10 gives a copy at x 11. A prefab asset
    // keeps its local values instead.
    dstT.SetLocalPosition(srcT.position());
    dstT.SetLocalEulerAngles(srcT.eulerAngles());
    dstT.SetLocalScale(srcT.lossyScale());
  }
  // Named before Adopt, since Awake and OnEnable run inside it and may read the name.
  copy->SetName(original.Name() + "(Clone)");
  Adopt(copy, scene);
  return Ref<GameObject>(copy);
}

// ---------------------------------------------------------------- scenes and frame steps

int World::AddScene(const std::string& name, int buildIndex) {
  // Counting starts at 2, above the persistent scene's 1, and a handle is not reused after its
  // record goes.
  int handle = m_NextSceneHandle++;
  m_Scenes.push_back({handle, name, buildIndex});
  return handle;
}

void World::RemoveSceneRecord(int handle) {
  std::erase_if(m_Scenes, [&](const SceneInfo& s) { return s.handle == handle; });
  // Back to 0, so the next Adopt without a scene makes a fresh "Untitled". Objects of the removed
  // scene are not touched here.
  if (m_ActiveScene == handle) m_ActiveScene = 0;
}

const SceneInfo* World::FindScene(const std::string& name) const {
  for (const auto& s : m_Scenes) {
    // The result points into m_Scenes, so adding or removing a scene may invalidate it.
    if (s.name == name) return &s;
  }
  return nullptr;
}

void World::DestroySceneObjects(int handle) {
  // RootObjects returns a separate list, needed because Release erases from m_Objects. An
  // OnDestroy may take other roots with it, hence the check.
  for (auto& root : RootObjects(handle)) {
    if (root) Release(*root);
  }
  CompactComponents();
}

// Steps walk the lists by index: what joins during a step waits for the next frame, and what a
// step releases stays in the lists (dead, skipped) until the walk is over. A component whose
// OnEnable has not run (its object inactive, or itself disabled) is passed over on its own flags,
// before anything walks its object's parents.
void World::RunStarts() {
  // Components a Start shows get theirs in the same call, in update order among themselves.
  for (int round = 0; round < 16 && !m_StartCandidates.empty(); ++round) {
    std::vector<Component*> due;
    // Emptying the member list first separates this round from what its Starts enable: those land
    // in the member list and are picked up as joined.
    due.swap(m_StartCandidates);
    std::stable_sort(due.begin(), due.end(), [](Component* a, Component* b) { return a->m_UpdateOrder < b->m_UpdateOrder; });
    ++m_Stepping;
    for (Component* c : due) {
      if (c->IsDead() || c->m_Started || !c->m_Awoken || !c->m_EnableCalled || !c->IsActiveAndEnabled()) continue;
      c->m_Started = true;
      SafeStep(*c, "Start", [&] { c->Start(); });
    }
    --m_Stepping;
    std::vector<Component*> joined;  // shown by the Starts just run
    joined.swap(m_StartCandidates);
    // Enabled components that could not start yet stay queued. Disabled ones are dropped, as
    // CallAwakeEnable queues them again.
    for (Component* c : due) {
      if (!c->IsDead() && !c->m_Started && c->m_EnableCalled) m_StartCandidates.push_back(c);
    }
    // Without newcomers another round would only retry the ones just passed over.
    if (joined.empty()) break;
    m_StartCandidates.insert(m_StartCandidates.end(), joined.begin(), joined.end());
  }
  CompactComponents();
}

void World::RunUpdates() {
  ++m_Stepping;
  // Components added by an Update go to the end, past this count. The list may reallocate then,
  // which is why the loop goes by index and keeps a pointer to the component, not to its slot.
  const size_t count = m_Components.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = m_Components[i].get();
    if (c->IsDead() || !c->m_Started || !c->m_EnableCalled || !c->IsActiveAndEnabled()) continue;
    SafeStep(*c, "Update", [&] { c->Update(); });
    // Known only after the call has run; the entry leaves the list at the compaction below.
    if (c->m_NoOwnUpdate) m_HasNoUpdateEntries = true;
  }
  --m_Stepping;
  CompactComponents();
}

}  // namespace wr
