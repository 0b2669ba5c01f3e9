#pragma once
// Platform add-on: the first weapon part to enter its trigger plays "action" and the sound
// "platformApple", once until the next reset.
#include "play/BasePlatformAdd.h"

namespace engine {
class Animator;
}

namespace thunk {

class TriggerAnimation : public BasePlatformAdd {
 public:
  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void ResetAdd() override;

  engine::Animator* anim = nullptr;
  bool played = false;
};

}  // namespace thunk
