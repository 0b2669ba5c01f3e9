#pragma once
// The Boom mode's levels and rounds.
#include "engine/object/Component.h"

namespace thunk {

class BoomGeneration : public engine::Component {
 public:
  // The continue offer's yes button: goes on with the lost round.
  void ButtonContinueYes() { ++continues; }
  int continues = 0;
};

}  // namespace thunk
