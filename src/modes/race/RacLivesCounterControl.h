#pragma once
// The Race lives on the play screen: the first n of its bars, "full" when the lives equal the
// bars. Shown, it draws the current lives.
#include "engine/object/Component.h"
#include "modes/CounterBars.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace thunk {

class RacLivesCounterControl : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;

  void SetLivesCounter(int value);

  // Set in the scene.
  engine::Transform* barsParent = nullptr;
  engine::Animator* animator = nullptr;

  CounterBars bars;
};

}  // namespace thunk
