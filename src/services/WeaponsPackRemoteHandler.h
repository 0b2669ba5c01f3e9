#pragma once
// Weapon packs switched on by the remote configuration.
#include "engine/object/Component.h"

namespace thunk {

class WeaponsPackRemoteHandler : public engine::Component {
 public:
};

}  // namespace thunk
