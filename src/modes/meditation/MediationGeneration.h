#pragma once
// The Meditation mode's scene.
#include "engine/object/Component.h"

namespace thunk {

class MediationGeneration : public engine::Component {
 public:
};

}  // namespace thunk
