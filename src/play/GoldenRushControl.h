#pragma once
// The golden-rush banner: "enter" when a rush starts, "reset" on a mode switch.
#include "engine/base/Object.h"
#include "engine/object/Component.h"
#include "core/types/GameMode.h"

namespace engine {
class Animator;
}

namespace thunk {

class GoldenRushControl : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

  void SetGoldenRush();
  void SwitchMode(GameMode mode);

  engine::Ref<engine::Animator> anim;
  // Rushes started, for the dump and tests (the banner may have no animator yet).
  int rushes = 0;
};

}  // namespace thunk
