#pragma once
// Animation state machines. A controller (assets/anim/<Name>.json) holds parameters (trigger,
// bool, int, float), the states of "Base Layer" with their clips, transitions (from a state or
// from any state; conditions; exit time) and state behaviours. Clips animate local position,
// euler z, scale, sprite colour and alpha, sprite, active and enabled through keyframes
// (constant, linear, eased) and carry events (time, operation, optional int) that call a
// registered operation on the components of the animator's object.
//
// Each frame (Animation phase, after Update): the first transition whose conditions hold is
// taken (a trigger it uses is consumed), then the state's time advances by deltaTime * speed,
// the events passed on the way fire, and the tracks are applied. A disabled animator is frozen;
// deactivating its object resets it to the default state and parameters.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/types.h"

namespace wr {

class Animator;
struct AnimatorController;

struct AnimatorStateInfo {
  int fullPathHash = 0;   // StringToHash("Base Layer.NAME")
  int shortNameHash = 0;  // StringToHash("NAME")
  float normalizedTime = 0;  // time / length (goes past 1; looping clips keep counting)
  float length = 0;
  bool loop = false;
  bool IsName(const std::string& name) const;  // "NAME" or "Base Layer.NAME"
};

// Told about the state machine it is attached to (in the controller file, "behaviours").
class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  // The animator entered the state machine (at start, and again after a transition to "Exit").
  virtual void OnStateMachineEnter(Animator& animator, int stateMachinePathHash) {}
  // The animator entered / left a state the behaviour is attached to.
  virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {}
  virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {}
};

class BehaviourRegistry {
 public:
  using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
  static void Add(const std::string& name, Factory factory);
  static std::unique_ptr<StateMachineBehaviour> Create(const std::string& name);
  static bool Has(const std::string& name);
};

template <typename B>
struct AutoRegisterBehaviour {
  explicit AutoRegisterBehaviour(const char* name) {
    BehaviourRegistry::Add(name, [] { return std::make_unique<B>(); });
  }
};
#define WR_REGISTER_BEHAVIOUR(Type) \
  static const ::wr::AutoRegisterBehaviour<Type> WR_CONCAT(g_WrBehaviour_, Type)(#Type)

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

class Animator : public Component {
 public:
  Animator();
  ~Animator() override;

  std::string controller;  // asset path without extension, "anim/Door"
  float speed = 1;

  // Fixed forever: FNV-1a (32-bit) of the UTF-8 text, as a signed int.
  static int StringToHash(const std::string& text);

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  bool HasParameter(const std::string& name) const;

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
  // Jumps to a state ("NAME" or "Base Layer.NAME") at a normalized time.
  void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0);
  // Goes back to the default state and parameters, as on a fresh activation.
  void Rebind();

  // The loaded controller, or null when none is set or it failed to load.
  const AnimatorController* Controller() const;
  // Advances by dt seconds (the Animation phase calls it with deltaTime; tests may too).
  void Advance(float dt);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Runtime;
  void EnsureInitialised();
  void EnterState(int index, float normalizedTime, bool fromMachineEntry);
  void FireEvents(float from, float to, bool includeFrom);
  void Apply();
  std::unique_ptr<Runtime> m_Run;
};

// --- controller files

enum class KeyInterp { Constant, Linear, Eased };

enum class TrackProperty {
  PositionX, PositionY, PositionZ, EulerZ, ScaleX, ScaleY, ScaleZ,
  ColorR, ColorG, ColorB, ColorA, Sprite, Active, Enabled
};

struct AnimKey {
  float time = 0;
  float value = 0;         // numbers, bools (0 / 1)
  SpriteRef sprite;        // sprite tracks
  KeyInterp interp = KeyInterp::Linear;  // how the segment from this key to the next goes
};

struct AnimTrack {
  std::string path;       // child path from the animator's object ("" = the object itself)
  TrackProperty property = TrackProperty::PositionX;
  std::string component;  // Enabled tracks: the component type to enable
  std::vector<AnimKey> keys;
  // The value at a time (numbers); constant before the first and after the last key.
  float Evaluate(float time) const;
  SpriteRef SpriteAt(float time) const;
};

struct AnimEventDef {
  float time = 0;
  std::string op;
  bool hasInt = false;
  int intArg = 0;
};

struct AnimClip {
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<AnimTrack> tracks;
  std::vector<AnimEventDef> events;  // sorted by time
};

struct AnimCondition {
  enum class Mode { If, IfNot, Equals, NotEqual, Greater, Less };
  std::string parameter;
  Mode mode = Mode::If;
  float threshold = 0;
};

struct AnimTransition {
  int from = -1;  // -1: any state
  int to = -1;    // -1: exit (re-enter the state machine at its default state)
  std::vector<AnimCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 0;  // normalized
  bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimState {
  std::string name;
  int fullPathHash = 0;
  int shortNameHash = 0;
  int clip = -1;  // index into clips, -1: an empty state
  float speed = 1;
  std::vector<std::string> behaviours;
};

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  float defaultValue = 0;
};

struct AnimatorController {
  std::string path;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimClip> clips;
  std::vector<AnimState> states;
  int defaultState = 0;
  std::vector<AnimTransition> transitions;  // in priority order
  std::vector<std::string> machineBehaviours;  // told about the state machine as a whole

  int FindState(const std::string& name) const;  // "NAME" or "Base Layer.NAME"; -1
  int FindParameter(const std::string& name) const;
};

class AnimatorControllers {
 public:
  // Parses a controller file's text; null (and every fault in errors, "file: field: message").
  static std::shared_ptr<const AnimatorController> Parse(const std::string& text, const std::string& file,
                                                         std::vector<std::string>& errors);
  // Loads assets/<path>.json once and caches it; null (and a warning) on a fault.
  static std::shared_ptr<const AnimatorController> Load(const std::string& assetPath);
  // Puts a controller in the cache under an asset path (tests, generated content).
  static void Put(const std::string& assetPath, std::shared_ptr<const AnimatorController> controller);
  static void ClearCache();
};

}  // namespace wr
