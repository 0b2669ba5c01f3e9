#pragma once
// Counts flips: a weapon's "TurnTrigger" part leaving this trigger fires onKnifeTurned.
#include "engine/object/Component.h"

namespace thunk {

class TurnTrigger : public engine::Component {
 public:
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace thunk
