#pragma once
// The chest's sounds, played by the events "SoundJump" and "SoundClose" of its animations.
#include <string>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/object/Component.h"

namespace thunk {

class ChestSound : public engine::Component, public engine::AnimationEventReceiver {
 public:
  // Plays "chestJump".
  void SoundJump();
  // Plays "chestClose".
  void SoundClose();

  bool ReceiveAnimationEvent(const engine::AnimationEvent& event) override;
  std::string TypeName() const override { return "ChestSound"; }
};

}  // namespace thunk
