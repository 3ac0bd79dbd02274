/*
 * Builds object trees from JSON scenes and prefabs. ReadObject creates an object or clones a
 * prefab, ReadObjectBody fills it in and calls ReadObject again for each child, and BuildRoots
 * runs the collected fix-ups once all the trees stand. One LoadContext travels through the whole
 * load with the current object, path and field, the object budget and the fix-ups, so the steps
 * must keep it up to date as they go. Reading carries on after most faults to report more of them,
 * but a load that added any error returns nothing. Scene roots go back to the caller, while a
 * prefab is adopted into the current world.
 */
#include "platform/scene_loader.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/assets.h"
#include "platform/content_limits.h"
#include "platform/file_read.h"
#include "platform/reflection.h"
#include "platform/world.h"

namespace wr {

namespace {

// An object entry's keys, found in one walk over them (the entry's own order does not matter: they
// are read in a fixed order).
struct ObjectKeys {
  // These point into the parsed document, which must outlive them; null means the entry lacks the
  // key.
  const json* name = nullptr;
  const json* tag = nullptr;
  const json* active = nullptr;
  const json* transform = nullptr;
  const json* components = nullptr;
  const json* children = nullptr;
  const json* prefab = nullptr;
  std::vector<const std::string*> unknown;
};

ObjectKeys FindObjectKeys(const json& entry) {
  ObjectKeys keys;
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    const std::string& key = it.key();
    const json* value = &it.value();
    if (key == "name") keys.name = value;
    else if (key == "tag") keys.tag = value;
    else if (key == "active") keys.active = value;
    else if (key == "transform") keys.transform = value;
    else if (key == "components") keys.components = value;
    else if (key == "children") keys.children = value;
    else if (key == "prefab") keys.prefab = value;
    else keys.unknown.push_back(&key);
  }
  return keys;
}

void ReadTransform(const json& v, Transform& t, LoadContext& ctx) {
  ctx.field = "transform";
  if (!v.is_object()) return ctx.Error("expected an object");
  for (auto it = v.begin(); it != v.end(); ++it) {
    ctx.field = "transform." + it.key();
    const json& value = it.value();
    Vector3 vec;
    if (it.key() == "position") {
      // Starts from the present value and is written back only if the read succeeds, so a bad
      // entry leaves the object where it was.
      vec = t.localPosition();
      if (detail::ReadVector(value, vec, ctx)) t.SetLocalPosition(vec);
    } else if (it.key() == "rotation") {
      // A single number turns about z only and keeps x and y: 90 on an unturned object gives (0,
      // 0, 90).
      if (value.is_number()) {
        Vector3 e = t.localEulerAngles();
        if (detail::ReadFloat(value, e.z, ctx)) t.SetLocalEulerAngles(e);
      } else if (detail::ReadVector(value, vec, ctx)) {
        t.SetLocalEulerAngles(vec);
      }
    } else if (it.key() == "scale") {
      if (value.is_number()) {
        float s = 1;
        // A single number scales x and y alike and sets z to 1, so 2 gives (2, 2, 1).
        if (detail::ReadFloat(value, s, ctx)) t.SetLocalScale({s, s, 1});
      } else {
        vec = t.localScale();
        if (detail::ReadVector(value, vec, ctx)) t.SetLocalScale(vec);
      }
    } else {
      ctx.Error("unknown transform key");
    }
  }
  // Cleared so that a later error on this object is not put down to its transform.
  ctx.field.clear();
}

// On a prefab instance an entry of a type the instance already has sets fields on that component.
void ReadComponent(const json& entry, GameObject& obj, LoadContext& ctx, bool overrideExisting) {
  ctx.field = "components";
  if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
    return ctx.Error("a component needs a \"type\"");
  }
  std::string typeName = entry["type"].get<std::string>();
  const TypeInfo* info = Registry::Get().Find(typeName);
  if (!info) return ctx.Error("unknown component type '" + typeName + "'");
  if (!info->create) return ctx.Error("component type '" + typeName + "' cannot be placed (abstract)");
  std::shared_ptr<Component> component;
  if (overrideExisting) {
    // Takes the first component whose registered type is this very one. On an instance, two
    // entries of one type therefore both set fields on a single component, while on a plain object
    // each entry adds its own.
    for (const auto& existing : obj.Components()) {
      if (Registry::Get().Of(*existing) == info) {
        component = existing;
        break;
      }
    }
  }
  if (!component) {
    component = info->create();
    // Attached before the fields are read, so their loaders work on a component that already
    // belongs to the object.
    obj.AttachComponent(component);
  }
  const auto& fields = Registry::Get().AllFieldsCached(*info);
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    const std::string& key = it.key();
    // "type" and "enabled" are handled ahead of the registered fields, so a field registered under
    // either name could not be reached from a file.
    if (key == "type") continue;
    ctx.field.assign(typeName).append(".").append(key);
    if (key == "enabled") {
      bool enabled = true;
      if (detail::ReadBool(it.value(), enabled, ctx)) component->SetEnabled(enabled);
      continue;
    }
    auto field = std::find_if(fields.begin(), fields.end(), [&](const FieldInfo* f) { return f->name == key; });
    // Goes on after an unknown field, so one load reports all of a component's unknown fields.
    if (field == fields.end()) {
      ctx.Error("unknown field of " + typeName);
      continue;
    }
    (*field)->load(*component, it.value(), ctx);
  }
  ctx.field.clear();
}

std::shared_ptr<GameObject> ReadObject(const json& entry, GameObject* parent, const std::string& parentPath,
                                       LoadContext& ctx, int depth);

// Objects and levels of a tree (1 and 1 for a lone object), walked without recursion.
void MeasureTree(const GameObject& root, size_t& objects, int& levels) {
  objects = 0;
  levels = 0;
  // Each pair is an object still to visit and its level. A root with two children, one of which
  // has a child, gives 4 objects and 3 levels.
  std::vector<std::pair<const GameObject*, int>> pending = {{&root, 1}};
  while (!pending.empty()) {
    auto [obj, level] = pending.back();
    pending.pop_back();
    ++objects;
    levels = std::max(levels, level);
    for (const auto& child : obj->TransformRef().Children()) {
      if (child) pending.push_back({&child->Owner(), level + 1});
    }
  }
}

// Whether `count` more objects fit this load's budget; reports the fault when not.
// Once over, the load stops making objects and says so once.
bool TakeObjectBudget(LoadContext& ctx, size_t count, const std::string& what) {
  if (ctx.objectCount > kMaxObjectsPerLoad) return false;
  // The check above keeps this subtraction from wrapping, and comparing this way avoids overflow
  // in a sum. With a limit of 1000 and 990 taken, 10 more fit exactly and 11 are refused.
  if (count > kMaxObjectsPerLoad - ctx.objectCount) {
    ctx.Error(what + " would make the file's objects more than " + std::to_string(kMaxObjectsPerLoad));
    // One past the limit marks the budget as spent: later calls stop at the first check without
    // another error.
    ctx.objectCount = kMaxObjectsPerLoad + 1;
    return false;
  }
  ctx.objectCount += count;
  return true;
}

// `path` is the object's own ("/Root/Child"): its parent's and its name.
void ReadObjectBody(const ObjectKeys& keys, GameObject& obj, const std::string& path, LoadContext& ctx, int depth) {
  const bool isInstance = keys.prefab != nullptr;
  ctx.self = &obj;
  ctx.objectPath = path;
  if (keys.tag) {
    std::string tag;
    ctx.field = "tag";
    if (detail::ReadString(*keys.tag, tag, ctx)) obj.SetTag(tag);
  }
  if (keys.active) {
    bool active = true;
    ctx.field = "active";
    if (detail::ReadBool(*keys.active, active, ctx)) obj.SetActive(active);
  }
  if (keys.transform) ReadTransform(*keys.transform, obj.TransformRef(), ctx);
  if (keys.components) {
    if (!keys.components->is_array()) {
      ctx.field = "components";
      ctx.Error("expected a list");
    } else {
      for (const json& c : *keys.components) {
        // Set anew for each component, so nothing a field's loader leaves in the context carries
        // over to the next.
        ctx.self = &obj;
        ctx.objectPath = path;
        ReadComponent(c, obj, ctx, isInstance);
      }
    }
  }
  // Children come last because reading them points ctx.self and ctx.objectPath at the child, and
  // neither is put back here. On a prefab instance they are added to the children the clone
  // brought along.
  if (keys.children) {
    if (!keys.children->is_array()) {
      ctx.field = "children";
      ctx.Error("expected a list");
    } else {
      for (const json& child : *keys.children) ReadObject(child, &obj, path, ctx, depth + 1);
    }
  }
  ctx.field.clear();
}

// `parentPath` is the parent's path ("" for a root).
std::shared_ptr<GameObject> ReadObject(const json& entry, GameObject* parent, const std::string& parentPath,
                                       LoadContext& ctx, int depth) {
  ctx.field.clear();
  // Roots have depth 0, so a limit of 3 would allow depths 0, 1 and 2.
  if (depth >= kMaxObjectDepth) {
    ctx.Error("objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    return nullptr;
  }
  if (!entry.is_object()) {
    ctx.Error("an object entry must be a JSON object");
    return nullptr;
  }
  const ObjectKeys keys = FindObjectKeys(entry);
  // The path is set before the object exists, so errors about unknown keys or a missing prefab can
  // already name it.
  if (keys.name && keys.name->is_string()) {
    ctx.objectPath.assign(parentPath).append("/").append(keys.name->get_ref<const std::string&>());
  }
  for (const std::string* key : keys.unknown) {
    ctx.field = *key;
    ctx.Error("unknown object key");
  }
  std::shared_ptr<GameObject> obj;
  if (const json* it = keys.prefab) {
    ctx.field = "prefab";
    Ref<GameObject> prefab;
    if (it->is_string()) {
      prefab = Assets::LoadPrefab("prefabs/" + it->get<std::string>());
      if (!prefab) prefab = Resources::LoadPrefab(it->get<std::string>());
    }
    if (!prefab) {
      ctx.Error("missing prefab '" + (it->is_string() ? it->get<std::string>() : std::string("?")) + "'");
      return nullptr;
    }
    // Prefabs of prefabs multiply: measure before copying, so a fan-out is refused, not built.
    size_t objects = 0;
    int levels = 0;
    MeasureTree(*prefab, objects, levels);
    // A prefab was found, so the value is known to be a string and get cannot throw.
    std::string name = "the prefab '" + it->get<std::string>() + "'";
    // The root of the copy sits at this depth itself. With a limit of 10, a prefab of 3 levels at
    // depth 7 fills depths 7 to 9 and fits; one of 4 levels does not.
    if (depth + levels > kMaxObjectDepth) {
      ctx.Error(name + " nests objects deeper than " + std::to_string(kMaxObjectDepth) + " levels here");
      return nullptr;
    }
    // The count includes the prefab's root, so an instance does not also pay for the single object
    // below.
    if (!TakeObjectBudget(ctx, objects, name + " (" + std::to_string(objects) + " objects)")) return nullptr;
    // The entry's overrides go to this copy and leave the shared prefab as it was.
    obj = World::CloneTree(*prefab);
  }
  // Still null only when the entry has no prefab key, as a prefab that failed has returned above.
  if (!obj) {
    ctx.field = "name";
    if (!TakeObjectBudget(ctx, 1, "one more object")) return nullptr;
    // The stand-by name lets reading go on after a missing or bad one and find further faults; the
    // error still makes the whole load fail.
    std::string name = "GameObject";
    if (keys.name) {
      ctx.field = "name";
      detail::ReadString(*keys.name, name, ctx);
    } else {
      ctx.field = "name";
      ctx.Error("an object needs a \"name\"");
    }
    obj = std::make_shared<GameObject>(name);
  } else if (keys.name && keys.name->is_string()) {
    obj->SetName(keys.name->get<std::string>());
  }
  // Joined to the parent before the body is read, so components and children are read with the
  // object already in its place in the tree.
  if (parent) obj->TransformRef().SetParent(parent->transform(), false);
  // Uses the name the object really has, so an instance that gives none goes by the name of its
  // clone.
  ReadObjectBody(keys, *obj, parentPath + "/" + obj->Name(), ctx, depth);
  return obj;
}

bool ParseJson(const std::string& text, const std::string& file, json& doc, std::vector<std::string>& errors) {
  std::string error;
  if (ParseJsonWithinLimits(text, doc, error)) return true;
  errors.push_back(file + ": " + error);
  return false;
}

std::string ReadFile(const std::string& file, std::vector<std::string>& errors, bool& ok) {
  std::string text;
  // The flag is needed because the text alone cannot tell an empty file from an unreadable one.
  ok = ReadOnlyFile::ReadAll(file, text);
  if (!ok) errors.push_back(file + ": cannot be read");
  return text;
}

std::vector<std::shared_ptr<GameObject>> BuildRoots(const std::vector<const json*>& entries, LoadContext& ctx) {
  std::vector<std::shared_ptr<GameObject>> roots;
  for (const json* entry : entries) {
    // Cleared for each root, or an error in a nameless one would be reported under the path left
    // by the root before it.
    ctx.objectPath.clear();
    if (auto root = ReadObject(*entry, nullptr, std::string(), ctx, 0)) roots.push_back(root);
  }
  // These are raw pointers; the local vector keeps the objects alive while the fix-ups run. They
  // are filled in first so that a fix-up can search all the roots.
  for (auto& r : roots) ctx.roots.push_back(r.get());
  // References resolve once every object exists; fix-ups may add more (nested events).
  for (size_t i = 0; i < ctx.fixups.size(); ++i) ctx.fixups[i]();
  return roots;
}

}  // namespace

// An empty result is not proof of failure, since a scene with an empty "objects" list gives one
// too; a caller has to check whether errors grew.
std::vector<std::shared_ptr<GameObject>> SceneLoader::BuildSceneText(const std::string& text, const std::string& file,
                                                                     std::vector<std::string>& errors,
                                                                     std::vector<EventCallRecord>* calls) {
  // The vector may already hold errors from earlier loads, so only growth beyond this count fails
  // this one.
  size_t before = errors.size();
  json doc;
  if (!ParseJson(text, file, doc, errors)) return {};
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
    errors.push_back(file + ": a scene file needs an \"objects\" list");
    return {};
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() != "objects") errors.push_back(file + ": unknown top-level key '" + it.key() + "'");
  }
  LoadContext ctx;
  ctx.file = file;
  ctx.errors = &errors;
  ctx.calls = calls;
  std::vector<const json*> entries;
  // The pointers stay valid because doc is not changed again and lives until after BuildRoots,
  // fix-ups included.
  for (const json& entry : doc["objects"]) entries.push_back(&entry);
  auto roots = BuildRoots(entries, ctx);
  // One new error drops the whole scene, so a caller never receives part of one.
  if (errors.size() != before) return {};
  return roots;
}

std::vector<std::shared_ptr<GameObject>> SceneLoader::BuildSceneFile(const std::string& file,
                                                                     std::vector<std::string>& errors,
                                                                     std::vector<EventCallRecord>* calls) {
  bool ok = false;
  std::string text = ReadFile(file, errors, ok);
  if (!ok) return {};
  return BuildSceneText(text, file, errors, calls);
}

Ref<GameObject> SceneLoader::LoadPrefabText(const std::string& text, const std::string& file,
                                            std::vector<std::string>& errors) {
  size_t before = errors.size();
  json doc;
  if (!ParseJson(text, file, doc, errors)) return {};
  if (!doc.is_object() || !doc.contains("object") || !doc["object"].is_object()) {
    errors.push_back(file + ": a prefab file needs one \"object\"");
    return {};
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() != "object") errors.push_back(file + ": unknown top-level key '" + it.key() + "'");
  }
  LoadContext ctx;
  ctx.file = file;
  ctx.errors = &errors;
  auto roots = BuildRoots({&doc["object"]}, ctx);
  if (errors.size() != before || roots.empty()) return {};
  World* world = World::CurrentOrNull();
  // Checked after building, so a faulty file reports its own errors even when there is no world.
  if (!world) {
    errors.push_back(file + ": no world to hold the prefab");
    return {};
  }
  // The world has to take the prefab over before the return, as the local vector that owns it ends
  // with this function.
  world->Adopt(roots[0], World::kAssetScene, false);
  return Ref<GameObject>(roots[0]);
}

Ref<GameObject> SceneLoader::LoadPrefabFile(const std::string& file, std::vector<std::string>& errors) {
  bool ok = false;
  std::string text = ReadFile(file, errors, ok);
  if (!ok) return {};
  return LoadPrefabText(text, file, errors);
}

}  // namespace wr
