#pragma once
// World: every live object, the loaded scenes, the lifecycle runner, deferred destroys and lookups.
// One world is current at a time (the engine's, or a test fixture's).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/game_object.h"

namespace wr {

struct SceneInfo {
  int handle = 0;
  std::string name;
  int buildIndex = -1;
};

class World {
 public:
  static constexpr int kPersistentScene = 1;  // objects marked to survive scene loads
  static constexpr int kAssetScene = -1;      // prefab assets: never active, never found

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();  // throws std::logic_error when no world exists
  static World* CurrentOrNull();

  // --- objects
  Ref<GameObject> CreateObject(const std::string& name, int sceneHandle = 0);
  // Deep copy with components; references inside the copied tree point into the copy.
  Ref<GameObject> Instantiate(const GameObject& original, const Ref<Transform>& parent = {},
                              bool worldPositionStays = false);
  // The same copy, built outside any world and scene (no step runs).
  static std::shared_ptr<GameObject> CloneTree(const GameObject& original);
  void Destroy(const Ref<GameObject>& object, float delay = 0);
  void Destroy(const Ref<Component>& component, float delay = 0);
  void DontDestroyOnLoad(GameObject& object);

  Ref<GameObject> FindWithTag(const std::string& tag) const;  // active only
  std::vector<Ref<GameObject>> FindGameObjectsWithTag(const std::string& tag) const;
  Ref<GameObject> Find(const std::string& name) const;  // active only
  // Loaded scenes (persistent one included), in creation order. The components of each type are
  // listed once per change of the world's objects and components, not walked on every lookup.
  template <typename T>
  Ref<T> FindObjectOfType(bool includeInactive = false) const {
    Ref<T> found;
    VisitFindable<T>(includeInactive, [&](const Ref<T>& c, T&) {
      found = c;
      return false;
    });
    return found;
  }
  template <typename T>
  std::vector<Ref<T>> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<Ref<T>> out;
    ForEachObjectOfType<T>(includeInactive, [&](T& c) { out.push_back(Ref<T>(&c)); });
    return out;
  }
  // The same components as FindObjectsOfType, written into `out` (emptied first, its room kept for
  // the next call) as copies of the handles the world keeps, none made anew (for every frame).
  template <typename T>
  void CollectObjectsOfType(bool includeInactive, std::vector<Ref<T>>& out) const {
    out.clear();
    VisitFindable<T>(includeInactive, [&](const Ref<T>& c, T&) {
      out.push_back(c);
      return true;
    });
  }
  // The same components as FindObjectsOfType, visited without making a list (for every frame).
  template <typename T, typename Fn>
  void ForEachObjectOfType(bool includeInactive, Fn&& fn) const {
    VisitFindable<T>(includeInactive, [&](const Ref<T>&, T& c) {
      fn(c);
      return true;
    });
  }
  // Changes whenever an object or a component joins or leaves the world, or an object is held off
  // or let back.
  uint64_t StructureGeneration() const { return m_Structure; }
  // Changes whenever an object becomes active or inactive in the hierarchy (a view opened or left).
  uint64_t ActivationGeneration() const { return m_Activation; }
  std::vector<Ref<GameObject>> RootObjects(int sceneHandle) const;
  std::vector<Ref<GameObject>> AllObjects() const;
  // fn(GameObject&) for every live object without a parent, in creation order, without making a
  // list (for every frame). fn must not add or destroy objects.
  template <typename Fn>
  void ForEachRootObject(Fn&& fn) const {
    for (const auto& obj : m_Objects) {
      if (!obj->IsDead() && !obj->TransformRef().ParentObject()) fn(*obj);
    }
  }
  // "/Root/Child/Leaf" of an object, for messages.
  static std::string PathOf(const GameObject& object);

  // --- scenes (file loading lives in SceneManager)
  int AddScene(const std::string& name, int buildIndex);
  void RemoveSceneRecord(int handle);
  const std::vector<SceneInfo>& Scenes() const { return m_Scenes; }
  const SceneInfo* FindScene(const std::string& name) const;
  int ActiveSceneHandle() const { return m_ActiveScene; }
  void SetActiveScene(int handle) { m_ActiveScene = handle; }
  // Destroys every object of the scene now (end-of-frame work).
  void DestroySceneObjects(int handle);

  // --- lifecycle (the engine's frame calls these)
  void RunStarts();
  void RunUpdates();
  // Counts delayed destroys down by dt and releases everything due.
  void ProcessDestroys(float dt);
  // Takes ownership of a freshly built tree (loader, cloner) and puts it in a scene; with
  // activate, the active parts get Awake and OnEnable now.
  void Adopt(const std::shared_ptr<GameObject>& root, int sceneHandle, bool activate = true);
  void MoveToScene(GameObject& object, int sceneHandle);
  // Awake/OnEnable for an adopted tree that is active in hierarchy and not yet activated.
  void Activate(GameObject& root);
  bool IsEmpty() const { return m_Objects.empty(); }

  // Runs fn for a component's step, catching what escapes it (a template: it runs for every
  // component every frame, and a std::function per call was a good part of an empty step).
  template <typename Fn>
  static void SafeStep(Component& component, const char* step, Fn&& fn) {
    try {
      fn();
    } catch (const std::exception& e) {
      WarnStepSkipped(component, step, e.what());
    } catch (...) {
      WarnStepSkipped(component, step, "unknown error");
    }
  }
  static void WarnStepSkipped(Component& component, const char* step, const char* why);

  // Called by GameObject / Component when flags change.
  void OnActiveSelfChanged(GameObject& object, bool wasActiveInHierarchy);
  void OnHeldOffChanged(GameObject& object);
  void OnEnabledChanged(Component& component, bool wasEnabled);
  void OnComponentAttached(Component& component);

 private:
  bool IsFindable(const GameObject& obj, bool includeInactive) const;
  void Propagate(GameObject& object, bool activate);
  void CallAwakeEnable(Component& component);
  void CallDisable(Component& component);
  void Release(GameObject& object);
  void ReleaseComponent(Component& component);
  void MarkDestroyPending(GameObject& object);
  void TrackComponent(const std::shared_ptr<Component>& component);
  // Drops released components (and those with no Update from the update list), unless a step is
  // walking the lists.
  void CompactComponents();

  struct PendingDestroy {
    std::weak_ptr<Object> target;
    float delay;
  };

  std::vector<std::shared_ptr<GameObject>> m_Objects;
  std::vector<std::shared_ptr<GameObject>> m_AssetObjects;
  // Every live component in update order that may have an Update of its own. Held strongly so that
  // the frame's steps walk it without copying or locking; entries of released components, and of
  // components found to have no Update, leave at the next compaction (their objects still own them).
  std::vector<std::shared_ptr<Component>> m_Components;
  // Entries of m_Components whose OnEnable ran and whose Start has not: only these can start.
  std::vector<Component*> m_StartCandidates;
  int m_Stepping = 0;                   // > 0 while a step walks the lists: they are not compacted
  bool m_HasReleased = false;           // released components wait in the lists
  bool m_HasNoUpdateEntries = false;    // so do components found to have no Update
  std::vector<PendingDestroy> m_PendingDestroys;
  std::vector<SceneInfo> m_Scenes;
  int m_NextSceneHandle = 2;
  int m_ActiveScene = 0;
  uint64_t m_NextUpdateOrder = 1;
  uint64_t m_Structure = 1;
  uint64_t m_Activation = 1;
  uint64_t m_Serial = 0;  // tells worlds apart in the per-type lists, even at a reused address
  World* m_Previous = nullptr;

  // Every component of type T in the loaded scenes, live or not, active or not, in object order.
  template <typename T>
  const std::vector<Ref<T>>& AllOfType() const {
    struct Cache {
      uint64_t world = 0, generation = 0;
      std::vector<Ref<T>> list;
    };
    static Cache cache;
    if (cache.world != m_Serial || cache.generation != m_Structure) {
      cache.world = m_Serial;
      cache.generation = m_Structure;
      cache.list.clear();
      for (const auto& obj : m_Objects) {
        for (const auto& c : obj->Components()) {
          if (c->IsDead()) continue;
          if (auto* typed = GameObject::CastComponent<T>(c.get())) cache.list.push_back(Ref<T>(typed));
        }
      }
    }
    return cache.list;
  }
  // visit(handle, component) for each component of type T that the finds above may return, in
  // object order, until visit returns false.
  template <typename T, typename Visit>
  void VisitFindable(bool includeInactive, Visit&& visit) const {
    for (const Ref<T>& c : AllOfType<T>()) {
      if (T* p = c.Get(); p && IsFindable(p->Owner(), includeInactive) && !visit(c, *p)) return;
    }
  }
  friend class GameObject;
};

// Free functions in the style game code expects.
inline Ref<GameObject> Instantiate(const Ref<GameObject>& original, const Ref<Transform>& parent = {}) {
  if (!original) throw NullReferenceError("Instantiate of an empty template");
  return World::Current().Instantiate(*original, parent);
}
inline void Destroy(const Ref<GameObject>& object, float delay = 0) { World::Current().Destroy(object, delay); }
inline void DestroyComponent(const Ref<Component>& component, float delay = 0) {
  World::Current().Destroy(component, delay);
}
inline void DontDestroyOnLoad(const Ref<GameObject>& object) {
  if (object) World::Current().DontDestroyOnLoad(*object);
}
inline Ref<GameObject> FindWithTag(const std::string& tag) { return World::Current().FindWithTag(tag); }
inline Ref<GameObject> FindObject(const std::string& name) { return World::Current().Find(name); }
template <typename T>
Ref<T> FindObjectOfType(bool includeInactive = false) {
  return World::Current().FindObjectOfType<T>(includeInactive);
}
template <typename T>
std::vector<Ref<T>> FindObjectsOfType(bool includeInactive = false) {
  return World::Current().FindObjectsOfType<T>(includeInactive);
}

}  // namespace wr
