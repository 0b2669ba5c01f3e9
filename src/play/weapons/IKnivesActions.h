#pragma once
// What a weapon part does when its weapon is swiped, lost, switched, restarted or stuck.
// The player's parts hear these from the event bus; the Fight opponent calls its own
// weapon's part directly, in the same slot order.
#include "engine/math/Vector3.h"
#include "core/types/GameMode.h"

namespace engine {
class Collider;
}  // namespace engine

namespace thunk {

class IKnivesActions {
 public:
  virtual ~IKnivesActions() = default;
  // value: the swipe's vertical force after scaling.
  virtual void OnKnifeSwiped(float& value) = 0;
  // col: what the weapon hit, or an empty collider when nothing was hit.
  virtual void OnGameOver(engine::Collider* col) = 0;
  virtual void OnSwitchMode(GameMode mode) = 0;
  virtual void OnRestart() = 0;
  // newThrust: stuck on a platform further on than the last one.
  virtual void OnKnifeThrusted(engine::Vector3 pos, bool newThrust) = 0;
  virtual void OnKnifeTarget(int& points) = 0;
};

}  // namespace thunk
