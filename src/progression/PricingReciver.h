#pragma once
// An animation-event receiver: its event GetPricing asks the game manager to credit its
// pending price.
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/object/Component.h"

namespace thunk {

class GameManager;

class PricingReciver : public engine::Component, public engine::AnimationEventReceiver {
 public:
  void Awake() override;
  void GetPricing();
  bool ReceiveAnimationEvent(const engine::AnimationEvent& event) override;
  std::string TypeName() const override { return "PricingReciver"; }

  GameManager* gm = nullptr;
};

}  // namespace thunk
