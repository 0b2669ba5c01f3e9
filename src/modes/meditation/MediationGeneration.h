#pragma once
// The Meditation mode's scene. For now it shows the layout the scene built, flip markers and all.
#include "modes/ModeGeneration.h"

namespace thunk {

class MediationGeneration : public ModeGeneration {};

}  // namespace thunk
