#pragma once
// The Boom attempts on the play screen. Until they are drawn it keeps what it was last given.
#include "engine/object/Component.h"

namespace thunk {

class BoomAttemptCounter : public engine::Component {
 public:
  void SetAttemptCounter(int value, bool power) {
    attempts = value;
    attemptsPower = power;
  }
  int attempts = 0;
  bool attemptsPower = false;
};

}  // namespace thunk
