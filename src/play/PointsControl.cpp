/*
 * Moves pool indices round three lists. SpawnText takes one from free to active and starts its
 * pop-up animation, the finish event moves it from active to moving, and Fly carries it to the
 * target and returns it to free. The real score is raised at spawn and the shown one on landing,
 * so the two differ while pictures are under way. Awake has to build the pool before anything else
 * is called, and ResetPoints can cut the round short at either stage.
 */
#include "play/PointsControl.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/animation/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Time.h"
#include "play/ModeTable.h"

namespace thunk {

// Handlers are added here and removed in OnDestroy, so they stay registered while the component is
// disabled.
void PointsControl::Awake() {
  EventManager::onFinishAnimation.Add(this, &PointsControl::SetAnimationFinishTransform);
  EventManager::onGameOver.Add(this, &PointsControl::OnGameOver);
  EventManager::onSwitchMode.Add(this, &PointsControl::OnSwitchMode);
  EventManager::onMenu.Add(this, &PointsControl::OnMenu);
  gm = ServiceProvider::GameManager();
  // The time of the last key is the longest a flight can take. An empty curve gives 0, which ends
  // a flight in its first frame.
  curveLenght = curve.Length() > 0 ? curve.Keys().back().time : 0;
  entries.clear();
  engine::Transform& own = GetTransform();
  for (int i = 0; i < own.ChildCount(); ++i) {
    engine::Transform* child = own.GetChild(i);
    MovingPoint point;
    point.object = &child->GetGameObject();
    point.transform = child;
    point.childTransform = child->ChildCount() > 0 ? child->GetChild(0) : nullptr;
    point.pointSprite = child->GetGameObject().GetComponent<engine::SpriteRenderer>();
    if (point.childTransform) point.typeSprite = point.childTransform->GetGameObject().GetComponent<engine::SpriteRenderer>();
    point.animator = child->GetGameObject().GetComponent<engine::Animator>();
    entries.push_back(point);
  }
  const size_t n = entries.size();
  // Each list has room for the whole pool, so moving indices between them never allocates during
  // play.
  freePoints.reserve(n);
  activePoints.reserve(n);
  movingPoints.reserve(n);
  freePoints.clear();
  for (size_t i = 0; i < n; ++i) {
    freePoints.push_back(static_cast<int>(i));
    entries[i].object->SetActive(false);
  }
}

void PointsControl::OnDestroy() {
  EventManager::onFinishAnimation.Remove(this, &PointsControl::SetAnimationFinishTransform);
  EventManager::onGameOver.Remove(this, &PointsControl::OnGameOver);
  EventManager::onSwitchMode.Remove(this, &PointsControl::OnSwitchMode);
  EventManager::onMenu.Remove(this, &PointsControl::OnMenu);
}

const std::shared_ptr<engine::Sprite>& PointsControl::PointsSpriteOf(int points) const {
  // With ten pictures, 9 gets the last one, while 10 or -1 gets the fallback.
  if (points >= 0 && points < static_cast<int>(pointsSprite.size())) return pointsSprite[static_cast<size_t>(points)];
  return fallbackPointsSprite;
}

void PointsControl::SpawnText(engine::Vector3 pivotPos, engine::Vector3 centerPos, float angular, int points,
                              PoinsType type, GameMode mode) {
  if (freePoints.empty()) return;
  // Taken from the front while returned ones join the back, so the picture that has been free
  // longest is used next.
  const int index = freePoints.front();
  freePoints.erase(freePoints.begin());
  activePoints.push_back(index);
  MovingPoint& point = entries[static_cast<size_t>(index)];

  const ModeRow& row = ModeRowOf(mode);
  const char* trigger = "thrust";
  engine::Vector3 position = pivotPos;
  if (type == PoinsType::Turn) {
    // An angular of exactly 0 counts as a right turn, and the icon flip below uses the same split.
    trigger = angular < 0 ? "turnLeft" : "turnRight";
    position = centerPos;
  }
  position.z += spawnDepth;
  point.points = points;
  if (point.pointSprite) {
    point.pointSprite->SetSprite(PointsSpriteOf(points));
    point.pointSprite->SetColor(engine::Color::White());
  }
  if (point.typeSprite) {
    if (type == PoinsType::Thrust) {
      point.typeSprite->SetSprite(row.pointsThrustIcon ? this->*row.pointsThrustIcon : nullptr);
      point.typeSprite->SetFlipX(false);
    } else {
      point.typeSprite->SetSprite(row.pointsTurnIcon ? this->*row.pointsTurnIcon : nullptr);
      point.typeSprite->SetFlipX(angular >= 0);
    }
  }
  engine::GameObject* target = row.pointsTarget ? (this->*row.pointsTarget).Get() : nullptr;
  point.targetTransfrom = target ? &target->GetTransform() : nullptr;
  point.transform->SetPosition(position);
  point.transform->SetRotation(engine::Quaternion::Identity());
  point.transform->SetLocalScale(spawnScale);
  if (point.childTransform) {
    point.childTransform->SetLocalRotation(engine::Quaternion::Identity());
    point.childTransform->SetLocalScale(spawnScale);
  }
  point.startPosition = position;
  // A negative start time means not yet flying; Fly stamps the real one in its first frame, which
  // keeps the pop-up animation out of the flight time.
  point.startTime = -1;
  point.object->SetActive(true);
  if (point.animator) point.animator->SetTrigger(trigger);
  if (gm) gm->ApplySinglePoint(points);
}

void PointsControl::SetAnimationFinishTransform(engine::Transform* tr) {
  // Only active pictures are searched, so a finish event that arrives after a reset finds nothing
  // and is ignored.
  for (size_t i = 0; i < activePoints.size(); ++i) {
    MovingPoint& point = entries[static_cast<size_t>(activePoints[i])];
    if (point.transform != tr) continue;
    movingPoints.push_back(activePoints[i]);
    activePoints.erase(activePoints.begin() + static_cast<std::ptrdiff_t>(i));
    if (point.animator) point.animator->SetTrigger("fade");
    flightRunning = true;
    return;
  }
}

void PointsControl::Update() {
  if (flightRunning) flightRunning = Fly();
}

bool PointsControl::Fly() {
  if (movingPoints.empty()) return false;
  const float now = static_cast<float>(engine::Time::Now());
  // The index advances only when nothing was erased. If the middle of 4, 7, 2 lands, 2 slides into
  // its slot and is handled next.
  for (size_t i = 0; i < movingPoints.size();) {
    MovingPoint& point = entries[static_cast<size_t>(movingPoints[i])];
    if (point.startTime < 0) point.startTime = now;
    const float flight = now - point.startTime;
    // The target is read every frame, so a moving read-out is followed. Without a target the
    // picture is already at its goal and lands at once.
    const engine::Vector3 target = point.targetTransfrom ? point.targetTransfrom->Position() : point.startPosition;
    // The curve gives the share of the way covered: from x 2 to x 10, a value of 0.25 puts the
    // picture at x 4.
    const engine::Vector3 at = point.startPosition + (target - point.startPosition) * curve.Evaluate(flight);
    point.transform->SetPosition(at);
    // A curve that ends short of its target still lands the picture at its end.
    if ((at - target).Magnitude() <= 0.00001f || flight >= curveLenght) {
      point.object->SetActive(false);
      freePoints.push_back(movingPoints[i]);
      movingPoints.erase(movingPoints.begin() + static_cast<std::ptrdiff_t>(i));
      if (gm) gm->SetSinglePoint(point.points);
      continue;
    }
    ++i;
  }
  // Still true in the frame the last picture lands; the next call finds the list empty and stops
  // the flight.
  return true;
}

void PointsControl::OnGameOver(engine::Collider*) {
  // Modes flagged this way let their pictures finish and count after a loss.
  if (gm && ModeRowOf(gm->GetGeneratorMode()).pointsAfterLoss) return;
  // Must come before the reset, which empties activePoints.
  for (int index : activePoints)
    if (engine::Animator* animator = entries[static_cast<size_t>(index)].animator) animator->SetTrigger("exit");
  ResetPoints(false);
}

// Pictures recalled here skip SetSinglePoint, so their values are not added to the shown counter
// by a landing.
void PointsControl::ResetPoints(bool disable) {
  flightRunning = false;
  for (int index : activePoints) freePoints.push_back(index);
  for (int index : movingPoints) freePoints.push_back(index);
  activePoints.clear();
  movingPoints.clear();
  // By now every index is back in freePoints, so this loop reaches the whole pool.
  if (disable)
    for (int index : freePoints) entries[static_cast<size_t>(index)].object->SetActive(false);
}

void PointsControl::OnSwitchMode(GameMode) { ResetPoints(true); }
void PointsControl::OnMenu() { ResetPoints(true); }

}  // namespace thunk
