#pragma once
// The camera that frames the record screenshot.
#include "engine/object/Component.h"

namespace thunk {

class RecordShootCameraControl : public engine::Component {
 public:
  // Places the record camera over the current level.
  void PrepareCamera() { ++prepared; }
  int prepared = 0;
};

}  // namespace thunk
