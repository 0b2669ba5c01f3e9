#pragma once
// On a part of the Trees drone: hands a contact on its object to the drone with the part's
// own collider.
#include "engine/object/Component.h"

namespace thunk {

class DroneControl;

class OnCollisionReciever : public engine::Component {
 public:
  void OnCollisionEnter(const engine::Collision& collision) override;
  DroneControl* reciever = nullptr;
};

}  // namespace thunk
