#pragma once
// Owner of every saved player record: load, save, reset.
#include "engine/scene/Component.h"

namespace thunk {

class PlayerDataCollectorModule : public engine::Component {
 public:
};

}  // namespace thunk
