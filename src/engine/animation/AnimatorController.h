#pragma once
// An animator's state machine as plain data: parameters (triggers, bools, ints, floats),
// states with a clip, a speed and behaviours, and transitions taken on conditions or at an
// exit time. Shared by every animator that plays it; each animator keeps its own values.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/StateMachineBehaviour.h"

namespace engine {

enum class AnimatorParameterType { Trigger, Bool, Int, Float };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;  // If on a trigger: the trigger is set
  float threshold = 0;
};

struct AnimatorTransition {
  std::string from;  // "" or "Any State": from every state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;  // fraction of the state's clip
  // From every state, also from its own target: the trigger is used up and the state starts
  // again. Without it a trigger aimed at the current state stays set, and fires as soon as
  // another state is entered.
  bool canTransitionToSelf = false;
};

using BehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;
  float speed = 1;
  std::vector<BehaviourFactory> behaviours;  // each animator makes its own instances
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // checked in order; the first that holds wins
  std::string defaultState;  // "": the first state

  static std::shared_ptr<const AnimatorController> Create(AnimatorController c) {
    return std::make_shared<const AnimatorController>(std::move(c));
  }
};

}  // namespace engine
