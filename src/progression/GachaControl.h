#pragma once
// The prize chest.
#include "engine/object/Component.h"

namespace thunk {

class GachaControl : public engine::Component {
 public:
  // Refreshes the prize chest button; nothing to refresh until the chest is in.
  virtual void Init() {}
};

}  // namespace thunk
