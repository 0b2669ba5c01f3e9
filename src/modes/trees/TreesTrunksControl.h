#pragma once
// Shakes the branches of the side a weapon stuck into, near the landing, and tilts the
// branch it stuck into. Subscribed to the sticks while enabled (the Trees level is shown).
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace thunk {

enum class TrunksSide { Left = 0, Right = 1 };

class TreesTrunksControl : public engine::Component {
 public:
  // Half-height of the window of branches that shake around a landing.
  static constexpr float offset = 50;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void NewThrust(engine::Collider* col, bool flag);
  void Thrust(engine::Vector3 pos, bool newThrust);
  bool IsShaking() const { return shakeTask_.IsRunning(); }

  // --- set in the scene ---------------------------------------------------------------
  std::vector<engine::Collider*> leftColliders;
  std::vector<engine::Transform*> leftTrunks, rightTrunks;
  engine::AnimationCurve curve;

  // --- the run ------------------------------------------------------------------------
  std::vector<engine::Transform*> curTrunks;
  engine::Transform* curTree = nullptr;
  TrunksSide side = TrunksSide::Right;
  float curveLenght = 0;

 private:
  engine::Task Shake();
  // Puts the branches and the tilted branch back where the shake found them.
  void StopShake();

  engine::TaskHandle shakeTask_;
  std::vector<engine::Vector3> startPositions_, directions_;
  engine::Transform* shakenTree_ = nullptr;
  engine::Vector3 treeAngles_;
};

}  // namespace thunk
