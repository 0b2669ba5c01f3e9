#pragma once
// A target on its tree: at every spawn of the weapon it moves to a new height, in one smooth
// move while the score is low and in an endless up-and-down motion, faster as the score grows,
// from 30 points on; a hit stops it where it is.
#include "engine/animation/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/tasks/Task.h"
#include "modes/LevelDraws.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace thunk {

class GameManager;

class TargetControl : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Handlers: the weapon spawned; a hit.
  void Move(engine::Vector3 knifePos);
  void Action(int& points);
  // Puts the target at a random height (nothing in play calls it).
  void SetRandomPos();
  // A new height at least minOffset from the current one; after 64 tries the farther end.
  float NewHeight(float current);
  // Whether the scene values leave a valid height for every current height.
  bool ValidHeights() const { return height - start > 2 * minOffset; }

  // Set in the scene.
  engine::AnimationCurve curve;
  engine::AnimationCurve curveLooped;
  float height = 20;
  float minOffset = 4;
  float speedAttempt2 = 0.6f;
  float speedAttempt3 = 0.8f;
  float speedAttempt4 = 1.0f;
  float speedAttempt5 = 1.25f;
  engine::Animator* anim = nullptr;
  LevelDraws* draws = &LevelDraws::Engine();

  float start = 0;
  float curveLenght = 0;
  // Moves started, for the dump and tests: single and looping.
  int singleMoves = 0;
  int loopMoves = 0;
  // The speed of the last looping motion.
  float loopSpeed = 0;

 private:
  engine::Task MovePos(float from, float to);
  engine::Task LoopMovePos(float from, float to, float speed);
  void SetHeight(float y);
  void StopMotion();

  engine::Transform* thisTransform_ = nullptr;
  GameManager* gameManager_ = nullptr;
  engine::TaskHandle motion_;
};

}  // namespace thunk
