#pragma once
// The cloud-save state, conflict vote and restore.
#include "engine/scene/Component.h"

namespace thunk {

class CloudSaveWrapper : public engine::Component {
 public:
};

}  // namespace thunk
