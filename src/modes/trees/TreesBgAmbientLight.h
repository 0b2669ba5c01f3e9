#pragma once
// The Trees mode's ambient light.
#include "core/Singleton.h"
#include "engine/object/Component.h"

namespace thunk {

class TreesBgAmbientLight : public engine::Component, public Singleton<TreesBgAmbientLight> {
 public:
};

}  // namespace thunk
