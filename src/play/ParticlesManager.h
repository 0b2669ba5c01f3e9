#pragma once
// The pooled particle effects of play.
#include "engine/scene/Component.h"

namespace thunk {

class ParticlesManager : public engine::Component {
 public:
};

}  // namespace thunk
