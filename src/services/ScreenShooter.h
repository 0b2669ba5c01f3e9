#pragma once
// Takes the record screenshot for sharing.
#include "engine/object/Component.h"

namespace thunk {

class ScreenShooter : public engine::Component {
 public:
  // Renders the record camera into the record image; after a short wait when pause is set.
  // Nothing renders it until the record camera is built.
  virtual void TakeScreenshoot(bool /*pause*/) {}
};

}  // namespace thunk
