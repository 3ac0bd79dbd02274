#pragma once
// Animation curve: keyframes with tangents, evaluated with cubic Hermite segments. Used for eased
// motion (the item bar's scroll) and by animation clips.

#include <vector>

namespace wr {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys) : m_Keys(std::move(keys)) {}
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);

  // Clamped outside the first and last key; 0 without keys.
  float Evaluate(float time) const;
  const std::vector<Keyframe>& Keys() const { return m_Keys; }
  void AddKey(Keyframe key);
  bool operator==(const AnimationCurve&) const = default;

 private:
  std::vector<Keyframe> m_Keys;
};

inline bool operator==(const Keyframe& a, const Keyframe& b) {
  return a.time == b.time && a.value == b.value && a.inTangent == b.inTangent && a.outTangent == b.outTangent;
}

}  // namespace wr
