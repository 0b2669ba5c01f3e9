#pragma once
// The read-only copy of the progress in backend storage.
#include "engine/object/Component.h"

namespace thunk {

class CloudStorageControl : public engine::Component {
 public:
};

}  // namespace thunk
