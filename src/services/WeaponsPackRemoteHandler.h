#pragma once
// Weapon packs switched on by the remote configuration.
#include "engine/scene/Component.h"

namespace thunk {

class WeaponsPackRemoteHandler : public engine::Component {
 public:
};

}  // namespace thunk
