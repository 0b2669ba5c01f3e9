#pragma once
// The mode cards and their unlocking.
#include "engine/scene/Component.h"

namespace thunk {

class ModesManager : public engine::Component {
 public:
};

}  // namespace thunk
