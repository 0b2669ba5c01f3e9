#pragma once
// A decoration the row generators place: its extent and the room it needs above and below,
// and the re-arming of its add-on (its own, else the first among its children).
#include "engine/object/Component.h"

namespace thunk {

class StuffControl : public engine::Component {
 public:
  void ResetAdd();

  bool resetAdd = false;
  float width = 0;
  float heightUp = 0;
  float heightDown = 0;
};

}  // namespace thunk
