#pragma once
// A keyframed float curve: cubic Hermite segments between keys with in and out tangents
// (slopes in value per second). Outside the keys the wrap modes apply: clamp holds the end
// value, loop repeats the key range, ping-pong runs it back and forth. EvaluateUnclamped
// instead extends the end segments along their tangents.
#include <initializer_list>
#include <vector>

namespace engine {

enum class WrapMode { Clamp, Loop, PingPong };

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Straight from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Smooth from (t0, v0) to (t1, v1) with flat ends.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);

  float Evaluate(float time) const;
  float EvaluateUnclamped(float time) const;

  // Keeps the keys sorted by time; returns the new key's index.
  int AddKey(const Keyframe& key);
  const std::vector<Keyframe>& Keys() const { return keys_; }
  int Length() const { return static_cast<int>(keys_.size()); }
  // 0 for a curve without keys.
  float FirstKeyTime() const { return keys_.empty() ? 0 : keys_.front().time; }
  float LastKeyTime() const { return keys_.empty() ? 0 : keys_.back().time; }
  // Tangents from the neighbouring keys (straight lines between them).
  void SetLinearTangents();

  WrapMode preWrapMode = WrapMode::Clamp;
  WrapMode postWrapMode = WrapMode::Clamp;

 private:
  float EvaluateInside(float time) const;
  void Sort();

  std::vector<Keyframe> keys_;
};

}  // namespace engine
