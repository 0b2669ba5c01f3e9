#pragma once
// The Trees mode's background.
#include "core/Singleton.h"
#include "engine/object/Component.h"

namespace thunk {

class TreesBgControl : public engine::Component, public Singleton<TreesBgControl> {
 public:
};

}  // namespace thunk
