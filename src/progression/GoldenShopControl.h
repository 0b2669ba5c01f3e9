#pragma once
// The coin bank.
#include "engine/object/Component.h"

namespace thunk {

class GoldenShopControl : public engine::Component {
 public:
  // Fills the coin bank's packs; nothing to fill until the bank is in.
  virtual void Init() {}
};

}  // namespace thunk
