#pragma once
// The Endless golden-bag progress on the play screen: the first n of its bars. On a landing
// (animated) that collects the bag it flashes every bar with "fullPrize", asks for a happy
// face and hides the bars a second later. Shown, it draws the progress without animation.
#include "engine/object/Component.h"
#include "engine/tasks/Task.h"
#include "modes/CounterBars.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace thunk {

class EndlessGeneration;
class GameManager;

class EndlessPrizeCounterControl : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override { SetPrizeCounter(false); }

  void SetPrizeCounter(bool animated);

  // Set in the scene.
  engine::Transform* barsParent = nullptr;
  engine::Animator* anim = nullptr;
  EndlessGeneration* endlessGeneration = nullptr;
  float pause = 1;

  CounterBars bars;

 private:
  engine::Task DisableBarsWithPause();
  GameManager* gameManager_ = nullptr;
};

}  // namespace thunk
