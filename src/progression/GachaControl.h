#pragma once
// The prize chest.
#include "engine/scene/Component.h"

namespace thunk {

class GachaControl : public engine::Component {
 public:
};

}  // namespace thunk
