#pragma once
// Registers, fetches and activates the remote configuration.
#include "engine/object/Component.h"

namespace thunk {

class RemoteConfigControl : public engine::Component {
 public:
};

}  // namespace thunk
