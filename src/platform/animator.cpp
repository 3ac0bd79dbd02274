/*
 * Loads animation controllers from JSON and plays them on game objects. Parser turns a file into
 * an AnimatorController that is cached by path and shared as read-only data, while each Animator
 * keeps its own state, clock, parameters and behaviours in Runtime. Once a frame the registered
 * system calls Advance, which picks a transition, enters its state, moves the clock, fires the
 * events passed and writes the clip's values through Apply. Play takes the same path at once for a
 * named state. Public calls that need the controller first go through EnsureInitialised, which
 * loads it lazily and starts over when the path has changed.
 */
#include "platform/animator.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/content_limits.h"
#include "platform/engine.h"
#include "platform/json_reader.h"
#include "platform/log.h"
#include "platform/reflection.h"
#include "platform/sprite_renderer.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace wr {

// ---------------------------------------------------------------- behaviours

namespace {
// Built on first use, so registrations that run during static initialisation do not depend on the
// order in which source files are initialised.
std::map<std::string, BehaviourRegistry::Factory>& Behaviours() {
  static std::map<std::string, BehaviourRegistry::Factory> map;
  return map;
}
}  // namespace

// A second registration under the same name replaces the first.
void BehaviourRegistry::Add(const std::string& name, Factory factory) { Behaviours()[name] = std::move(factory); }

// Gives null for an unknown name; EnsureInitialised skips such an entry.
std::unique_ptr<StateMachineBehaviour> BehaviourRegistry::Create(const std::string& name) {
  auto it = Behaviours().find(name);
  return it == Behaviours().end() ? nullptr : it->second();
}

bool BehaviourRegistry::Has(const std::string& name) { return Behaviours().count(name) > 0; }

// ---------------------------------------------------------------- tracks

namespace {
float Ease(float s) { return s * s * (3 - 2 * s); }

// Properties with no meaningful value between two keys. The parser gives them constant keys, and
// Evaluate holds the earlier key for them whatever its interpolation.
bool IsDiscrete(TrackProperty p) {
  return p == TrackProperty::Sprite || p == TrackProperty::Active || p == TrackProperty::Enabled;
}

// Serves as the JSON key of the layer, as the prefix of full state paths and as the text hashed
// for machine callbacks, so these must stay the same string.
const char* const kBaseLayer = "Base Layer";
}  // namespace

float AnimTrack::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    const AnimKey& a = keys[i];
    const AnimKey& b = keys[i + 1];
    // The interval includes its start and excludes its end, so where two inner keys share a time
    // the later one takes over exactly there, which makes a clean jump.
    if (time < a.time || time >= b.time) continue;
    float span = b.time - a.time;
    float s = span > 0 ? (time - a.time) / span : 1;
    if (IsDiscrete(property) || a.interp == KeyInterp::Constant) return a.value;
    if (a.interp == KeyInterp::Eased) s = Ease(s);
    return a.value + (b.value - a.value) * s;
  }
  return keys.back().value;
}

// Takes the last key at or before the time. The empty check lets the first key in even when its
// time is still ahead, so keys at 0.5 and 1 show the first sprite at time 0.2.
SpriteRef AnimTrack::SpriteAt(float time) const {
  SpriteRef shown;
  for (const AnimKey& k : keys) {
    if (k.time <= time || !shown) shown = k.sprite;
    if (k.time > time) break;
  }
  return shown;
}

// Accepts both the bare state name and the one prefixed with "Base Layer.", as either hash may
// match.
bool AnimatorStateInfo::IsName(const std::string& name) const {
  int h = Animator::StringToHash(name);
  return h == fullPathHash || h == shortNameHash;
}

// The layer prefix is optional: "Base Layer.Idle" and "Idle" find the same state. An unknown name
// gives -1, which callers must test before using it as an index.
int AnimatorController::FindState(const std::string& name) const {
  std::string shortName = name;
  std::string prefix = std::string(kBaseLayer) + ".";
  if (shortName.rfind(prefix, 0) == 0) shortName = shortName.substr(prefix.size());
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == shortName) return static_cast<int>(i);
  }
  return -1;
}

// The index is also the slot in an Animator's params, which are filled in this same order; -1
// means there is no such parameter.
int AnimatorController::FindParameter(const std::string& name) const {
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// ---------------------------------------------------------------- controller files

namespace {
// Collects errors and mostly carries on, so one load can report several mistakes in a file. Parse
// refuses the controller if any were added.
struct Parser {
  const std::string& file;
  std::vector<std::string>& errors;
  void Error(const std::string& field, const std::string& message) {
    errors.push_back(file + ": " + field + ": " + message);
  }

  // Bounds that leave room for any real animation yet keep every product of time, speed and value
  // far from float overflow (and from undefined float-to-integer conversions at run time).
  static constexpr float kMaxValue = 1.0e6f;     // positions, angles, scales, colours, thresholds
  static constexpr float kMaxSeconds = 3600.0f;  // clip lengths, key and event times, exit times
  static constexpr float kMaxSpeed = 100.0f;     // state speed multipliers

  // On failure out keeps its old value, so a field's default survives a bad entry. The limit
  // applies to both signs; fields that must not be negative are checked by their callers.
  bool Number(const json& v, const std::string& field, float& out, float limit = kMaxValue) {
    if (!v.is_number()) {
      Error(field, "expected a number");
      return false;
    }
    double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > limit) {
      Error(field, "expected a finite number between -" + Limit(limit) + " and " + Limit(limit));
      return false;
    }
    out = static_cast<float>(d);
    return true;
  }
  static std::string Limit(float limit) {
    std::ostringstream s;
    s << limit;
    return s.str();
  }

  // One property name to its tracks ("position" makes x, y and z tracks).
  bool Properties(const std::string& name, std::vector<TrackProperty>& out) {
    using P = TrackProperty;
    // The order inside a group is the order of the numbers in a key's list, because value i of a
    // key goes to track i.
    static const std::map<std::string, std::vector<P>> table = {
        {"position", {P::PositionX, P::PositionY, P::PositionZ}},
        {"position.x", {P::PositionX}},
        {"position.y", {P::PositionY}},
        {"position.z", {P::PositionZ}},
        {"eulerZ", {P::EulerZ}},
        {"rotation", {P::EulerZ}},
        {"scale", {P::ScaleX, P::ScaleY, P::ScaleZ}},
        {"scale.x", {P::ScaleX}},
        {"scale.y", {P::ScaleY}},
        {"scale.z", {P::ScaleZ}},
        {"color", {P::ColorR, P::ColorG, P::ColorB, P::ColorA}},
        {"color.r", {P::ColorR}},
        {"color.g", {P::ColorG}},
        {"color.b", {P::ColorB}},
        {"alpha", {P::ColorA}},
        {"color.a", {P::ColorA}},
        {"sprite", {P::Sprite}},
        {"active", {P::Active}},
        {"enabled", {P::Enabled}},
    };
    auto it = table.find(name);
    if (it == table.end()) return false;
    out = it->second;
    return true;
  }

  // The values of one key for the property group (vectors and colours give several).
  bool KeyValues(const json& v, const std::vector<TrackProperty>& props, const std::string& field,
                 std::vector<float>& values, SpriteRef& sprite) {
    values.clear();
    // A group never mixes kinds, so its first property decides how the value is read.
    TrackProperty first = props.front();
    if (first == TrackProperty::Sprite) {
      if (!v.is_string()) {
        Error(field, "expected a sprite path");
        return false;
      }
      sprite = Assets::LoadSprite(v.get<std::string>());
      if (!sprite) {
        Error(field, "missing sprite '" + v.get<std::string>() + "'");
        return false;
      }
      // The number is a placeholder: Track makes one key per value, so without it the sprite would
      // get no key at all.
      values.push_back(0);
      return true;
    }
    if (first == TrackProperty::Active || first == TrackProperty::Enabled) {
      if (!v.is_boolean()) {
        Error(field, "expected true or false");
        return false;
      }
      // Stored as 1 or 0, which Apply turns back into a switch by comparing with 0.5.
      values.push_back(v.get<bool>() ? 1.0f : 0.0f);
      return true;
    }
    if (props.size() == 1) {
      float f = 0;
      if (!Number(v, field, f)) return false;
      values.push_back(f);
      return true;
    }
    if (first == TrackProperty::ColorR && v.is_string()) {
      Color c;
      if (!Color::FromHex(v.get<std::string>(), c)) {
        Error(field, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        return false;
      }
      // A hex colour fills all four channels, so the alpha track gets a key as well.
      values = {c.r, c.g, c.b, c.a};
      return true;
    }
    // A shorter list leaves the last components alone: [3, 4] for "position" keys x and y, and z
    // is not animated by that key.
    if (!v.is_array() || v.size() < 2 || v.size() > props.size()) {
      Error(field, "expected a list of 2 to " + std::to_string(props.size()) + " numbers");
      return false;
    }
    for (size_t i = 0; i < v.size(); ++i) {
      float f = 0;
      if (!Number(v[i], field + "[" + std::to_string(i) + "]", f)) return false;
      values.push_back(f);
    }
    return true;
  }

  // Reads one authored track and splits it into one AnimTrack per component, each with its own
  // keys. A bad key is reported and skipped so the remaining keys are checked too.
  void Track(const json& j, const std::string& field, AnimClip& clip) {
    if (!j.is_object()) return Error(field, "expected an object");
    std::string path, property, component;
    for (auto& [key, value] : j.items()) {
      // A known field of the wrong type fails its own test and falls through to the last branch,
      // where it is reported like an unknown one. A missing path stays empty, which Apply takes as
      // the animator's own object.
      if (key == "path" && value.is_string()) path = value.get<std::string>();
      else if (key == "property" && value.is_string()) property = value.get<std::string>();
      else if (key == "component" && value.is_string()) component = value.get<std::string>();
      else if (key != "keys") Error(field + "." + key, "unknown or mistyped field");
    }
    std::vector<TrackProperty> props;
    if (!Properties(property, props)) return Error(field + ".property", "unknown property '" + property + "'");
    // Apply finds the components to switch by type name, so the name must be present and
    // registered by the time the file is parsed.
    if (props.front() == TrackProperty::Enabled) {
      if (component.empty()) return Error(field + ".component", "an enabled track needs the component type");
      if (!Registry::Get().Find(component)) return Error(field + ".component", "unknown component type '" + component + "'");
    }
    const json* keys = j.contains("keys") ? &j["keys"] : nullptr;
    if (!keys || !keys->is_array() || keys->empty()) return Error(field + ".keys", "expected a list of keyframes");
    std::vector<AnimTrack> tracks(props.size());
    for (size_t i = 0; i < props.size(); ++i) {
      tracks[i].path = path;
      tracks[i].property = props[i];
      tracks[i].component = component;
    }
    size_t usedComponents = 1;
    // Starts below zero so that a first key at 0 passes. Equal times are allowed, which is how a
    // sudden jump between two values is written.
    float lastTime = -1;
    for (size_t k = 0; k < keys->size(); ++k) {
      std::string kf = field + ".keys[" + std::to_string(k) + "]";
      const json& key = (*keys)[k];
      if (!key.is_object() || !key.contains("t") || !key.contains("v")) {
        Error(kf, "expected {\"t\": time, \"v\": value, \"interp\": \"constant|linear|eased\"}");
        continue;
      }
      float t = 0;
      if (!Number(key["t"], kf + ".t", t, kMaxSeconds)) continue;
      if (t < 0 || t < lastTime) {
        Error(kf + ".t", "keyframe times must be non-negative and ascending");
        continue;
      }
      lastTime = t;
      // Sprites and switches stay constant even when a key asks for linear or eased, since there
      // is nothing to blend.
      KeyInterp interp = IsDiscrete(props.front()) ? KeyInterp::Constant : KeyInterp::Linear;
      if (key.contains("interp")) {
        const json& in = key["interp"];
        std::string name = in.is_string() ? in.get<std::string>() : "";
        if (name == "constant") interp = KeyInterp::Constant;
        else if (name == "linear") interp = IsDiscrete(props.front()) ? KeyInterp::Constant : KeyInterp::Linear;
        else if (name == "eased") interp = IsDiscrete(props.front()) ? KeyInterp::Constant : KeyInterp::Eased;
        else Error(kf + ".interp", "expected constant, linear or eased");
      }
      for (auto& [name, value] : key.items()) {
        if (name != "t" && name != "v" && name != "interp") Error(kf + "." + name, "unknown field");
      }
      std::vector<float> values;
      SpriteRef sprite;
      if (!KeyValues(key["v"], props, kf + ".v", values, sprite)) continue;
      // Remembers the longest value list met in any key, so a three-number key among two-number
      // ones still brings in the third track.
      usedComponents = std::max(usedComponents, values.size());
      for (size_t i = 0; i < values.size(); ++i) {
        AnimKey ak;
        ak.time = t;
        ak.value = values[i];
        ak.sprite = sprite;
        ak.interp = interp;
        tracks[i].keys.push_back(ak);
      }
    }
    // Components that received no key are dropped, so playing the clip leaves them as the object
    // has them. After keys [1, 2] and [3, 4, 5], x and y have two keys and z has one.
    for (size_t i = 0; i < tracks.size() && i < usedComponents; ++i) {
      if (!tracks[i].keys.empty()) clip.tracks.push_back(std::move(tracks[i]));
    }
  }

  void Clip(const std::string& name, const json& j, const std::string& field, AnimClip& clip) {
    clip.name = name;
    if (!j.is_object()) return Error(field, "expected an object");
    for (auto& [key, value] : j.items()) {
      std::string f = field + "." + key;
      if (key == "length") {
        // Number accepts both signs, so the sign is tested here once the value is known to be
        // valid.
        if (Number(value, f, clip.length, kMaxSeconds) && clip.length < 0) Error(f, "must not be negative");
      } else if (key == "loop") {
        if (value.is_boolean()) clip.loop = value.get<bool>();
        else Error(f, "expected true or false");
      } else if (key == "tracks") {
        if (!value.is_array()) {
          Error(f, "expected a list");
          continue;
        }
        for (size_t i = 0; i < value.size(); ++i) Track(value[i], f + "[" + std::to_string(i) + "]", clip);
      } else if (key == "events") {
        if (!value.is_array()) {
          Error(f, "expected a list");
          continue;
        }
        for (size_t i = 0; i < value.size(); ++i) {
          std::string ef = f + "[" + std::to_string(i) + "]";
          const json& e = value[i];
          AnimEventDef ev;
          if (!e.is_object() || !e.contains("time") || !e.contains("op") || !e["op"].is_string()) {
            Error(ef, "expected {\"time\": seconds, \"op\": name, \"int\": optional}");
            continue;
          }
          if (!Number(e["time"], ef + ".time", ev.time, kMaxSeconds)) continue;
          ev.op = e["op"].get<std::string>();
          if (ev.op.empty()) Error(ef + ".op", "empty operation name");
          if (e.contains("int")) {
            int32_t n = 0;
            // Both the type and the range are tested: 2.0 is refused because it is stored as a
            // floating-point number.
            if (!e["int"].is_number_integer() || !detail::NumberAsInt32(e["int"], n)) {
              Error(ef + ".int", "expected an integer in int range");
              continue;
            }
            // Keeps an event with an explicit 0 apart from one without an argument, which
            // FireEvents passes on differently.
            ev.hasInt = true;
            ev.intArg = n;
          }
          for (auto& [k, v] : e.items()) {
            if (k != "time" && k != "op" && k != "int") Error(ef + "." + k, "unknown field");
          }
          clip.events.push_back(ev);
        }
      } else {
        Error(f, "unknown field");
      }
    }
    // Done after the loop, because the length may be read later than the events it has to bound.
    for (const AnimEventDef& ev : clip.events) {
      if (ev.time < 0 || ev.time > clip.length) Error(field + ".events", "event '" + ev.op + "' lies outside the clip");
    }
    // FireEvents calls handlers in list order, so the events are put in time order; the stable
    // sort keeps events at the same time in the order they were written.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimEventDef& a, const AnimEventDef& b) { return a.time < b.time; });
  }

  // Checks the names at load time and stores just the names; every Animator creates its own
  // instances later. A behaviour must therefore be registered before a controller naming it is
  // parsed.
  void Behaviour(const json& v, const std::string& field, std::vector<std::string>& out) {
    if (!v.is_array()) return Error(field, "expected a list of behaviour names");
    for (size_t i = 0; i < v.size(); ++i) {
      std::string f = field + "[" + std::to_string(i) + "]";
      if (!v[i].is_string()) {
        Error(f, "expected a behaviour name");
        continue;
      }
      std::string name = v[i].get<std::string>();
      if (!BehaviourRegistry::Has(name)) Error(f, "unknown state behaviour '" + name + "'");
      else out.push_back(name);
    }
  }
};
}  // namespace

// Reads parameters, clips, states and transitions in that order, because each later section may
// refer to earlier ones by name. Any error added here makes the result null, even if the rest was
// readable.
std::shared_ptr<const AnimatorController> AnimatorControllers::Parse(const std::string& text, const std::string& file,
                                                                     std::vector<std::string>& errors) {
  // The caller's list may already hold messages, so success is judged by growth and not by an
  // empty list.
  size_t before = errors.size();
  Parser p{file, errors};
  // The quick reader builds the same document for text as content is written; anything else goes
  // to the full parser, as before.
  json root;
  // With exceptions turned off, malformed text yields a discarded value, which the next check
  // turns into an error.
  if (!ReadPlainJson(text, root, kMaxJsonDepth)) root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    p.Error("(file)", "not a JSON object");
    return nullptr;
  }
  auto ctrl = std::make_shared<AnimatorController>();
  ctrl->path = file;

  // Parameters.
  if (root.contains("parameters")) {
    const json& params = root["parameters"];
    if (!params.is_array()) p.Error("parameters", "expected a list");
    // The array test is repeated in the loop condition, so a value of the wrong type is reported
    // once and not walked through.
    for (size_t i = 0; params.is_array() && i < params.size(); ++i) {
      std::string f = "parameters[" + std::to_string(i) + "]";
      const json& j = params[i];
      if (!j.is_object() || !j.contains("name") || !j["name"].is_string() || !j.contains("type") || !j["type"].is_string()) {
        p.Error(f, "expected {\"name\", \"type\": trigger|bool|int|float, \"default\"}");
        continue;
      }
      AnimatorParameter param;
      param.name = j["name"].get<std::string>();
      std::string type = j["type"].get<std::string>();
      if (type == "trigger") param.type = AnimatorParameterType::Trigger;
      else if (type == "bool") param.type = AnimatorParameterType::Bool;
      else if (type == "int") param.type = AnimatorParameterType::Int;
      else if (type == "float") param.type = AnimatorParameterType::Float;
      else {
        p.Error(f + ".type", "unknown parameter type '" + type + "'");
        continue;
      }
      if (j.contains("default")) {
        const json& d = j["default"];
        // Parameters of all types share float storage, so true becomes 1 and false 0.
        if (d.is_boolean()) param.defaultValue = d.get<bool>() ? 1.0f : 0.0f;
        else if (d.is_number()) p.Number(d, f + ".default", param.defaultValue);
        else p.Error(f + ".default", "expected a number or true/false");
        // Keeps integer parameters whole: a default of 2.6 becomes 3, so exact comparisons can
        // match.
        if (param.type == AnimatorParameterType::Int) param.defaultValue = std::round(param.defaultValue);
      }
      if (ctrl->FindParameter(param.name) >= 0) p.Error(f + ".name", "duplicate parameter '" + param.name + "'");
      ctrl->parameters.push_back(param);
    }
  }

  // Clips.
  std::map<std::string, int> clipIndex;
  if (root.contains("clips")) {
    const json& clips = root["clips"];
    if (!clips.is_object()) p.Error("clips", "expected an object of named clips");
    for (auto it = clips.begin(); clips.is_object() && it != clips.end(); ++it) {
      AnimClip clip;
      p.Clip(it.key(), it.value(), "clips." + it.key(), clip);
      // States refer to clips by their position in this list. A clip with errors is still entered,
      // so states using it do not add a misleading "unknown clip".
      clipIndex[it.key()] = static_cast<int>(ctrl->clips.size());
      ctrl->clips.push_back(std::move(clip));
    }
  }

  // The base layer.
  if (!root.contains(kBaseLayer) || !root[kBaseLayer].is_object()) {
    // Nothing below can be resolved without the layer and its states, so parsing ends here.
    p.Error(kBaseLayer, "missing the \"Base Layer\" object");
    return nullptr;
  }
  const json& layer = root[kBaseLayer];
  std::string L = kBaseLayer;
  if (!layer.contains("states") || !layer["states"].is_array() || layer["states"].empty()) {
    p.Error(L + ".states", "expected a non-empty list of states");
    return nullptr;
  }
  const json& states = layer["states"];
  for (size_t i = 0; i < states.size(); ++i) {
    std::string f = L + ".states[" + std::to_string(i) + "]";
    const json& j = states[i];
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
      p.Error(f, "expected {\"name\", \"clip\", \"speed\", \"behaviours\"}");
      continue;
    }
    AnimState s;
    s.name = j["name"].get<std::string>();
    // Hashes both spellings once at load, for example "Base Layer.Idle" and "Idle", so IsName can
    // compare numbers.
    s.fullPathHash = Animator::StringToHash(L + "." + s.name);
    s.shortNameHash = Animator::StringToHash(s.name);
    for (auto& [key, value] : j.items()) {
      std::string kf = f + "." + key;
      if (key == "name") continue;
      if (key == "clip") {
        if (!value.is_string() || !clipIndex.count(value.get<std::string>())) p.Error(kf, "unknown clip");
        else s.clip = clipIndex[value.get<std::string>()];
      } else if (key == "speed") {
        p.Number(value, kf, s.speed, Parser::kMaxSpeed);
      } else if (key == "behaviours") {
        p.Behaviour(value, kf, s.behaviours);
      } else {
        p.Error(kf, "unknown field");
      }
    }
    // Tested before the state is added, so it is compared with the earlier states and not with
    // itself.
    if (ctrl->FindState(s.name) >= 0) p.Error(f + ".name", "duplicate state '" + s.name + "'");
    ctrl->states.push_back(std::move(s));
  }
  // The list was not empty, yet each entry may have been malformed; without a state there is
  // nothing to play.
  if (ctrl->states.empty()) return nullptr;
  if (layer.contains("default")) {
    const json& d = layer["default"];
    int idx = d.is_string() ? ctrl->FindState(d.get<std::string>()) : -1;
    if (idx < 0) p.Error(L + ".default", "unknown default state");
    else ctrl->defaultState = idx;
  }
  if (layer.contains("behaviours")) p.Behaviour(layer["behaviours"], L + ".behaviours", ctrl->machineBehaviours);
  for (auto& [key, value] : layer.items()) {
    if (key != "states" && key != "default" && key != "behaviours" && key != "transitions")
      p.Error(L + "." + key, "unknown field");
  }

  if (layer.contains("transitions")) {
    // Handled after all states are known, so a transition may name a state that stands anywhere in
    // the list.
    const json& trs = layer["transitions"];
    if (!trs.is_array()) p.Error(L + ".transitions", "expected a list");
    for (size_t i = 0; trs.is_array() && i < trs.size(); ++i) {
      std::string f = L + ".transitions[" + std::to_string(i) + "]";
      const json& j = trs[i];
      if (!j.is_object() || !j.contains("from") || !j["from"].is_string() || !j.contains("to") || !j["to"].is_string()) {
        p.Error(f, "expected {\"from\": state|\"any\", \"to\": state|\"exit\", \"conditions\", \"exitTime\"}");
        continue;
      }
      AnimTransition tr;
      std::string from = j["from"].get<std::string>(), to = j["to"].get<std::string>();
      // In from, -1 means any state, and in to it means leaving the machine. FindState also gives
      // -1 for an unknown name, which is why the next checks look at the text as well.
      tr.from = from == "any" ? -1 : ctrl->FindState(from);
      tr.to = to == "exit" ? -1 : ctrl->FindState(to);
      bool ok = true;
      if (from != "any" && tr.from < 0) ok = false, p.Error(f + ".from", "unknown state '" + from + "'");
      if (to != "exit" && tr.to < 0) ok = false, p.Error(f + ".to", "unknown state '" + to + "'");
      for (auto& [key, value] : j.items()) {
        std::string kf = f + "." + key;
        if (key == "from" || key == "to") continue;
        if (key == "exitTime") {
          // A rejected number leaves hasExitTime false. Advance compares the value with normalised
          // time, so 0.5 on a 2 s clip is reached after 1 s.
          tr.hasExitTime = p.Number(value, kf, tr.exitTime, Parser::kMaxSeconds);
        } else if (key == "canTransitionToSelf") {
          if (value.is_boolean()) tr.canTransitionToSelf = value.get<bool>();
          else p.Error(kf, "expected true or false");
        } else if (key == "duration") {
          float ignored = 0;
          p.Number(value, kf, ignored);  // no blending: transitions are immediate
        } else if (key == "conditions") {
          if (!value.is_array()) {
            p.Error(kf, "expected a list");
            continue;
          }
          for (size_t c = 0; c < value.size(); ++c) {
            std::string cf = kf + "[" + std::to_string(c) + "]";
            const json& cj = value[c];
            if (!cj.is_object() || !cj.contains("param") || !cj["param"].is_string()) {
              p.Error(cf, "expected {\"param\", \"mode\", \"value\"}");
              ok = false;
              continue;
            }
            AnimCondition cond;
            cond.parameter = cj["param"].get<std::string>();
            // The condition keeps the name, and the type found here decides which modes are
            // allowed and which one is the default.
            int pi = ctrl->FindParameter(cond.parameter);
            if (pi < 0) {
              p.Error(cf + ".param", "unknown parameter '" + cond.parameter + "'");
              ok = false;
              continue;
            }
            AnimatorParameterType type = ctrl->parameters[static_cast<size_t>(pi)].type;
            std::string mode = cj.contains("mode") && cj["mode"].is_string() ? cj["mode"].get<std::string>() : "";
            if (mode.empty()) {
              // With no mode, triggers and bools are tested for being set, while numbers are
              // compared for equality and so still need a value.
              mode = (type == AnimatorParameterType::Trigger || type == AnimatorParameterType::Bool) ? "if" : "equals";
            }
            static const std::map<std::string, AnimCondition::Mode> modes = {
                {"if", AnimCondition::Mode::If},           {"ifNot", AnimCondition::Mode::IfNot},
                {"equals", AnimCondition::Mode::Equals},   {"notEqual", AnimCondition::Mode::NotEqual},
                {"greater", AnimCondition::Mode::Greater}, {"less", AnimCondition::Mode::Less}};
            auto m = modes.find(mode);
            if (m == modes.end()) {
              p.Error(cf + ".mode", "unknown mode '" + mode + "'");
              ok = false;
              continue;
            }
            cond.mode = m->second;
            if (type == AnimatorParameterType::Trigger && cond.mode != AnimCondition::Mode::If) {
              p.Error(cf + ".mode", "a trigger condition can only be \"if\"");
              ok = false;
            }
            if (cj.contains("value")) {
              const json& v = cj["value"];
              if (v.is_boolean()) cond.threshold = v.get<bool>() ? 1.0f : 0.0f;
              else if (v.is_number()) p.Number(v, cf + ".value", cond.threshold);
              else p.Error(cf + ".value", "expected a number");
            } else if (cond.mode != AnimCondition::Mode::If && cond.mode != AnimCondition::Mode::IfNot) {
              // "if" and "ifNot" test against zero and need no value; the other modes have nothing
              // to compare with when it is absent.
              p.Error(cf + ".value", "missing the value to compare with");
              ok = false;
            }
            for (auto& [ck, cv] : cj.items()) {
              if (ck != "param" && ck != "mode" && ck != "value") p.Error(cf + "." + ck, "unknown field");
            }
            tr.conditions.push_back(cond);
          }
        } else {
          p.Error(kf, "unknown field");
        }
      }
      // Such a transition would hold in every frame and leave its state at once. The test of ok
      // avoids a second message when a condition has already been refused.
      if (!tr.hasExitTime && tr.conditions.empty() && ok) {
        p.Error(f, "a transition needs conditions or an exit time");
        ok = false;
      }
      if (ok) ctrl->transitions.push_back(std::move(tr));
    }
  }
  for (auto& [key, value] : root.items()) {
    if (key != "parameters" && key != "clips" && key != kBaseLayer) p.Error(key, "unknown field");
  }
  // All or nothing: a controller with even one new error is not handed out, so the animator never
  // runs half of a file.
  if (errors.size() != before) return nullptr;
  return ctrl;
}

namespace {
std::map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
  // Kept to the process's end, as the asset caches are: freeing it at exit only cost time.
  static auto& cache = *new std::map<std::string, std::shared_ptr<const AnimatorController>>;
  return cache;
}
}  // namespace

// A failed load is cached as null as well, so the warnings come once and the file is not read
// again until ClearCache or Put changes the entry.
std::shared_ptr<const AnimatorController> AnimatorControllers::Load(const std::string& assetPath) {
  auto it = Cache().find(assetPath);
  if (it != Cache().end()) return it->second;
  std::shared_ptr<const AnimatorController> ctrl;
  auto file = Assets::FindFile(assetPath, {".json"});
  auto text = file ? ReadTextFile(*file) : std::nullopt;
  if (!text) {
    Log::Warning("animation controller '" + assetPath + "' not found");
  } else {
    std::vector<std::string> errors;
    ctrl = Parse(*text, *file, errors);
    for (const auto& e : errors) Log::Warning(e);
  }
  Cache()[assetPath] = ctrl;
  return ctrl;
}

// Later loads of this path get the given controller without touching a file. Animators already
// initialised keep the one they hold until they rebind or their path changes.
void AnimatorControllers::Put(const std::string& assetPath, std::shared_ptr<const AnimatorController> controller) {
  Cache()[assetPath] = std::move(controller);
}

// Drops just the cache's share; running animators hold their controllers through their own shared
// pointers.
void AnimatorControllers::ClearCache() { Cache().clear(); }

// ---------------------------------------------------------------- the animator

struct Animator::Runtime {
  // Shared with the cache and with other animators, hence const; this share keeps it alive after
  // the cache is cleared.
  std::shared_ptr<const AnimatorController> ctrl;
  // Compared with the public controller field to notice that another path has been set.
  std::string loadedPath;
  // Also true after a failed load, so a missing file is not tried again at each call.
  bool loaded = false;
  // False until the first Advance or Play; it separates entering the machine from ordinary changes
  // of state.
  bool entered = false;
  // Index into the controller's states, -1 before any state has been entered.
  int state = -1;
  float time = 0;  // seconds in the current state, unwrapped
  // One float per controller parameter at the same index; bools and triggers are held as 0 or 1.
  std::vector<float> params;
  std::vector<std::unique_ptr<StateMachineBehaviour>> machineBehaviours;
  // The outer index is the state's index, with an empty list for a state without behaviours.
  std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> stateBehaviours;
  bool resetOnEnable = false;
  // Child paths already reported as missing, so a track without a target warns once and not every
  // frame.
  std::set<std::string> warned;
};

Animator::Animator() : m_Run(std::make_unique<Runtime>()) {}
Animator::~Animator() = default;

// FNV-1a over the bytes of the text. The arithmetic is unsigned because it relies on wrapping,
// which is undefined for signed integers; the last cast just gives the result its signed type.
int Animator::StringToHash(const std::string& text) {
  uint32_t h = 2166136261u;
  for (unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int32_t>(h);
}

// Const for callers, yet it may load the controller on first use, hence the cast.
const AnimatorController* Animator::Controller() const {
  const_cast<Animator*>(this)->EnsureInitialised();
  return m_Run->ctrl.get();
}

// Returns at once while the path is unchanged. A new path discards the whole Runtime, so
// parameters go back to their defaults and the state and clock start over. Without a controller
// params stays empty and the other methods do nothing or return defaults.
void Animator::EnsureInitialised() {
  Runtime& r = *m_Run;
  if (r.loaded && r.loadedPath == controller) return;
  r = Runtime{};
  r.loaded = true;
  r.loadedPath = controller;
  if (controller.empty()) return;
  r.ctrl = AnimatorControllers::Load(controller);
  if (!r.ctrl) return;
  for (const auto& p : r.ctrl->parameters) r.params.push_back(p.defaultValue);
  for (const auto& name : r.ctrl->machineBehaviours) {
    if (auto b = BehaviourRegistry::Create(name)) r.machineBehaviours.push_back(std::move(b));
  }
  // Sized for all states, including those without behaviours, because EnterState indexes it by
  // state.
  r.stateBehaviours.resize(r.ctrl->states.size());
  for (size_t i = 0; i < r.ctrl->states.size(); ++i) {
    for (const auto& name : r.ctrl->states[i].behaviours) {
      // Every animator owns its instances, so two objects sharing a controller do not share a
      // behaviour object.
      if (auto b = BehaviourRegistry::Create(name)) r.stateBehaviours[i].push_back(std::move(b));
    }
  }
}

namespace {
std::string Where(const Component& c) {
  GameObject* g = c.gameObject().Get();
  return g ? World::PathOf(*g) : std::string("(detached)");
}
}  // namespace

bool Animator::HasParameter(const std::string& name) const {
  const AnimatorController* ctrl = Controller();
  return ctrl && ctrl->FindParameter(name) >= 0;
}

// A parameter's slot, or null (and a warning) when the controller has none of that name and type.
static float* ParamSlot(Animator& a, const AnimatorController* ctrl, std::vector<float>& params, const std::string& name,
                        bool triggerWanted) {
  if (!ctrl) {
    Log::Warning("Animator on '" + Where(a) + "': no controller for parameter '" + name + "'");
    return nullptr;
  }
  int i = ctrl->FindParameter(name);
  // Unknown names give -1, tested before the cast because it would otherwise turn into a huge
  // index.
  if (i < 0 || static_cast<size_t>(i) >= params.size()) {
    Log::Warning("Animator on '" + Where(a) + "': parameter '" + name + "' does not exist");
    return nullptr;
  }
  // Triggers are kept apart from the rest, but bool, int and float are not told apart from each
  // other: SetInteger on a float parameter is accepted.
  bool isTrigger = ctrl->parameters[static_cast<size_t>(i)].type == AnimatorParameterType::Trigger;
  if (isTrigger != triggerWanted) {
    Log::Warning("Animator on '" + Where(a) + "': parameter '" + name + "' is " + (isTrigger ? "a trigger" : "not a trigger"));
    return nullptr;
  }
  return &params[static_cast<size_t>(i)];
}

// The trigger stays set until a transition that tests it is taken or ResetTrigger is called, so it
// can be set before the state that waits for it is reached.
void Animator::SetTrigger(const std::string& name) {
  EnsureInitialised();
  if (float* slot = ParamSlot(*this, m_Run->ctrl.get(), m_Run->params, name, true)) *slot = 1;
}
void Animator::ResetTrigger(const std::string& name) {
  EnsureInitialised();
  if (float* slot = ParamSlot(*this, m_Run->ctrl.get(), m_Run->params, name, true)) *slot = 0;
}
void Animator::SetBool(const std::string& name, bool value) {
  EnsureInitialised();
  if (float* slot = ParamSlot(*this, m_Run->ctrl.get(), m_Run->params, name, false)) *slot = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(const std::string& name) const {
  const_cast<Animator*>(this)->EnsureInitialised();
  float* slot = ParamSlot(const_cast<Animator&>(*this), m_Run->ctrl.get(), m_Run->params, name, false);
  // A missing parameter or a trigger logs a warning and reads as false; the integer and float
  // getters give 0 in the same way.
  return slot && *slot != 0;
}
void Animator::SetInteger(const std::string& name, int value) {
  EnsureInitialised();
  // The slot is a float, so whole numbers are held exactly up to 16,777,216 in size.
  if (float* slot = ParamSlot(*this, m_Run->ctrl.get(), m_Run->params, name, false)) *slot = static_cast<float>(value);
}
int Animator::GetInteger(const std::string& name) const {
  const_cast<Animator*>(this)->EnsureInitialised();
  float* slot = ParamSlot(const_cast<Animator&>(*this), m_Run->ctrl.get(), m_Run->params, name, false);
  // Rounds to the nearest integer, so a slot holding 2.9 reads as 3 and not as 2.
  return slot ? static_cast<int>(std::lround(*slot)) : 0;
}
void Animator::SetFloat(const std::string& name, float value) {
  EnsureInitialised();
  if (float* slot = ParamSlot(*this, m_Run->ctrl.get(), m_Run->params, name, false)) *slot = value;
}
float Animator::GetFloat(const std::string& name) const {
  const_cast<Animator*>(this)->EnsureInitialised();
  float* slot = ParamSlot(const_cast<Animator&>(*this), m_Run->ctrl.get(), m_Run->params, name, false);
  return slot ? *slot : 0.0f;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
  AnimatorStateInfo info;
  const AnimatorController* ctrl = Controller();
  // The request is still answered, with the data of layer 0.
  if (layerIndex != 0) Log::Warning("Animator on '" + Where(*this) + "': only layer 0 exists");
  if (!ctrl) return info;
  // Before anything has been entered the default state is reported, with a normalised time of 0 as
  // its clock has not started.
  int index = m_Run->state >= 0 ? m_Run->state : ctrl->defaultState;
  const AnimState& s = ctrl->states.at(static_cast<size_t>(index));
  info.fullPathHash = s.fullPathHash;
  info.shortNameHash = s.shortNameHash;
  if (s.clip >= 0) {
    const AnimClip& clip = ctrl->clips.at(static_cast<size_t>(s.clip));
    info.length = clip.length;
    info.loop = clip.loop;
    // Counts whole plays and is not wrapped: 5 s into a 2 s clip gives 2.5. A clip of no length
    // would divide by zero, so it counts as finished once entered, which lets an exit time of 1
    // pass; a state without a clip is treated alike.
    info.normalizedTime = clip.length > 0 ? m_Run->time / clip.length : (m_Run->entered ? 1.0f : 0.0f);
  } else {
    info.normalizedTime = m_Run->entered ? 1.0f : 0.0f;
  }
  return info;
}

// Clearing the flag makes EnsureInitialised build a new Runtime even though the path is the same.
// The default state is then entered by the next Advance, not here.
void Animator::Rebind() {
  m_Run->loaded = false;
  EnsureInitialised();
}

// Takes effect at once and does not wait for the next frame. The unnamed layer argument is
// ignored, and an unknown state changes nothing beyond a warning.
void Animator::Play(const std::string& stateName, int, float normalizedTime) {
  EnsureInitialised();
  const AnimatorController* ctrl = m_Run->ctrl.get();
  if (!ctrl) return;
  int index = ctrl->FindState(stateName);
  if (index < 0) {
    Log::Warning("Animator on '" + Where(*this) + "': no state '" + stateName + "'");
    return;
  }
  // Marking the machine as entered keeps the next Advance from entering the default state over the
  // one asked for.
  if (!m_Run->entered) {
    m_Run->entered = true;
    for (auto& b : m_Run->machineBehaviours) b->OnStateMachineEnter(*this, StringToHash(kBaseLayer));
  }
  EnterState(index, normalizedTime, false);
  // An interval of no length with its start included fires just the events lying exactly on the
  // starting time, such as those at 0.
  FireEvents(m_Run->time, m_Run->time, true);
  Apply();
}

// Runs the callbacks in a fixed order: exit of the old state, machine entry if asked for, then
// entry of the new state once its index and time are set.
void Animator::EnterState(int index, float normalizedTime, bool fromMachineEntry) {
  Runtime& r = *m_Run;
  const AnimatorController& ctrl = *r.ctrl;
  if (r.state >= 0 && static_cast<size_t>(r.state) < r.stateBehaviours.size()) {
    // Read before r.state changes, so the exit callbacks receive the state being left.
    AnimatorStateInfo old = GetCurrentAnimatorStateInfo(0);
    for (auto& b : r.stateBehaviours[static_cast<size_t>(r.state)]) b->OnStateExit(*this, old, 0);
  }
  if (fromMachineEntry) {
    for (auto& b : r.machineBehaviours) b->OnStateMachineEnter(*this, StringToHash(kBaseLayer));
    // On machine entry the behaviours of all states are told, not just those of the state about to
    // start.
    for (auto& list : r.stateBehaviours) {
      for (auto& b : list) b->OnStateMachineEnter(*this, StringToHash(kBaseLayer));
    }
  }
  r.state = index;
  const AnimState& s = ctrl.states.at(static_cast<size_t>(index));
  float length = s.clip >= 0 ? ctrl.clips.at(static_cast<size_t>(s.clip)).length : 0;
  // Turns a fraction into seconds: 0.5 on a 4 s clip starts at 2 s, and a state without a clip
  // starts at 0.
  r.time = normalizedTime * length;
  AnimatorStateInfo info = GetCurrentAnimatorStateInfo(0);
  for (auto& b : r.stateBehaviours.at(static_cast<size_t>(index))) b->OnStateEnter(*this, info, 0);
}

// Fires the events after from and up to and including to, so one on a frame boundary runs once: an
// event at 0.5 fires in the step 0.4 to 0.5 and not in 0.5 to 0.6. includeFrom closes the start
// for a state just entered, whose events at its first moment would otherwise be missed.
void Animator::FireEvents(float from, float to, bool includeFrom) {
  Runtime& r = *m_Run;
  if (!r.ctrl || r.state < 0) return;
  const AnimState& s = r.ctrl->states.at(static_cast<size_t>(r.state));
  if (s.clip < 0) return;
  const AnimClip& clip = r.ctrl->clips.at(static_cast<size_t>(s.clip));
  if (clip.events.empty()) return;
  const AnimatorController* ctrl = r.ctrl.get();
  // Remembered with the controller so that the loop below can notice a handler that changed either
  // of them.
  int state = r.state;
  std::vector<const AnimEventDef*> due;
  if (!clip.loop || clip.length <= 0) {
    // Clamping both ends stops a finished clip from repeating its last events: with length 1, a
    // step from 0.9 to 1.1 fires an event at 1, and the next step runs from 1 to 1 and fires
    // nothing.
    float a = std::min(from, clip.length), b = std::min(to, clip.length);
    for (const AnimEventDef& e : clip.events) {
      if ((e.time > a || (includeFrom && e.time == a)) && e.time <= b) due.push_back(&e);
    }
  } else {
    // Visits each loop the step touches and places the events in it. With length 1, an event at
    // 0.2 and a step from 0.9 to 2.3, loops 0 to 2 are tried and the event fires for 1.2 and 2.2.
    double firstLoop = std::floor(static_cast<double>(from) / clip.length);
    double lastLoop = std::floor(static_cast<double>(to) / clip.length);
    // Loop counts past this cannot be told apart in float time any more; no event can be placed.
    if (!(std::fabs(firstLoop) < 1e15 && std::fabs(lastLoop) < 1e15)) return;
    long first = static_cast<long>(firstLoop);
    long last = static_cast<long>(lastLoop);
    // The cap bounds the work of one huge step over a very short clip; events in later loops of
    // that step are dropped.
    for (long k = first; k <= last && k - first < 1000; ++k) {
      for (const AnimEventDef& e : clip.events) {
        float at = static_cast<float>(k) * clip.length + e.time;
        if ((at > from || (includeFrom && at == from)) && at <= to) due.push_back(&e);
      }
    }
  }
  GameObject* owner = gameObject().Get();
  if (!owner) return;
  for (const AnimEventDef* e : due) {
    // An event may change the state (a trigger and Play from a handler); later ones of the old clip stop.
    if (r.ctrl.get() != ctrl || r.state != state) break;
    int receivers = 0;
    // A copy that shares ownership, so a handler may add or remove components while the list is
    // being walked.
    std::vector<std::shared_ptr<Component>> comps = owner->Components();
    for (const auto& c : comps) {
      // Like a message to the object: switched-off components hear it too.
      if (c->IsDead()) continue;
      const TypeInfo* info = Registry::Get().Of(*c);
      const OpInfo* op = info ? Registry::Get().FindOp(*info, e->op) : nullptr;
      if (!op) continue;
      ++receivers;
      EventArg arg = e->hasInt ? EventArg(e->intArg) : EventArg();
      // An operation that expects an integer gets 0 when the event carries none.
      if (op->arg == ArgKind::Int && !e->hasInt) arg = EventArg(0);
      Registry::Get().CallOp(*c, e->op, arg);
    }
    if (receivers == 0) {
      Log::Warning("Animator on '" + World::PathOf(*owner) + "': animation event '" + e->op + "' has no receiver");
    }
  }
}

// Writes the clip's values at the current time to the object and its children. A state without a
// clip writes nothing, so the object keeps what the previous state left.
void Animator::Apply() {
  Runtime& r = *m_Run;
  if (!r.ctrl || r.state < 0) return;
  const AnimState& s = r.ctrl->states.at(static_cast<size_t>(r.state));
  if (s.clip < 0) return;
  const AnimClip& clip = r.ctrl->clips.at(static_cast<size_t>(s.clip));
  float t = r.time;
  // Wraps a looping clip and holds the end of any other: at 5 s a 2 s clip is sampled at 1 s when
  // it loops and at 2 s when it does not.
  if (clip.length > 0) t = clip.loop ? std::fmod(t, clip.length) : std::min(t, clip.length);
  GameObject* owner = gameObject().Get();
  if (!owner) return;
  for (const AnimTrack& track : clip.tracks) {
    Transform* target = &owner->TransformRef();
    if (!track.path.empty()) {
      Ref<Transform> found = owner->TransformRef().Find(track.path);
      target = found.Get();
      if (!target) {
        // insert reports whether the path is new, so the warning appears the first time it is
        // missing.
        if (r.warned.insert(track.path).second)
          Log::Warning("Animator on '" + World::PathOf(*owner) + "': no child '" + track.path + "' to animate");
        continue;
      }
    }
    GameObject& obj = target->Owner();
    float v = track.Evaluate(t);
    using P = TrackProperty;
    switch (track.property) {
      case P::PositionX: case P::PositionY: case P::PositionZ: {
        // Reads the whole vector, replaces one component and writes it back, so axes without a
        // track keep the values set elsewhere.
        Vector3 p = target->localPosition();
        (track.property == P::PositionX ? p.x : track.property == P::PositionY ? p.y : p.z) = v;
        target->SetLocalPosition(p);
        break;
      }
      case P::EulerZ: {
        Vector3 e = target->localEulerAngles();
        e.z = v;
        target->SetLocalEulerAngles(e);
        break;
      }
      case P::ScaleX: case P::ScaleY: case P::ScaleZ: {
        Vector3 sc = target->localScale();
        (track.property == P::ScaleX ? sc.x : track.property == P::ScaleY ? sc.y : sc.z) = v;
        target->SetLocalScale(sc);
        break;
      }
      case P::ColorR: case P::ColorG: case P::ColorB: case P::ColorA: {
        auto set = [&](Color& c) {
          (track.property == P::ColorR ? c.r : track.property == P::ColorG ? c.g : track.property == P::ColorB ? c.b : c.a) = v;
        };
        // A SpriteRenderer is preferred and the Graphic is a fallback; an object with both has
        // just its renderer coloured.
        if (auto sr = obj.GetComponent<SpriteRenderer>()) set(sr->color);
        else if (auto g = obj.GetComponent<Graphic>()) set(g->color);
        break;
      }
      case P::Sprite: {
        SpriteRef sp = track.SpriteAt(t);
        if (auto sr = obj.GetComponent<SpriteRenderer>()) sr->sprite = sp;
        else if (auto img = obj.GetComponent<Image>()) img->sprite = sp;
        break;
      }
      case P::Active:
        // Called on a real change alone, so a steady track does not set the same state again each
        // frame.
        if (obj.activeSelf() != (v >= 0.5f)) obj.SetActive(v >= 0.5f);
        break;
      case P::Enabled:
        for (const auto& c : obj.Components()) {
          // Applies to each living component whose type name matches, so several of one type are
          // switched together.
          if (!c->IsDead() && c->TypeName() == track.component) c->SetEnabled(v >= 0.5f);
        }
        break;
    }
    // A track may have switched this animator off or destroyed its object.
    if (!IsActiveAndEnabled() || m_Run->state < 0) return;
  }
}

namespace {
// Equality is an exact float comparison, which suits bools and whole numbers; a parameter set with
// SetFloat must hit the threshold exactly.
bool Holds(const AnimCondition& c, float value) {
  switch (c.mode) {
    case AnimCondition::Mode::If: return value != 0;
    case AnimCondition::Mode::IfNot: return value == 0;
    case AnimCondition::Mode::Equals: return value == c.threshold;
    case AnimCondition::Mode::NotEqual: return value != c.threshold;
    case AnimCondition::Mode::Greater: return value > c.threshold;
    case AnimCondition::Mode::Less: return value < c.threshold;
  }
  return false;
}
}  // namespace

// One frame of the machine: at most one change of state, then the clock, the events and finally
// the pose. The first call enters the default state and tests no transitions.
void Animator::Advance(float dt) {
  EnsureInitialised();
  Runtime& r = *m_Run;
  if (!r.ctrl) return;
  const AnimatorController& ctrl = *r.ctrl;
  bool includeFrom = false;
  if (!r.entered) {
    r.entered = true;
    EnterState(ctrl.defaultState, 0, true);
    includeFrom = true;
  } else {
    // The first transition that holds, any-state transitions first.
    float normalized = GetCurrentAnimatorStateInfo(0).normalizedTime;
    const AnimTransition* taken = nullptr;
    // Pass 0 looks at the any-state transitions and pass 1 at those leaving the current state.
    // Within a pass the order in the file decides, since the first that holds is taken.
    for (int pass = 0; pass < 2 && !taken; ++pass) {
      for (const AnimTransition& tr : ctrl.transitions) {
        bool any = tr.from < 0;
        if ((pass == 0) != any) continue;
        if (!any && tr.from != r.state) continue;
        // Without this an any-state transition whose bool stays true would restart its target
        // every frame.
        if (any && tr.to == r.state && !tr.canTransitionToSelf) continue;
        // Uses the time reached by the previous frame, so an exit time crossed during this step is
        // noticed in the next one.
        if (tr.hasExitTime && normalized < tr.exitTime) continue;
        bool ok = true;
        for (const AnimCondition& c : tr.conditions) {
          int pi = ctrl.FindParameter(c.parameter);
          if (pi < 0 || !Holds(c, r.params.at(static_cast<size_t>(pi)))) {
            ok = false;
            break;
          }
        }
        if (ok) {
          taken = &tr;
          break;
        }
      }
    }
    if (taken) {
      // Consumes just the triggers the taken transition tested; others stay set, as do bools and
      // numbers. It happens before EnterState, so a trigger set again by a behaviour on entry is
      // not wiped.
      for (const AnimCondition& c : taken->conditions) {
        int pi = ctrl.FindParameter(c.parameter);
        if (pi >= 0 && ctrl.parameters[static_cast<size_t>(pi)].type == AnimatorParameterType::Trigger)
          r.params.at(static_cast<size_t>(pi)) = 0;
      }
      // Leaving the machine restarts it at the default state, with the machine entry callbacks run
      // again.
      if (taken->to < 0) EnterState(ctrl.defaultState, 0, true);
      else EnterState(taken->to, 0, false);
      includeFrom = true;
    }
  }
  // Behaviours run by EnterState may have rebound this animator, which leaves it without a current
  // state.
  if (!m_Run->ctrl || m_Run->state < 0) return;
  const AnimState& s = ctrl.states.at(static_cast<size_t>(r.state));
  // After a change this is the new state's starting time, so the step below already belongs to the
  // new clip.
  float from = r.time;
  // The animator's and the state's speeds multiply: 0.1 s at speeds 2 and 0.5 advances the clock
  // by 0.1 s.
  float advanced = r.time + dt * speed * s.speed;
  // An absurd speed set in code or content stops the clock rather than running it to infinity.
  if (std::isfinite(advanced)) r.time = advanced;
  // A negative speed can run a clip backwards as far as its start; FireEvents finds nothing when
  // to lies before from.
  if (r.time < 0) r.time = 0;
  FireEvents(from, r.time, includeFrom);
  // An event handler may have switched this animator off, and then the pose is no longer written.
  if (IsActiveAndEnabled() || !gameObject()) Apply();
}

void Animator::Awake() { EnsureInitialised(); }

// Carries out the restart noted by OnDisable. Waiting until now leaves the old state readable
// while the object is inactive.
void Animator::OnEnable() {
  if (m_Run->resetOnEnable) {
    m_Run->resetOnEnable = false;
    Rebind();
  }
}

// The component's own flag tells the two cases apart: it is still set when the object was
// deactivated and clear when the component itself was switched off.
void Animator::OnDisable() {
  // Switching the component off freezes it; deactivating its object starts it afresh next time.
  if (enabled()) m_Run->resetOnEnable = true;
}

namespace {
void AdvanceAnimators() {
  World* world = World::CurrentOrNull();
  if (!world) return;
  float dt = Time::deltaTime();
  if (dt <= 0) return;  // a time scale of 0 freezes every animation
  // The animators the frame began with (one an event makes waits for the next frame), in a list
  // whose room is kept from frame to frame; taken out while in use, so a nested call makes its own.
  static std::vector<Ref<Animator>> spare;
  std::vector<Ref<Animator>> due;
  due.swap(spare);
  world->CollectObjectsOfType<Animator>(false, due);
  for (const Ref<Animator>& ref : due) {
    Animator* a = ref.Get();
    // Checked again for each entry, because events of animators handled earlier in this loop may
    // have destroyed this one or switched it off.
    if (!a || !a->IsActiveAndEnabled()) continue;
    World::SafeStep(*a, "animation", [&] { a->Advance(dt); });
  }
  // Clearing releases the references but keeps the allocated room, which the swap hands back for
  // the next frame.
  due.clear();
  spare.swap(due);
}
}  // namespace

// Registers the step for the frame's animation phase; this is what drives Advance, as the
// component has no Update here.
WR_ENGINE_SYSTEM(FramePhase::Animation, "animators", [] { AdvanceAnimators(); });

WR_REGISTER_COMPONENT(Animator) {
  t.Field("controller", &Animator::controller);
  t.Field("speed", &Animator::speed);
  // These operations can be reached by name, so an animation event can set a trigger on its own
  // animator if it carries an argument the operation accepts.
  t.Op("SetTrigger", &Animator::SetTrigger);
  t.Op("ResetTrigger", &Animator::ResetTrigger);
  t.Op("Rebind", &Animator::Rebind);
}

}  // namespace wr
