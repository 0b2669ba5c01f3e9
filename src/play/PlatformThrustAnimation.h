#pragma once
// Platform add-on: plays "action" when a weapon sticks into its own collider; "reset" on reuse.
#include "play/BasePlatformAdd.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

namespace thunk {

class PlatformThrustAnimation : public BasePlatformAdd {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void ResetAdd() override;
  void NewThrust(engine::Collider* col, bool newPlatform);

  engine::Collider* thisCollider = nullptr;
  engine::Animator* animator = nullptr;
};

}  // namespace thunk
