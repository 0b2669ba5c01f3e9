#pragma once
// Platform add-on of the scissors platform: the tap hint around the scissors. It stays on its
// first showing only and hides itself whenever it is shown again; on reuse of its platform it
// hides and re-arms the scissors.
#include "play/BasePlatformAdd.h"

namespace thunk {

class ScissorsControl;

class WheelControl : public BasePlatformAdd {
 public:
  void OnEnable() override;
  void ResetAdd() override;

  // Set in the scene.
  ScissorsControl* scissorsControl = nullptr;
  bool isActivatedOnce = false;
};

}  // namespace thunk
