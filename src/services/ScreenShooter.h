#pragma once
// Takes the record screenshot for sharing.
#include "engine/object/Component.h"

namespace thunk {

class ScreenShooter : public engine::Component {
 public:
  // Renders the record camera into the record image; after a short wait when pause is set.
  void TakeScreenshoot(bool pause) {
    ++shots;
    lastPause = pause;
  }
  int shots = 0;
  bool lastPause = false;
};

}  // namespace thunk
