#pragma once
// The Race checkpoint button and its message. Until they are drawn it keeps whether it was
// last shown.
#include "engine/object/Component.h"

namespace thunk {

class RaceSaveKnifeControl : public engine::Component {
 public:
  void Show(bool withMessage) {
    shown = true;
    message = withMessage;
  }
  void Hide(bool full) {
    shown = false;
    hiddenFully = full;
  }

  bool shown = false;
  bool message = false;
  bool hiddenFully = false;
};

}  // namespace thunk
