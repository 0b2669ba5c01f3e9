#pragma once
// The Race lives on the play screen. Until they are drawn it keeps what it was last given.
#include "engine/object/Component.h"

namespace thunk {

class RacLivesCounterControl : public engine::Component {
 public:
  void SetLivesCounter(int value) { lives = value; }
  int lives = 0;
};

}  // namespace thunk
