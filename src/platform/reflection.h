#pragma once
// One registry of component types: type name, authored fields and the operations that content may
// bind to. The scene loader, the cloner and the content checker all read it.
//
//   WR_REGISTER_COMPONENT(TouchEvent) {
//     t.template Base<Component>();
//     t.Field("m_Item", &TouchEvent::m_Item);
//     t.Op("EventTrigger", &TouchEvent::EventTrigger);
//   }
//   WR_REGISTER_ENUM(ItemData::eTYPE_LIST, {{"NONE", 0}, {"KEY", 1}});
//   WR_REGISTER_STRUCT(ChessData) { t.Field("m_Pos", &ChessData::m_Pos); }

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/assets.h"
#include "platform/authored_event.h"
#include "platform/curve.h"
#include "platform/game_object.h"

namespace wr {

using json = nlohmann::json;

// One authored call as content wrote it (event_call_record.h; only the content checks read them).
struct EventCallRecord;

// Where a value is being read from, and where faults go.
class LoadContext {
 public:
  std::vector<EventCallRecord>* calls = nullptr;  // when set, every resolved authored call
  std::string file;
  std::string objectPath;
  std::string field;
  GameObject* self = nullptr;                    // the object holding the component being read
  std::vector<GameObject*> roots;                // roots made by this load (for absolute paths)
  std::vector<std::string>* errors = nullptr;    // every fault, "file: path: field: message"
  std::vector<std::function<void()>> fixups;     // reference resolution after every object exists
  size_t objectCount = 0;                        // objects made so far by this load (budgeted)

  void Error(const std::string& message);
  bool HasErrors() const { return errors && !errors->empty(); }
  // "/A/B", "../B", "B/C" (relative to self), "." (self).
  GameObject* ResolveObject(const std::string& path, GameObject* from);
  // "prefab:Items/Key" or a scene path. Adds an error and returns empty when unresolved.
  Ref<GameObject> ResolveObjectRef(const std::string& text, GameObject* from);
  // "path#Type" or "path" (first component of wanted type).
  Ref<Component> ResolveComponentRef(const std::string& text, GameObject* from,
                                     const std::function<bool(const Component&)>& wanted);
};

using CloneMap = std::unordered_map<const Object*, std::shared_ptr<Object>>;

enum class ArgKind { None, Int, Float, String, Bool, Object };
const char* ArgKindName(ArgKind kind);

struct OpInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const EventArg&)> call;
};

struct FieldInfo {
  std::string name;
  std::string kind;  // for messages and the checker
  std::function<void(Component&, const json&, LoadContext&)> load;
  std::function<void(Component& dst, const Component& src, CloneMap&)> copy;
};

// What a component shows in the player's language, declared with its registration for the content
// check: the objects (each with everything under it) whose word pictures and texts the component swaps
// per language, or only ever fills from per-language resources.
class LocalisedObjects {
 public:
  void Add(const Ref<GameObject>& object) {
    if (object) m_Objects.push_back(object);
  }
  template <typename T>
  void Add(const Ref<T>& component) {
    if (component) Add(component->gameObject());
  }
  const std::vector<Ref<GameObject>>& Objects() const { return m_Objects; }

 private:
  std::vector<Ref<GameObject>> m_Objects;
};

struct TypeInfo {
  std::string name;
  std::string source;  // the file that registered it (engine parts live under platform/)
  std::type_index type = typeid(void);
  std::type_index base = typeid(void);
  std::function<std::shared_ptr<Component>()> create;  // empty for abstract types
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  std::function<void(const Component&, LocalisedObjects&)> localises;  // empty: localises nothing
  // Set until the type is first looked up: its base, fields and operations are made then (a run
  // uses a few of the registered types, and making every field's codec at start cost a fifth of a
  // short headless run).
  std::function<void(TypeInfo&)> fill;
};

class Registry {
 public:
  static Registry& Get();

  TypeInfo& Add(const std::string& name, std::type_index type);
  // A type known by name and C++ type now, whose fill runs when Find or Of first returns it.
  TypeInfo& AddDeferred(const std::string& name, std::type_index type, std::function<void(TypeInfo&)> fill);
  const TypeInfo* Find(const std::string& name) const;
  const TypeInfo* Find(std::type_index type) const;
  const TypeInfo* Of(const Component& component) const;
  // Fields of a type and its bases, bases first.
  std::vector<const FieldInfo*> AllFields(const TypeInfo& type) const;
  // The same, worked out once per type (every component a scene loads asks for its type's).
  const std::vector<const FieldInfo*>& AllFieldsCached(const TypeInfo& type);
  const OpInfo* FindOp(const TypeInfo& type, const std::string& name) const;
  std::vector<std::string> TypeNames() const;

  // Finds and calls an operation on a component; false when it has no such operation.
  bool CallOp(Component& component, const std::string& op, const EventArg& arg) const;

  // Enumerations by member name.
  void AddEnum(std::type_index type, const std::string& name, std::vector<std::pair<std::string, int>> members);
  const std::vector<std::pair<std::string, int>>* EnumMembers(std::type_index type) const;
  std::string EnumName(std::type_index type) const;

  void RunPendingRegistrations();
  static void Defer(std::function<void()> registration);

 private:
  static const TypeInfo* Filled(TypeInfo* info);

  std::vector<std::unique_ptr<TypeInfo>> m_Types;
  std::map<std::string, TypeInfo*> m_ByName;
  // Hashed: a type's place in an ordered map takes a comparison of type names per level.
  std::unordered_map<std::type_index, TypeInfo*> m_ByType;
  std::map<std::type_index, std::pair<std::string, std::vector<std::pair<std::string, int>>>> m_Enums;
  // Fields of each type and its bases as last worked out, valid while no type or field was added since.
  struct FieldList {
    uint64_t revision = ~uint64_t(0);
    std::vector<const FieldInfo*> fields;
  };
  std::unordered_map<const TypeInfo*, FieldList> m_AllFields;

 public:
  // Counts additions of types, bases and fields (tests register types of their own at any time).
  static inline uint64_t s_Revision = 0;
};

// ---- field codecs: how one C++ field type is read from JSON and copied by the cloner.

template <typename T, typename Enable = void>
struct FieldCodec;  // the default (below) treats T as a registered struct

namespace detail {
// A JSON number that fits a float (finite, within float range); false for anything else. Every
// content number goes through these, so no out-of-range conversion is ever made.
bool NumberAsFloat(const json& v, float& out);
// A JSON integer (or a float with no fraction) that fits an int32.
bool NumberAsInt32(const json& v, int32_t& out);
bool ReadBool(const json& v, bool& out, LoadContext& ctx);
bool ReadInt(const json& v, int64_t& out, LoadContext& ctx);
bool ReadFloat(const json& v, float& out, LoadContext& ctx);
bool ReadString(const json& v, std::string& out, LoadContext& ctx);
bool ReadVector(const json& v, Vector3& out, LoadContext& ctx);
bool ReadColor(const json& v, Color& out, LoadContext& ctx);
bool ReadEnum(const json& v, std::type_index type, int& out, LoadContext& ctx);
void ReadSprite(const json& v, SpriteRef& out, LoadContext& ctx);
void ReadClip(const json& v, AudioClipRef& out, LoadContext& ctx);
void ReadCurve(const json& v, AnimationCurve& out, LoadContext& ctx);
void ReadEvent(const json& v, AuthoredEvent& out, LoadContext& ctx);
void CopyEvent(AuthoredEvent& dst, const AuthoredEvent& src, CloneMap& map);
bool IsArray(const json& v);
size_t ArraySize(const json& v);
const json& ArrayAt(const json& v, size_t i);
bool IsObject(const json& v);
std::vector<std::pair<std::string, const json*>> ObjectItems(const json& v);
}  // namespace detail

template <typename T>
struct PlainCopy {
  static void Copy(T& dst, const T& src, CloneMap&) { dst = src; }
};

template <>
struct FieldCodec<bool> : PlainCopy<bool> {
  static constexpr const char* kKind = "bool";
  static void Load(bool& out, const json& v, LoadContext& ctx) { detail::ReadBool(v, out, ctx); }
};
template <>
struct FieldCodec<int32_t> : PlainCopy<int32_t> {
  static constexpr const char* kKind = "int32";
  static void Load(int32_t& out, const json& v, LoadContext& ctx) {
    int64_t n = 0;
    if (!detail::ReadInt(v, n, ctx)) return;
    if (n < INT32_MIN || n > INT32_MAX) return ctx.Error("integer out of 32-bit range");
    out = static_cast<int32_t>(n);
  }
};
template <>
struct FieldCodec<int64_t> : PlainCopy<int64_t> {
  static constexpr const char* kKind = "int64";
  static void Load(int64_t& out, const json& v, LoadContext& ctx) { detail::ReadInt(v, out, ctx); }
};
template <>
struct FieldCodec<float> : PlainCopy<float> {
  static constexpr const char* kKind = "float";
  static void Load(float& out, const json& v, LoadContext& ctx) { detail::ReadFloat(v, out, ctx); }
};
template <>
struct FieldCodec<std::string> : PlainCopy<std::string> {
  static constexpr const char* kKind = "string";
  static void Load(std::string& out, const json& v, LoadContext& ctx) { detail::ReadString(v, out, ctx); }
};
template <>
struct FieldCodec<Vector3> : PlainCopy<Vector3> {
  static constexpr const char* kKind = "vector3";
  static void Load(Vector3& out, const json& v, LoadContext& ctx) { detail::ReadVector(v, out, ctx); }
};
template <>
struct FieldCodec<Vector2> : PlainCopy<Vector2> {
  static constexpr const char* kKind = "vector2";
  static void Load(Vector2& out, const json& v, LoadContext& ctx) {
    Vector3 v3;
    if (detail::ReadVector(v, v3, ctx)) out = v3.XY();
  }
};
template <>
struct FieldCodec<Color> : PlainCopy<Color> {
  static constexpr const char* kKind = "colour";
  static void Load(Color& out, const json& v, LoadContext& ctx) { detail::ReadColor(v, out, ctx); }
};
template <>
struct FieldCodec<SpriteRef> : PlainCopy<SpriteRef> {
  static constexpr const char* kKind = "sprite";
  static void Load(SpriteRef& out, const json& v, LoadContext& ctx) { detail::ReadSprite(v, out, ctx); }
};
template <>
struct FieldCodec<AudioClipRef> : PlainCopy<AudioClipRef> {
  static constexpr const char* kKind = "audio clip";
  static void Load(AudioClipRef& out, const json& v, LoadContext& ctx) { detail::ReadClip(v, out, ctx); }
};
template <>
struct FieldCodec<AnimationCurve> : PlainCopy<AnimationCurve> {
  static constexpr const char* kKind = "animation curve";
  static void Load(AnimationCurve& out, const json& v, LoadContext& ctx) { detail::ReadCurve(v, out, ctx); }
};
template <>
struct FieldCodec<AuthoredEvent> {
  static constexpr const char* kKind = "authored event";
  static void Load(AuthoredEvent& out, const json& v, LoadContext& ctx) { detail::ReadEvent(v, out, ctx); }
  static void Copy(AuthoredEvent& dst, const AuthoredEvent& src, CloneMap& map) { detail::CopyEvent(dst, src, map); }
};

template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCopy<E> {
  static constexpr const char* kKind = "enum";
  static void Load(E& out, const json& v, LoadContext& ctx) {
    int n = 0;
    if (detail::ReadEnum(v, typeid(E), n, ctx)) out = static_cast<E>(n);
  }
};

template <typename T>
std::shared_ptr<Object> RemapTarget(const Ref<T>& src, CloneMap& map) {
  T* raw = src.Get();
  if (!raw) return nullptr;
  auto it = map.find(raw);
  return it == map.end() ? nullptr : it->second;
}

template <>
struct FieldCodec<Ref<GameObject>> {
  static constexpr const char* kKind = "object ref";
  static void Load(Ref<GameObject>& out, const json& v, LoadContext& ctx);
  static void Copy(Ref<GameObject>& dst, const Ref<GameObject>& src, CloneMap& map) {
    auto remapped = RemapTarget(src, map);
    dst = remapped ? Ref<GameObject>(std::static_pointer_cast<GameObject>(remapped)) : src;
  }
};

void LoadComponentRefText(const json& v, LoadContext& ctx, const std::function<bool(const Component&)>& wanted,
                          const std::function<void(const Ref<Component>&)>& assign);

template <typename C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static constexpr const char* kKind = "component ref";
  static void Load(Ref<C>& out, const json& v, LoadContext& ctx) {
    LoadComponentRefText(
        v, ctx, [](const Component& c) { return dynamic_cast<const C*>(&c) != nullptr; },
        [&out](const Ref<Component>& found) { out = found.template As<C>(); });
  }
  static void Copy(Ref<C>& dst, const Ref<C>& src, CloneMap& map) {
    auto remapped = RemapTarget(src, map);
    dst = remapped ? Ref<C>(std::dynamic_pointer_cast<C>(remapped)) : src;
  }
};

template <typename T>
struct FieldCodec<std::vector<T>> {
  static std::string Kind() { return std::string("list of ") + FieldKindOf(); }
  static const char* FieldKindOf();
  static void Load(std::vector<T>& out, const json& v, LoadContext& ctx) {
    if (!detail::IsArray(v)) return ctx.Error("expected a list");
    out.clear();
    out.resize(detail::ArraySize(v));  // fixed size: fix-ups keep element addresses
    std::string field = ctx.field;
    for (size_t i = 0; i < out.size(); ++i) {
      ctx.field = field + "[" + std::to_string(i) + "]";
      if constexpr (std::is_same_v<T, bool>) {
        bool b = false;
        FieldCodec<bool>::Load(b, detail::ArrayAt(v, i), ctx);
        out[i] = b;
      } else {
        FieldCodec<T>::Load(out[i], detail::ArrayAt(v, i), ctx);
      }
    }
    ctx.field = field;
  }
  static void Copy(std::vector<T>& dst, const std::vector<T>& src, CloneMap& map) {
    dst.resize(src.size());
    for (size_t i = 0; i < src.size(); ++i) {
      if constexpr (std::is_same_v<T, bool>) {
        dst[i] = src[i];
      } else {
        FieldCodec<T>::Copy(dst[i], src[i], map);
      }
    }
  }
};

template <typename T>
std::string CodecKind() {
  if constexpr (requires { FieldCodec<T>::kKind; }) {
    return FieldCodec<T>::kKind;
  } else {
    return FieldCodec<T>::Kind();
  }
}
template <typename T>
const char* FieldCodec<std::vector<T>>::FieldKindOf() {
  static const std::string kind = CodecKind<T>();
  return kind.c_str();
}

// Serializable plain structs (lists of authored records inside a component).
template <typename S>
struct StructInfo {
  struct Member {
    std::string name;
    std::function<void(S&, const json&, LoadContext&)> load;
    std::function<void(S&, const S&, CloneMap&)> copy;
  };
  std::string name;
  std::vector<Member> members;
  static StructInfo& Get() {
    static StructInfo info;
    return info;
  }
  template <typename M>
  StructInfo& Field(const std::string& memberName, M S::*ptr) {
    members.push_back({memberName, [ptr](S& s, const json& v, LoadContext& ctx) { FieldCodec<M>::Load(s.*ptr, v, ctx); },
                       [ptr](S& d, const S& s, CloneMap& map) { FieldCodec<M>::Copy(d.*ptr, s.*ptr, map); }});
    return *this;
  }
};

template <typename S, typename Enable>
struct FieldCodec {
  static std::string Kind() { return StructInfo<S>::Get().name.empty() ? "unregistered struct" : StructInfo<S>::Get().name; }
  static void Load(S& out, const json& v, LoadContext& ctx) {
    const auto& info = StructInfo<S>::Get();
    if (!detail::IsObject(v)) return ctx.Error("expected an object for " + Kind());
    std::string field = ctx.field;
    for (const auto& item : detail::ObjectItems(v)) {
      const std::string& key = item.first;
      const json* value = item.second;
      auto it = std::find_if(info.members.begin(), info.members.end(), [&](const auto& m) { return m.name == key; });
      ctx.field = field + "." + key;
      if (it == info.members.end()) {
        ctx.Error("unknown field of " + Kind());
        continue;
      }
      it->load(out, *value, ctx);
    }
    ctx.field = field;
  }
  static void Copy(S& dst, const S& src, CloneMap& map) {
    for (const auto& m : StructInfo<S>::Get().members) m.copy(dst, src, map);
  }
};

// ---- operation binding from member functions.

template <typename A, typename Enable = void>
struct ArgTraits;
// Enumerations travel as their integer value.
template <typename E>
struct ArgTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr ArgKind kKind = ArgKind::Int;
  static E From(const EventArg& a) { return static_cast<E>(a.AsInt()); }
};
template <>
struct ArgTraits<void> {
  static constexpr ArgKind kKind = ArgKind::None;
};
template <>
struct ArgTraits<int> {
  static constexpr ArgKind kKind = ArgKind::Int;
  static int From(const EventArg& a) { return a.AsInt(); }
};
template <>
struct ArgTraits<float> {
  static constexpr ArgKind kKind = ArgKind::Float;
  static float From(const EventArg& a) { return a.AsFloat(); }
};
template <>
struct ArgTraits<bool> {
  static constexpr ArgKind kKind = ArgKind::Bool;
  static bool From(const EventArg& a) { return a.AsBool(); }
};
template <>
struct ArgTraits<std::string> {
  static constexpr ArgKind kKind = ArgKind::String;
  static std::string From(const EventArg& a) { return a.AsString(); }
};
template <>
struct ArgTraits<Ref<GameObject>> {
  static constexpr ArgKind kKind = ArgKind::Object;
  static Ref<GameObject> From(const EventArg& a) { return a.AsObject(); }
};

template <typename C>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : m_Info(info) {}

  template <typename B>
  TypeBuilder& Base() {
    ++Registry::s_Revision;
    m_Info.base = typeid(B);
    return *this;
  }
  TypeBuilder& Abstract() {
    m_Info.create = nullptr;
    return *this;
  }

  template <typename M, typename Owner>
  TypeBuilder& Field(const std::string& name, M Owner::*ptr) {
    static_assert(std::is_base_of_v<Owner, C>, "field must belong to the type or a base");
    FieldInfo f;
    f.name = name;
    f.kind = CodecKind<M>();
    f.load = [ptr](Component& c, const json& v, LoadContext& ctx) {
      FieldCodec<M>::Load(dynamic_cast<Owner&>(c).*ptr, v, ctx);
    };
    f.copy = [ptr](Component& dst, const Component& src, CloneMap& map) {
      FieldCodec<M>::Copy(dynamic_cast<Owner&>(dst).*ptr, dynamic_cast<const Owner&>(src).*ptr, map);
    };
    ++Registry::s_Revision;
    m_Info.fields.push_back(std::move(f));
    return *this;
  }

  // A field read and written through accessors (for engine components with setters).
  template <typename M>
  TypeBuilder& Property(const std::string& name, M (C::*getter)() const, void (C::*setter)(M)) {
    FieldInfo f;
    f.name = name;
    f.kind = CodecKind<M>();
    f.load = [getter, setter](Component& c, const json& v, LoadContext& ctx) {
      auto& self = dynamic_cast<C&>(c);
      M value = (self.*getter)();
      FieldCodec<M>::Load(value, v, ctx);
      (self.*setter)(value);
    };
    f.copy = [getter, setter](Component& dst, const Component& src, CloneMap& map) {
      M value = (dynamic_cast<C&>(dst).*getter)();
      FieldCodec<M>::Copy(value, (dynamic_cast<const C&>(src).*getter)(), map);
      (dynamic_cast<C&>(dst).*setter)(value);
    };
    ++Registry::s_Revision;
    m_Info.fields.push_back(std::move(f));
    return *this;
  }

  // Declares what the component localises: fill(component, objects) adds those objects.
  template <typename F>
  TypeBuilder& Localises(F fill) {
    m_Info.localises = [fill](const Component& c, LocalisedObjects& objects) { fill(dynamic_cast<const C&>(c), objects); };
    return *this;
  }

  template <typename R, typename Owner>
  TypeBuilder& Op(const std::string& name, R (Owner::*fn)()) {
    m_Info.ops.push_back({name, ArgKind::None, [fn](Component& c, const EventArg&) { (dynamic_cast<Owner&>(c).*fn)(); }});
    return *this;
  }
  template <typename R, typename Owner, typename A>
  TypeBuilder& Op(const std::string& name, R (Owner::*fn)(A)) {
    using Arg = std::remove_cvref_t<A>;
    m_Info.ops.push_back({name, ArgTraits<Arg>::kKind, [fn](Component& c, const EventArg& a) {
                            (dynamic_cast<Owner&>(c).*fn)(ArgTraits<Arg>::From(a));
                          }});
    return *this;
  }

 private:
  TypeInfo& m_Info;
};

template <typename C>
struct AutoRegister {
  AutoRegister(const char* name, void (*fill)(TypeBuilder<C>&), const char* source = __builtin_FILE()) {
    Registry::Defer([name, fill, source] {
      TypeInfo& info = Registry::Get().AddDeferred(name, typeid(C), [fill](TypeInfo& filled) {
        TypeBuilder<C> builder(filled);
        fill(builder);
      });
      info.source = source;
      if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>) {
        info.create = [] { return std::static_pointer_cast<Component>(std::make_shared<C>()); };
      }
      info.base = typeid(Component);
    });
  }
};

template <typename S>
struct AutoRegisterStruct {
  AutoRegisterStruct(const char* name, void (*fill)(StructInfo<S>&)) {
    StructInfo<S>::Get().name = name;
    fill(StructInfo<S>::Get());
  }
};

struct AutoRegisterEnum {
  AutoRegisterEnum(std::type_index type, const char* name, std::vector<std::pair<std::string, int>> members) {
    // Run once: the members move into the registry instead of being copied twice.
    Registry::Defer([type, name, members = std::move(members)]() mutable {
      Registry::Get().AddEnum(type, name, std::move(members));
    });
  }
};

#define WR_CONCAT_INNER(a, b) a##b
#define WR_CONCAT(a, b) WR_CONCAT_INNER(a, b)

#define WR_REGISTER_COMPONENT(Type)                                                                   \
  static void WR_CONCAT(WrRegisterFill_, Type)(::wr::TypeBuilder<Type> & t);                          \
  static const ::wr::AutoRegister<Type> WR_CONCAT(g_WrAutoRegister_, Type)(#Type,                     \
                                                                           &WR_CONCAT(WrRegisterFill_, Type)); \
  static void WR_CONCAT(WrRegisterFill_, Type)([[maybe_unused]] ::wr::TypeBuilder<Type> & t)

#define WR_REGISTER_STRUCT(Type)                                                                     \
  static void WR_CONCAT(WrStructFill_, Type)(::wr::StructInfo<Type> & t);                            \
  static const ::wr::AutoRegisterStruct<Type> WR_CONCAT(g_WrAutoStruct_, Type)(#Type,                \
                                                                              &WR_CONCAT(WrStructFill_, Type)); \
  static void WR_CONCAT(WrStructFill_, Type)([[maybe_unused]] ::wr::StructInfo<Type> & t)

#define WR_REGISTER_ENUM(EnumType, ...) \
  static const ::wr::AutoRegisterEnum WR_CONCAT(g_WrAutoEnum_, __LINE__)(typeid(EnumType), #EnumType, __VA_ARGS__)

}  // namespace wr
