/*
 * Evaluates a float curve from keys held in time order. The constructors sort and AddKey inserts
 * in place, because the binary search in EvaluateInside needs that order. Evaluate and
 * EvaluateUnclamped settle empty, single-key and out-of-range cases first, then leave a time
 * within the keys to EvaluateInside, which blends the two neighbouring keys.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(keys) { Sort(); }
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { Sort(); }

void AnimationCurve::Sort() {
  // Stable, so keys that share a time keep their given order and the last of them sets the value
  // after the jump.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  return AnimationCurve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve{{t0, v0, 0, 0}, {t1, v1, 0, 0}};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve{{t0, value, 0, 0}, {t1, value, 0, 0}};
}

int AnimationCurve::AddKey(const Keyframe& key) {
  // Goes after keys of equal time: adding at 1 to keys at 0, 1 and 2 returns index 2.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
  return static_cast<int>(keys_.insert(it, key) - keys_.begin());
}

void AnimationCurve::SetLinearTangents() {
  for (size_t i = 0; i + 1 < keys_.size(); ++i) {
    const float dt = keys_[i + 1].time - keys_[i].time;
    // Two keys at one time would divide by zero, so their slope is 0.
    const float slope = dt > 0 ? (keys_[i + 1].value - keys_[i].value) / dt : 0;
    keys_[i].outTangent = slope;
    keys_[i + 1].inTangent = slope;
  }
}

float AnimationCurve::EvaluateInside(float t) const {
  // keys_ has at least two keys and t lies within them.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  if (it == keys_.begin()) return keys_.front().value;
  if (it == keys_.end()) return keys_.back().value;
  const Keyframe& a = *(it - 1);
  const Keyframe& b = *it;
  const float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;  // stepped key
  const float s = (t - a.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  // The Hermite weights run over s from 0 to 1 while tangents are per second, hence the factor dt
  // below. Halfway, both values weigh 0.5.
  const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

float AnimationCurve::Evaluate(float t) const {
  if (keys_.empty()) return 0;
  if (keys_.size() == 1) return keys_[0].value;
  const float first = keys_.front().time, last = keys_.back().time;
  const float span = last - first;
  if (span <= 0) return keys_.back().value;
  if (t < first || t > last) {
    const WrapMode mode = t < first ? preWrapMode : postWrapMode;
    switch (mode) {
      case WrapMode::Clamp: return t < first ? keys_.front().value : keys_.back().value;
      case WrapMode::Loop: {
        float u = std::fmod(t - first, span);
        if (u < 0) u += span;
        return EvaluateInside(first + u);
      }
      case WrapMode::PingPong: {
        // With keys from 0 to 2, time 3 folds back to 1; time -1 leaves remainder -1, becomes 3
        // and also reads 1.
        float u = std::fmod(t - first, 2 * span);
        if (u < 0) u += 2 * span;
        return EvaluateInside(first + (u <= span ? u : 2 * span - u));
      }
    }
  }
  return EvaluateInside(t);
}

float AnimationCurve::EvaluateUnclamped(float t) const {
  if (keys_.empty()) return 0;
  if (keys_.size() == 1) return keys_[0].value;
  if (t < keys_.front().time) {
    const Keyframe& k = keys_.front();
    // An infinite tangent has no slope to follow, so the end value is held.
    return k.value + (std::isfinite(k.inTangent) ? k.inTangent : 0) * (t - k.time);
  }
  if (t > keys_.back().time) {
    const Keyframe& k = keys_.back();
    return k.value + (std::isfinite(k.outTangent) ? k.outTangent : 0) * (t - k.time);
  }
  return EvaluateInside(t);
}

}  // namespace engine
