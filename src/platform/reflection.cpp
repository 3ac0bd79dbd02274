/*
 * Turns authored JSON into component fields and event calls, by way of a table of component types.
 * Queued registrations are run by Registry::Get(), and a type's field and operation lists are
 * built when Find first returns it. Loading has two phases: the readers store plain values at once
 * and report faults through LoadContext, while references and event targets go into ctx.fixups.
 * Those must run once the objects exist, with the context and the destination fields still at
 * their addresses. Later, AuthoredEvent sends each stored call to SetActive, SetEnabled or an
 * operation found by name in the registry.
 */
#include "platform/reflection.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/event_call_record.h"
#include "platform/log.h"
#include "platform/world.h"

namespace wr {

// ---------------------------------------------------------------- registry

static std::vector<std::function<void()>>& PendingRegistrations() {
  // A function-local static is built on first use, so registrars that run during static
  // initialisation in other source files can push here before this file's own globals are set up.
  static std::vector<std::function<void()>> pending;
  return pending;
}

void Registry::Defer(std::function<void()> registration) { PendingRegistrations().push_back(std::move(registration)); }

Registry& Registry::Get() {
  // Kept to the process's end: the tables are read until the last object is gone, and freeing
  // their thousands of nodes at exit only cost time (the system takes the memory back at once).
  static Registry& registry = *new Registry;
  // Checked on each call, not just the first, so registrations deferred later are picked up by the
  // next lookup.
  if (!PendingRegistrations().empty()) registry.RunPendingRegistrations();
  return registry;
}

void Registry::RunPendingRegistrations() {
  // Take the batch out before running it: the callbacks call Registry::Get() themselves, which
  // would start over if it still saw a full queue, and a Defer from a callback would grow the
  // vector being walked.
  auto pending = std::move(PendingRegistrations());
  // A moved-from vector has an unspecified content; clearing it makes the nested Get() calls see
  // an empty queue.
  PendingRegistrations().clear();
  for (auto& fn : pending) fn();
}

// m_Types owns each record through a unique_ptr, so the returned reference and the pointers in
// both maps hold while the vector grows. A repeated name or type takes over the lookup; the
// earlier record stays alive for those who hold it.
TypeInfo& Registry::Add(const std::string& name, std::type_index type) {
  ++s_Revision;  // a new type may be another's base
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->type = type;
  TypeInfo* raw = info.get();
  m_Types.push_back(std::move(info));
  m_ByName[name] = raw;
  m_ByType[type] = raw;
  return *raw;
}

// Only stores the fill. The caller can go on to set source, create and a default base on the
// returned record, and the fill may override them when it runs.
TypeInfo& Registry::AddDeferred(const std::string& name, std::type_index type, std::function<void(TypeInfo&)> fill) {
  TypeInfo& info = Add(name, type);
  info.fill = std::move(fill);
  return info;
}

// Every way to a TypeInfo passes here, so no field list was worked out from a type before its fill
// ran (a chain of bases is walked through Find): the fill changes nothing cached, and the revision
// stays as it was.
const TypeInfo* Registry::Filled(TypeInfo* info) {
  if (!info || !info->fill) return info;
  // The fill is taken out and cleared before it runs, so a lookup of the same type from within it
  // gets the record back instead of running the fill again.
  auto fill = std::move(info->fill);
  info->fill = nullptr;
  // TypeBuilder raises the counter for a base and for each field: a fill with one base and three
  // fields takes 40 to 44, and it is set back to 40 so that cached lists of other types stay
  // valid.
  const uint64_t revision = s_Revision;
  fill(*info);
  s_Revision = revision;
  return info;
}

// Const, yet not a pure read: the first lookup of a type runs its fill.
const TypeInfo* Registry::Find(const std::string& name) const {
  auto it = m_ByName.find(name);
  return it == m_ByName.end() ? nullptr : Filled(it->second);
}

const TypeInfo* Registry::Find(std::type_index type) const {
  auto it = m_ByType.find(type);
  return it == m_ByType.end() ? nullptr : Filled(it->second);
}

// typeid on a reference gives the object's most derived class. An unregistered subclass therefore
// yields null; there is no fallback to a registered base.
const TypeInfo* Registry::Of(const Component& component) const { return Find(std::type_index(typeid(component))); }

std::vector<const FieldInfo*> Registry::AllFields(const TypeInfo& type) const {
  std::vector<const TypeInfo*> chain;
  // Component is registered with itself as base, which ends the walk; so does a base that the
  // registry does not know.
  for (const TypeInfo* t = &type; t; t = (t->base == t->type) ? nullptr : Find(t->base)) {
    chain.push_back(t);
    // Stops a cycle of bases (A on B, B on A) from looping for ever.
    if (chain.size() > 32) break;
  }
  std::vector<const FieldInfo*> out;
  // The chain was gathered from derived to base, so it is read backwards to put base fields first.
  // The pointers lead into each type's fields vector and can dangle once a field is added to that
  // type, which is why such additions raise the revision.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    for (const FieldInfo& f : (*it)->fields) out.push_back(&f);
  }
  return out;
}

// A new entry starts with the highest uint64_t as its revision, so the first request works the
// list out. The returned reference stays valid as the map grows, but its content is replaced by a
// call made after the revision has changed.
const std::vector<const FieldInfo*>& Registry::AllFieldsCached(const TypeInfo& type) {
  FieldList& list = m_AllFields[&type];
  if (list.revision != s_Revision) {
    list.fields = AllFields(type);
    list.revision = s_Revision;
  }
  return list.fields;
}

const OpInfo* Registry::FindOp(const TypeInfo& type, const std::string& name) const {
  int depth = 0;
  // Walks from the type towards its bases, so an operation on a derived type hides one of the same
  // name further up. The depth limit guards against a cycle, as in AllFields.
  for (const TypeInfo* t = &type; t && depth < 32; t = (t->base == t->type) ? nullptr : Find(t->base), ++depth) {
    for (const OpInfo& op : t->ops) {
      if (op.name == name) return &op;
    }
  }
  return nullptr;
}

// The names come sorted, from the ordered map, and listing them runs no fill.
std::vector<std::string> Registry::TypeNames() const {
  std::vector<std::string> out;
  for (auto& [name, info] : m_ByName) out.push_back(name);
  return out;
}

// True means that the operation was found and handed to World::SafeStep, not that it succeeded.
// The argument's kind is not compared with op->arg here: an operation bound through ArgTraits
// reads it with the As functions, so a string given to an int operation arrives as 0.
bool Registry::CallOp(Component& component, const std::string& opName, const EventArg& arg) const {
  const TypeInfo* info = Of(component);
  if (!info) return false;
  const OpInfo* op = FindOp(*info, opName);
  if (!op) return false;
  World::SafeStep(component, opName.c_str(), [&] { op->call(component, arg); });
  return true;
}

// Adding the same enum type again replaces its name and its whole member list.
void Registry::AddEnum(std::type_index type, const std::string& name, std::vector<std::pair<std::string, int>> members) {
  m_Enums[type] = {name, std::move(members)};
}

// Null means the enum is not registered, in which case ReadEnum takes integers only. The pointer
// leads into the registry's own table.
const std::vector<std::pair<std::string, int>>* Registry::EnumMembers(std::type_index type) const {
  auto it = m_Enums.find(type);
  return it == m_Enums.end() ? nullptr : &it->second.second;
}

std::string Registry::EnumName(std::type_index type) const {
  auto it = m_Enums.find(type);
  return it == m_Enums.end() ? std::string("enum") : it->second.first;
}

const char* ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "none";
    case ArgKind::Int: return "int";
    case ArgKind::Float: return "float";
    case ArgKind::String: return "string";
    case ArgKind::Bool: return "bool";
    case ArgKind::Object: return "object";
  }
  return "?";
}

// ---------------------------------------------------------------- event arguments and events

EventArg::EventArg(Ref<GameObject> v) : m_Value(std::weak_ptr<Object>(v.Weak())) {}

// A float is cut towards zero (2.9 gives 2, -2.9 gives -2). Strings, objects and an empty argument
// give 0.
int EventArg::AsInt() const {
  if (auto* i = std::get_if<int>(&m_Value)) return *i;
  if (auto* f = std::get_if<float>(&m_Value)) {
    // Out of int range (or not a number) has no integer meaning; clamp instead of undefined behaviour.
    if (std::isnan(*f)) return 0;
    // Clamped as double because float cannot hold 2147483647 and would round it up to 2147483648,
    // one past the range. 3e9 becomes 2147483647.
    return static_cast<int>(std::clamp(static_cast<double>(*f), double(INT32_MIN), double(INT32_MAX)));
  }
  if (auto* b = std::get_if<bool>(&m_Value)) return *b ? 1 : 0;
  return 0;
}
// Ints above 2^24 may be rounded: 16777217 becomes 16777216. Kinds other than float and int give
// 0.
float EventArg::AsFloat() const {
  if (auto* f = std::get_if<float>(&m_Value)) return *f;
  if (auto* i = std::get_if<int>(&m_Value)) return static_cast<float>(*i);
  return 0;
}
bool EventArg::AsBool() const {
  if (auto* b = std::get_if<bool>(&m_Value)) return *b;
  if (auto* i = std::get_if<int>(&m_Value)) return *i != 0;
  return false;
}
std::string EventArg::AsString() const {
  if (auto* s = std::get_if<std::string>(&m_Value)) return *s;
  return "";
}
// The argument holds its object weakly and does not keep it alive; once the object is gone this
// returns an empty reference.
Ref<GameObject> EventArg::AsObject() const {
  if (auto* w = std::get_if<std::weak_ptr<Object>>(&m_Value)) {
    return Ref<GameObject>(std::dynamic_pointer_cast<GameObject>(w->lock()));
  }
  return {};
}

void AuthoredEvent::Call(const EventCall& call, const EventArg& dynamicValue) const {
  // The locked pointer keeps the target alive while its operation runs, even if that operation
  // drops the last other owner.
  auto target = call.target.lock();
  if (!target || target->IsDead()) return;
  // A dynamic call takes the value passed to Invoke instead of the authored one. Under Invoke()
  // without a value that is an empty argument, read as 0, false or "".
  const EventArg& arg = call.dynamic ? dynamicValue : call.arg;
  if (auto* obj = dynamic_cast<GameObject*>(target.get())) {
    if (call.op == "SetActive") obj->SetActive(arg.AsBool());
    return;
  }
  if (auto* comp = dynamic_cast<Component*>(target.get())) {
    // Handled ahead of the registry, so SetEnabled works on a component whose type is not
    // registered.
    if (call.op == "SetEnabled") {
      comp->SetEnabled(arg.AsBool());
      return;
    }
    if (!Registry::Get().CallOp(*comp, call.op, arg)) {
      Log::Warning("AuthoredEvent: " + comp->TypeName() + " has no operation " + call.op);
    }
  }
}

void AuthoredEvent::Invoke() const {
  // Walks a copy, since an operation may change this event's calls and so invalidate the
  // iteration. The listeners are copied only after the calls have run: a listener added by a call
  // still runs this time, one added by a listener waits for the next Invoke.
  auto calls = m_Calls;
  for (const EventCall& call : calls) Call(call, EventArg());
  auto listeners = m_Listeners;
  for (auto& l : listeners) l();
}

void AuthoredEvent::Invoke(float value) const {
  auto calls = m_Calls;
  for (const EventCall& call : calls) Call(call, EventArg(value));
  auto listeners = m_Listeners;
  for (auto& l : listeners) l();
  auto valueListeners = m_ValueListeners;
  for (auto& l : valueListeners) l(value);
}

// ---------------------------------------------------------------- load context

void LoadContext::Error(const std::string& message) {
  // Builds for example "a.json: /Door: m_Item: expected a string"; an empty object path shows as
  // "/" and an empty field is left out.
  std::string line = file + ": " + (objectPath.empty() ? "/" : objectPath);
  if (!field.empty()) line += ": " + field;
  line += ": " + message;
  // Without an error list the message is dropped, and HasErrors() stays false.
  if (errors) errors->push_back(line);
}

GameObject* LoadContext::ResolveObject(const std::string& path, GameObject* from) {
  if (path.empty()) return nullptr;
  GameObject* current = nullptr;
  size_t start = 0;
  if (path[0] == '/') {
    size_t slash = path.find('/', 1);
    // For "/A/B" the second slash is at 2, so the root name is one character, "A", and the walk
    // goes on at index 3. Among roots of the same name the first one wins.
    std::string rootName = path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
    for (GameObject* root : roots) {
      if (root->Name() == rootName) {
        current = root;
        break;
      }
    }
    if (!current) return nullptr;
    if (slash == std::string::npos) return current;
    start = slash + 1;
  } else {
    current = from;
  }
  // start may equal the length, as after the slash of "A/": substr then gives an empty part, which
  // is skipped, so "A/" means the same as "A". A missing parent or child makes current null and
  // ends the walk.
  while (current && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part == "..") {
      current = current->TransformRef().ParentObject();
    } else if (!part.empty() && part != ".") {
      auto child = current->TransformRef().Find(part);
      current = child ? &child->Owner() : nullptr;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return current;
}

Ref<GameObject> LoadContext::ResolveObjectRef(const std::string& text, GameObject* from) {
  if (text.rfind("prefab:", 0) == 0) {
    std::string path = text.substr(7);
    // "prefab:Items/Key" is tried as "prefabs/Items/Key" in Assets, then as "Items/Key" in
    // Resources; it is an error only when both fail.
    Ref<GameObject> prefab = Assets::LoadPrefab("prefabs/" + path);
    if (!prefab) prefab = Resources::LoadPrefab(path);
    if (!prefab) Error("missing prefab '" + path + "'");
    return prefab;
  }
  GameObject* found = ResolveObject(text, from);
  if (!found) {
    Error("unresolved reference '" + text + "'");
    return {};
  }
  return Ref<GameObject>(found);
}

Ref<Component> LoadContext::ResolveComponentRef(const std::string& text, GameObject* from,
                                                const std::function<bool(const Component&)>& wanted) {
  std::string objectPart = text;
  std::string typeName;
  if (auto hash = text.find('#'); hash != std::string::npos) {
    objectPart = text.substr(0, hash);
    typeName = text.substr(hash + 1);
  }
  // "#Type" with no path before it means the object that holds the reference.
  Ref<GameObject> obj = objectPart.empty() ? Ref<GameObject>(from) : ResolveObjectRef(objectPart, from);
  // ResolveObjectRef has already reported why the object is missing; a second error would only
  // repeat it.
  if (!obj) return {};
  for (const auto& c : obj->Components()) {
    if (!typeName.empty()) {
      // The registered name as it is, without a copy of it per component looked at.
      const TypeInfo* type = Registry::Get().Of(*c);
      // The match is on the exact type name, so "#Component" does not find a component of a
      // derived type.
      if (type ? type->name != typeName : c->TypeName() != typeName) continue;
    }
    // Components are tried in their order on the object, and the first one that passes both the
    // name and the wanted test is taken.
    if (wanted(*c)) return Ref<Component>(c);
  }
  Error("no matching component " + (typeName.empty() ? std::string() : typeName + " ") + "on '" + objectPart + "'");
  return {};
}

void LoadComponentRefText(const json& v, LoadContext& ctx, const std::function<bool(const Component&)>& wanted,
                          const std::function<void(const Ref<Component>&)>& assign) {
  // Null is accepted and leaves the field as it was.
  if (v.is_null()) return;
  if (!v.is_string()) return ctx.Error("expected a reference path");
  std::string text = v.get<std::string>();
  LoadContext* c = &ctx;
  GameObject* from = ctx.self;
  // Copied because the context moves on to other objects and fields before the fix-up runs; the
  // fix-up puts path and field back so that its errors name the right place.
  std::string file = ctx.file, path = ctx.objectPath, field = ctx.field;
  ctx.fixups.push_back([c, from, text, wanted, assign, file, path, field] {
    c->objectPath = path;
    c->field = field;
    // Runs after a failed lookup too, with an empty reference, so the old value does not survive a
    // bad path.
    assign(c->ResolveComponentRef(text, from, wanted));
  });
}

void FieldCodec<Ref<GameObject>>::Load(Ref<GameObject>& out, const json& v, LoadContext& ctx) {
  if (v.is_null()) return;
  if (!v.is_string()) return ctx.Error("expected a reference path");
  std::string text = v.get<std::string>();
  LoadContext* c = &ctx;
  GameObject* from = ctx.self;
  std::string path = ctx.objectPath, field = ctx.field;
  // The fix-up writes through this address, so the field must not move before it has run. The list
  // codec resizes its vector before loading the elements for this reason.
  Ref<GameObject>* target = &out;
  ctx.fixups.push_back([c, from, text, target, path, field] {
    c->objectPath = path;
    c->field = field;
    *target = c->ResolveObjectRef(text, from);
  });
}

// ---------------------------------------------------------------- value readers

namespace detail {

// These small wrappers let the templates in the header work on JSON while it includes only the
// forward declaration of the type.
bool IsArray(const json& v) { return v.is_array(); }
size_t ArraySize(const json& v) { return v.size(); }
const json& ArrayAt(const json& v, size_t i) { return v.at(i); }
bool IsObject(const json& v) { return v.is_object(); }
// The pointers lead into v, which must outlive the list. The library keeps object keys sorted, so
// members come in key order, not in the order written.
std::vector<std::pair<std::string, const json*>> ObjectItems(const json& v) {
  std::vector<std::pair<std::string, const json*>> out;
  for (auto it = v.begin(); it != v.end(); ++it) out.push_back({it.key(), &it.value()});
  return out;
}

// On bad input the error is reported and out keeps its value, so a field falls back to its
// default; the number, string and vector readers below do the same.
bool ReadBool(const json& v, bool& out, LoadContext& ctx) {
  if (!v.is_boolean()) {
    ctx.Error("expected true or false");
    return false;
  }
  out = v.get<bool>();
  return true;
}

bool NumberAsFloat(const json& v, float& out) {
  if (!v.is_number()) return false;
  double d = v.get<double>();
  // Checked while still a double: 1e39 is a valid double but above the float limit of about
  // 3.4e38, and converting it would be undefined.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(d);
  return true;
}

namespace {
bool NumberAsInt64(const json& v, int64_t& out) {
  // Must come before the integer test, which is true for unsigned numbers as well:
  // 9223372036854775808 would otherwise be read as a negative value.
  if (v.is_number_unsigned()) {
    uint64_t u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
    out = static_cast<int64_t>(u);
    return true;
  }
  if (v.is_number_integer()) {
    out = v.get<int64_t>();
    return true;
  }
  if (v.is_number_float()) {
    double d = v.get<double>();
    // 3.0 passes as 3 and 3.5 is refused. The bound lies just under 2^63 (about 9.22e18), which
    // keeps the cast in range.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e18) {
      out = static_cast<int64_t>(d);
      return true;
    }
  }
  return false;
}
}  // namespace

bool NumberAsInt32(const json& v, int32_t& out) {
  int64_t n = 0;
  // Going through 64 bits lets 3000000000 be refused instead of wrapping round.
  if (!NumberAsInt64(v, n) || n < INT32_MIN || n > INT32_MAX) return false;
  out = static_cast<int32_t>(n);
  return true;
}

bool ReadInt(const json& v, int64_t& out, LoadContext& ctx) {
  if (NumberAsInt64(v, out)) return true;
  ctx.Error("expected an integer");
  return false;
}

bool ReadFloat(const json& v, float& out, LoadContext& ctx) {
  if (NumberAsFloat(v, out)) return true;
  ctx.Error(v.is_number() ? "expected a number within float range" : "expected a number");
  return false;
}

bool ReadString(const json& v, std::string& out, LoadContext& ctx) {
  if (!v.is_string()) {
    ctx.Error("expected a string");
    return false;
  }
  out = v.get<std::string>();
  return true;
}

bool ReadVector(const json& v, Vector3& out, LoadContext& ctx) {
  // The z of the current value is the default, so [1, 2] read over (0, 0, 5) gives (1, 2, 5).
  float xyz[3] = {0, 0, out.z};
  auto number = [&, i = 0](const json& n) mutable { return NumberAsFloat(n, xyz[i++]); };
  // The size test comes first and keeps the lambda's counter inside xyz. out is written only when
  // all the numbers are good, so a half-read vector is never stored.
  if (v.is_array() && (v.size() == 2 || v.size() == 3) && std::all_of(v.begin(), v.end(), number)) {
    out = {xyz[0], xyz[1], xyz[2]};
    return true;
  }
  ctx.Error("expected [x, y] or [x, y, z]");
  return false;
}

bool ReadColor(const json& v, Color& out, LoadContext& ctx) {
  if (v.is_string() && Color::FromHex(v.get<std::string>(), out)) return true;
  // Alpha starts at 1, so a list of three is opaque. Channel values are not clamped here.
  float rgba[4] = {0, 0, 0, 1.0f};
  auto number = [&, i = 0](const json& n) mutable { return NumberAsFloat(n, rgba[i++]); };
  if (v.is_array() && (v.size() == 3 || v.size() == 4) && std::all_of(v.begin(), v.end(), number)) {
    out = {rgba[0], rgba[1], rgba[2], rgba[3]};
    return true;
  }
  ctx.Error("expected a colour \"#rrggbb[aa]\" or [r, g, b, a]");
  return false;
}

bool ReadEnum(const json& v, std::type_index type, int& out, LoadContext& ctx) {
  const auto* members = Registry::Get().EnumMembers(type);
  if (v.is_string() && members) {
    std::string name = v.get<std::string>();
    // Names must match exactly, including case.
    for (const auto& [member, value] : *members) {
      if (member == name) {
        out = value;
        return true;
      }
    }
    ctx.Error("'" + name + "' is not a member of " + Registry::Get().EnumName(type));
    return false;
  }
  // The integer test shuts out 2.0, which NumberAsInt32 alone would accept. The number is not
  // compared with the member list, so a value without a name gets through.
  if (int32_t n = 0; v.is_number_integer() && NumberAsInt32(v, n)) {
    out = n;
    return true;
  }
  ctx.Error(members ? "expected a member name of " + Registry::Get().EnumName(type) : "expected an integer");
  return false;
}

void ReadSprite(const json& v, SpriteRef& out, LoadContext& ctx) {
  // Null clears the sprite, unlike object and component references, where it changes nothing. A
  // path that fails to load also leaves it empty, with an error; a value that is not a string
  // leaves the old sprite.
  if (v.is_null()) {
    out = nullptr;
    return;
  }
  std::string path;
  if (!ReadString(v, path, ctx)) return;
  out = Assets::LoadSprite(path);
  if (!out) ctx.Error("missing sprite '" + path + "'");
}

void ReadClip(const json& v, AudioClipRef& out, LoadContext& ctx) {
  if (v.is_null()) {
    out = nullptr;
    return;
  }
  std::string path;
  if (!ReadString(v, path, ctx)) return;
  out = Assets::LoadAudioClip(path);
  if (!out) ctx.Error("missing audio clip '" + path + "'");
}

void ReadCurve(const json& v, AnimationCurve& out, LoadContext& ctx) {
  // [[t, v], ...] (linear between keys), [[t, v, in, out], ...], or {"ease": [t0, v0, t1, v1]}.
  if (v.is_object() && v.contains("ease") && v["ease"].is_array() && v["ease"].size() == 4) {
    const json& e = v["ease"];
    float ease[4] = {};
    // If one of the four is not a usable number, control falls through to the list test below,
    // which reports the error because v is an object.
    if (std::all_of(e.begin(), e.end(), [&, i = 0](const json& n) mutable { return NumberAsFloat(n, ease[i++]); })) {
      out = AnimationCurve::EaseInOut(ease[0], ease[1], ease[2], ease[3]);
      return;
    }
  }
  if (!v.is_array()) return ctx.Error("expected a list of keys [time, value(, in, out)] or {\"ease\": [...]}");
  std::vector<Keyframe> keys;
  for (const json& k : v) {
    // Zeros serve as the tangents of a key with two numbers until the slopes are worked out below.
    float parts[4] = {};
    if (!k.is_array() || (k.size() != 2 && k.size() != 4) ||
        !std::all_of(k.begin(), k.end(), [&, i = 0](const json& n) mutable { return NumberAsFloat(n, parts[i++]); })) {
      return ctx.Error("a key must be [time, value] or [time, value, inTangent, outTangent] (numbers in float range)");
    }
    Keyframe key{parts[0], parts[1], parts[2], parts[3]};
    keys.push_back(key);
  }
  // Keys may be written in any order, but the slopes below need neighbours in time.
  std::sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  // The first key as written decides for the whole list. Keys (0, 0), (2, 4), (3, 4) have slopes 2
  // and 0, so the middle key gets 2 in and 0 out; the first key's in and the last key's out are
  // not touched.
  if (!v.empty() && v[0].size() == 2) {
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
      float dt = keys[i + 1].time - keys[i].time;
      // Two keys at the same time get slope 0 instead of a division by zero.
      float slope = dt > 0 ? (keys[i + 1].value - keys[i].value) / dt : 0;
      keys[i].outTangent = slope;
      keys[i + 1].inTangent = slope;
    }
  }
  out = AnimationCurve(std::move(keys));
}

void ReadEvent(const json& v, AuthoredEvent& out, LoadContext& ctx) {
  // [{"target": "/Path#Type", "op": "Name", "arg": 3}, ...]
  if (!v.is_array()) return ctx.Error("expected a list of calls");
  out.Calls().clear();
  // Sized once, before the loop, because the fix-ups keep a reference to their slot; growing the
  // list later would leave them dangling.
  out.Calls().resize(v.size());
  std::string field = ctx.field;
  for (size_t i = 0; i < v.size(); ++i) {
    const json& call = v[i];
    ctx.field = field + "[" + std::to_string(i) + "]";
    if (!call.is_object() || !call.contains("target") || !call["target"].is_string() || !call.contains("op") ||
        !call["op"].is_string()) {
      ctx.Error("a call needs \"target\" and \"op\" strings");
      // The slot stays in the list without a target, and AuthoredEvent::Call skips such a call.
      continue;
    }
    for (auto it = call.begin(); it != call.end(); ++it) {
      if (it.key() != "target" && it.key() != "op" && it.key() != "arg" && it.key() != "dynamic") {
        // An unknown key is reported, but the call is still read.
        ctx.Error("unknown key '" + it.key() + "' in a call");
      }
    }
    EventCall& slot = out.Calls()[i];
    slot.op = call["op"].get<std::string>();
    if (auto d = call.find("dynamic"); d != call.end() && !d->is_boolean()) {
      ctx.Error("\"dynamic\" must be true or false");
      continue;
    }
    slot.dynamic = call.value("dynamic", false);
    std::string target = call["target"].get<std::string>();
    json arg = call.value("arg", json());
    LoadContext* c = &ctx;
    GameObject* from = ctx.self;
    std::string path = ctx.objectPath, fieldName = ctx.field;
    ctx.fixups.push_back([c, from, target, arg, &slot, path, fieldName] {
      c->objectPath = path;
      c->field = fieldName;
      // "/Door" addresses the object itself and "/Door#TouchEvent" a component on it; the two
      // accept different operations.
      bool wantsComponent = target.find('#') != std::string::npos;
      std::shared_ptr<Object> resolved;
      ArgKind kind = ArgKind::None;
      if (!wantsComponent) {
        Ref<GameObject> obj = c->ResolveObjectRef(target, from);
        if (!obj) return;
        if (slot.op != "SetActive") return c->Error("GameObject has no operation " + slot.op);
        kind = ArgKind::Bool;
        resolved = obj.Weak().lock();
      } else {
        Ref<Component> comp = c->ResolveComponentRef(target, from, [](const Component&) { return true; });
        if (!comp) return;
        // Needs no registration, matching the special case in AuthoredEvent::Call.
        if (slot.op == "SetEnabled") {
          kind = ArgKind::Bool;
        } else {
          const TypeInfo* info = Registry::Get().Of(*comp);
          const OpInfo* op = info ? Registry::Get().FindOp(*info, slot.op) : nullptr;
          if (!op) return c->Error(comp->TypeName() + " has no operation " + slot.op);
          kind = op->arg;
        }
        resolved = comp.Weak().lock();
      }
      slot.target = resolved;
      // Recorded before the argument is checked, so the list also holds calls whose argument is
      // then refused.
      if (c->calls) {
        std::string type = "GameObject";
        if (auto* comp = dynamic_cast<Component*>(resolved.get())) type = comp->TypeName();
        c->calls->push_back({c->file, path, fieldName, type, slot.op, arg});
      }
      // The value comes from Invoke, so an authored "arg" is neither needed nor checked.
      if (slot.dynamic) return;
      switch (kind) {
        case ArgKind::None: break;
        case ArgKind::Int:
          // Only a number written as an integer will do: 3 passes, 3.0 does not. A float operation
          // takes both.
          if (int32_t n = 0; arg.is_number_integer() && NumberAsInt32(arg, n)) {
            slot.arg = EventArg(static_cast<int>(n));
            break;
          }
          return c->Error(slot.op + " takes an integer \"arg\" (in int range)");
        case ArgKind::Float:
          if (float f = 0; NumberAsFloat(arg, f)) {
            slot.arg = EventArg(f);
            break;
          }
          return c->Error(slot.op + " takes a number \"arg\" (in float range)");
        case ArgKind::Bool:
          if (!arg.is_boolean()) return c->Error(slot.op + " takes true or false as \"arg\"");
          slot.arg = EventArg(arg.get<bool>());
          break;
        case ArgKind::String:
          if (!arg.is_string()) return c->Error(slot.op + " takes a string \"arg\"");
          slot.arg = EventArg(arg.get<std::string>());
          break;
        case ArgKind::Object: {
          if (!arg.is_string()) return c->Error(slot.op + " takes an object path \"arg\"");
          // The path is resolved from the object that holds the event, not from the call's target.
          slot.arg = EventArg(c->ResolveObjectRef(arg.get<std::string>(), from));
          break;
        }
      }
    });
  }
  // The loop has changed the field name, also on its early exits; the caller needs its own back
  // for later errors.
  ctx.field = field;
}

// Copies the authored calls only, not listeners added in code. A target inside the cloned tree is
// swapped for its clone, and one outside it stays shared with the source: a cloned door calls its
// own handle but the same global lamp.
void CopyEvent(AuthoredEvent& dst, const AuthoredEvent& src, CloneMap& map) {
  dst.Calls() = src.Calls();
  for (EventCall& call : dst.Calls()) {
    auto target = call.target.lock();
    if (!target) continue;
    auto it = map.find(target.get());
    if (it != map.end()) call.target = it->second;
  }
}

}  // namespace detail

// Transform and GameObject ops need no registration; the built-in Component base does.
WR_REGISTER_COMPONENT(Component) {}

}  // namespace wr
