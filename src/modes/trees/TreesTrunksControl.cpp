/*
 * A landing reaches this code as two events: NewThrust notes which tree was hit and on which side,
 * and Thrust then gathers that side's trunks near the landing height and starts the Shake task.
 * Shake moves the gathered trunks and turns the tree by the curve's value on each frame until the
 * curve runs out. Both handlers and OnDisable stop a running shake first, because curTrunks,
 * startPositions_ and directions_ are matched by index and serve one shake at a time.
 */
#include "modes/trees/TreesTrunksControl.h"

#include <algorithm>

#include "core/EventManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/random/Random.h"
#include "engine/runtime/Time.h"

namespace thunk {

void TreesTrunksControl::Awake() {
  // The last key's time is the length of the shake. A curve without keys gives 0, which also keeps
  // back() off an empty list.
  curveLenght = curve.Length() > 0 ? curve.Keys().back().time : 0;
  const size_t most = std::max(leftTrunks.size(), rightTrunks.size());
  curTrunks.reserve(most);
  startPositions_.reserve(most);
  directions_.reserve(most);
}

void TreesTrunksControl::OnEnable() {
  EventManager::onNewThrust.Add(this, &TreesTrunksControl::NewThrust);
  EventManager::onKnifeThrusted.Add(this, &TreesTrunksControl::Thrust);
}

void TreesTrunksControl::OnDisable() {
  EventManager::onNewThrust.Remove(this, &TreesTrunksControl::NewThrust);
  EventManager::onKnifeThrusted.Remove(this, &TreesTrunksControl::Thrust);
  StopShake();
}

void TreesTrunksControl::NewThrust(engine::Collider* col, bool) {
  // A shake cut short by the next landing first puts its branches back, before the level
  // moves any of them.
  StopShake();
  // A null collider, or one missing from leftColliders, counts as the right side.
  const bool left = col && std::find(leftColliders.begin(), leftColliders.end(), col) != leftColliders.end();
  side = left ? TrunksSide::Left : TrunksSide::Right;
  curTree = col && col->HasObject() ? &col->GetGameObject().GetTransform() : nullptr;
}

void TreesTrunksControl::Thrust(engine::Vector3 pos, bool) {
  StopShake();
  // Cleared only after StopShake, which needs the old list to put those trunks back.
  curTrunks.clear();
  for (engine::Transform* trunk : side == TrunksSide::Left ? leftTrunks : rightTrunks) {
    const float y = trunk->Position().y;
    // Both bounds are exclusive: for a landing at y = 100 and offset 50, a trunk at 51 or 149
    // shakes and one at 50 or 150 does not.
    if (y > pos.y - offset && y < pos.y + offset) curTrunks.push_back(trunk);
  }
  if (!curTrunks.empty()) shakeTask_ = StartTask(Shake());
}

void TreesTrunksControl::StopShake() {
  if (!shakeTask_.IsRunning()) return;
  StopTask(shakeTask_);
  for (size_t i = 0; i < curTrunks.size() && i < startPositions_.size(); ++i) curTrunks[i]->SetPosition(startPositions_[i]);
  if (shakenTree_) shakenTree_->SetEulerAngles(treeAngles_);
}

engine::Task TreesTrunksControl::Shake() {
  startPositions_.clear();
  directions_.clear();
  engine::Random& random = engine::Random::Main();
  auto sign = [&random] { return random.Range(0, 2) == 0 ? 1.0f : -1.0f; };
  for (engine::Transform* trunk : curTrunks) {
    startPositions_.push_back(trunk->Position());
    const float x = sign(), y = sign(), z = sign();
    directions_.push_back({x, y, z});
  }
  shakenTree_ = curTree;
  treeAngles_ = shakenTree_ ? shakenTree_->EulerAngles() : engine::Vector3{};
  const double began = engine::Time::Now();
  for (;;) {
    const float elapsed = static_cast<float>(engine::Time::Now() - began);
    if (elapsed > curveLenght) break;
    const float a = curve.Evaluate(elapsed);
    // Worked out from the stored start, not the current position, so frames do not add up: with a
    // = 3 and signs (1, -1, 1) the trunk stands (3, -3, 3) from its start.
    for (size_t i = 0; i < curTrunks.size(); ++i) curTrunks[i]->SetPosition(startPositions_[i] + directions_[i] * a);
    if (shakenTree_) shakenTree_->SetEulerAngles(treeAngles_ + engine::Vector3{a, a, a});
    co_await engine::NextFrame();
  }
  // The curve ends at rest: the branches stand where they were.
  for (size_t i = 0; i < curTrunks.size(); ++i) curTrunks[i]->SetPosition(startPositions_[i]);
  if (shakenTree_) shakenTree_->SetEulerAngles({0, 0, 0});
}

}  // namespace thunk
