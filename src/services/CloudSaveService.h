#pragma once
// The cloud-save client.
#include "engine/scene/Component.h"

namespace thunk {

class CloudSaveService : public engine::Component {
 public:
};

}  // namespace thunk
