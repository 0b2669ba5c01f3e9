#pragma once
// The Meditation combo bars on the play screen: the first n of its bars, a step trigger named
// by the count, and the golden-rush enter and exit triggers (these only once the animator is
// running). Shown, it starts empty, or at the onboarding's rush start value on the step that
// prepares the golden-rush game.
#include "engine/object/Component.h"
#include "modes/CounterBars.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace thunk {

class GameManager;

class ZenComboCounterBarControl : public engine::Component {
 public:
  void Awake() override { Init(); }
  void OnEnable() override;

  void Init();
  void SetComboCounter(int value);
  void SetShootAnim(int count);
  void GoldenRushAnim(bool value);

  // Set in the scene.
  engine::Transform* barsParent = nullptr;
  engine::Animator* anim = nullptr;

  CounterBars bars;
  bool inited = false;

 private:
  GameManager* gameManager_ = nullptr;
};

}  // namespace thunk
