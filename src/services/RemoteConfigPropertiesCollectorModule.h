#pragma once
// Typed getters of the remote-configuration values.
#include "engine/scene/Component.h"

namespace thunk {

class RemoteConfigPropertiesCollectorModule : public engine::Component {
 public:
};

}  // namespace thunk
