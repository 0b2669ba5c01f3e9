#pragma once
// Keyframed tracks that drive an object or one of its children: local position, Euler angles
// and scale per axis, colour channels and alpha (of the first ColorTarget on the object), and
// the active flag (on above 0.5). Events call a named method at a time in the clip.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"

namespace engine {

enum class AnimatedProperty {
  LocalPositionX, LocalPositionY, LocalPositionZ,
  LocalEulerX, LocalEulerY, LocalEulerZ,
  LocalScaleX, LocalScaleY, LocalScaleZ,
  ColorR, ColorG, ColorB, Alpha,
  Active,
};

struct AnimationTrack {
  std::string path;  // child path from the animator's object, "" for the object itself
  AnimatedProperty property = AnimatedProperty::LocalPositionX;
  AnimationCurve curve;
};

struct AnimationEvent {
  float time = 0;
  std::string functionName;
  float floatParameter = 0;
  int intParameter = 0;
  std::string stringParameter;
};

struct AnimationClip {
  std::string name;
  bool loop = false;
  float length = 0;  // 0: the last key time over all tracks and events
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;

  float Length() const;
  static std::shared_ptr<AnimationClip> Create(AnimationClip clip) { return std::make_shared<AnimationClip>(std::move(clip)); }
};

}  // namespace engine
