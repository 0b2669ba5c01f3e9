#pragma once
// Registers, fetches and activates the remote configuration.
#include "engine/scene/Component.h"

namespace thunk {

class RemoteConfigControl : public engine::Component {
 public:
};

}  // namespace thunk
