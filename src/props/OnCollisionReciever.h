#pragma once
// The collision relay on the Trees drone's parts: a physical contact of its object tells the
// drone which of its colliders was struck.
#include "engine/object/Component.h"

namespace thunk {

class DroneControl;

class OnCollisionReciever : public engine::Component {
 public:
  void OnCollisionEnter(const engine::Collision& collision) override;

  // Set in the scene.
  DroneControl* reciever = nullptr;
};

}  // namespace thunk
