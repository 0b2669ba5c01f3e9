#pragma once
// The Fight-mode opponent's recorded swipes.
#include "engine/object/Component.h"

namespace thunk {

class BotsManager : public engine::Component {
 public:
};

}  // namespace thunk
