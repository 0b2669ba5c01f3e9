#pragma once
// The Target chest series on the play screen: the first n of its bars, "fullPrize" when all
// are lit, and a step trigger named by the series count. Shown, it starts empty.
#include "engine/object/Component.h"
#include "modes/CounterBars.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace thunk {

class TargetChestCounterControl : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override { SetChestCounter(0); }

  void SetChestCounter(int value);
  void SetShootAnim(int count) { FireCountTrigger(anim, count); }

  // Set in the scene.
  engine::Transform* barsParent = nullptr;
  engine::Animator* anim = nullptr;

  CounterBars bars;
};

}  // namespace thunk
