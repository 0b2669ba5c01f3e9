#pragma once
// The prize chest.
#include "engine/object/Component.h"

namespace thunk {

class GachaControl : public engine::Component {
 public:
};

}  // namespace thunk
