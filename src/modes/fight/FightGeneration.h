#pragma once
// The Fight mode's levels and rounds.
#include "engine/scene/Component.h"

namespace thunk {

class FightGeneration : public engine::Component {
 public:
};

}  // namespace thunk
