#pragma once
// The read-only copy of the progress in backend storage.
#include "engine/scene/Component.h"

namespace thunk {

class CloudStorageControl : public engine::Component {
 public:
};

}  // namespace thunk
