#pragma once
// The Target mode's level. For now it shows the target the scene built.
#include "modes/ModeGeneration.h"

namespace thunk {

class TargetGeneration : public ModeGeneration {};

}  // namespace thunk
