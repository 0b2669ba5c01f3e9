#pragma once
// The Endless mode's row of platforms.
#include "engine/object/Component.h"

namespace thunk {

class EndlessGeneration : public engine::Component {
 public:
  // Whether the row's video screens may offer a video.
  void EndlessTVInit(bool videoAvailable) { tvVideoAvailable = videoAvailable; }
  bool tvVideoAvailable = false;
};

}  // namespace thunk
