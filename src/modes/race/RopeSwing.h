#pragma once
// The swing of a rope: a chain of bodies hinged one to the next. Off, every link is held
// kinematic where the scene put it; on, the links below the first swing freely under gravity.
#include <vector>

#include "engine/object/Component.h"

namespace engine {
class Rigidbody;
}

namespace thunk {

class RopeSwing : public engine::Component {
 public:
  void OnEnable() override { Hold(false); }
  void OnDisable() override { Hold(true); }

  // Set in the scene: the links from the top; the first stays held.
  std::vector<engine::Rigidbody*> links;

 private:
  void Hold(bool held);
};

}  // namespace thunk
