#pragma once
// The exit receivers by name, for animator states made from data.
#include <string_view>

#include "engine/animation/AnimatorController.h"

namespace thunk {

// The factory of the named receiver; empty for an unknown name.
engine::BehaviourFactory ReceiverByName(std::string_view name);

}  // namespace thunk
