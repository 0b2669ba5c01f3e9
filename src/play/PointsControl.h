#pragma once
// The flying points: a fixed pool of pictures (a plus sign with the number, and an icon) that
// pop up where points were earned, then fly along a curve to the mode's score read-out and
// count in the shown counter when they arrive. A spawn counts the value at once in the real
// counter; with the pool used up an award shows nothing and counts nowhere.
#include <memory>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/base/Object.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "core/types/GameMode.h"
#include "play/MovingPoint.h"
#include "play/PoinsType.h"

namespace engine {
class Collider;
class GameObject;
struct Sprite;
}  // namespace engine

namespace thunk {

class GameManager;

class PointsControl : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // One picture of points for mode: a flip at centerPos (turned by the sign of angular), a
  // stick at pivotPos.
  void SpawnText(engine::Vector3 pivotPos, engine::Vector3 centerPos, float angular, int points, PoinsType type,
                 GameMode mode);
  // Every active and flying picture back to the pool; with disable all hidden.
  void ResetPoints(bool disable);

  // Event handlers.
  void SetAnimationFinishTransform(engine::Transform* tr);
  void OnGameOver(engine::Collider* col);
  void OnSwitchMode(GameMode mode);
  void OnMenu();

  // The number picture of a value; the fallback past the table.
  const std::shared_ptr<engine::Sprite>& PointsSpriteOf(int points) const;

  // Set in the scene.
  engine::AnimationCurve curve;
  engine::Ref<engine::GameObject> zenPointMovingTarget, endlessPointMovingTarget, treesPointMovingTarget,
      targetPointMovingTarget, racePointMovingTarget, fightPointMovingTarget, boomPointMovingTarget;
  std::vector<std::shared_ptr<engine::Sprite>> pointsSprite;
  std::shared_ptr<engine::Sprite> fallbackPointsSprite;
  std::shared_ptr<engine::Sprite> zenTurnSprite, zenThrustSprite, endlessThrustSprite, treesThrustSprite,
      targetThrustSprite, raceThrustSprite;
  // How far towards the camera a picture pops up from the point it was earned at.
  float spawnDepth = 0;

  std::vector<MovingPoint> entries;
  // Indices into entries; each entry is in exactly one list.
  std::vector<int> freePoints, activePoints, movingPoints;
  float curveLenght = 0;
  bool flightRunning = false;
  GameManager* gm = nullptr;
  engine::Vector3 spawnScale{1, 1, 1};

 private:
  // One frame of the flight; false once nothing flies.
  bool Fly();
};

}  // namespace thunk
