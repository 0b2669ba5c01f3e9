#pragma once
// The coin bank.
#include "engine/object/Component.h"

namespace thunk {

class GoldenShopControl : public engine::Component {
 public:
};

}  // namespace thunk
