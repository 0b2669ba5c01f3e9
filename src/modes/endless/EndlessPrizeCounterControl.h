#pragma once
// The Endless golden-bag progress on the play screen. Until it is drawn it counts the steps
// it was asked to show.
#include "engine/object/Component.h"

namespace thunk {

class EndlessPrizeCounterControl : public engine::Component {
 public:
  void SetPrizeCounter(bool animated) {
    ++steps;
    lastAnimated = animated;
  }
  int steps = 0;
  bool lastAnimated = false;
};

}  // namespace thunk
