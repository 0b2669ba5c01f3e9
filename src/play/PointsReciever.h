#pragma once
// On each flying-points picture: its animation's "GetPoints" event reaches the game manager's
// points hook, which takes nothing from it.
#include <string>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/object/Component.h"

namespace thunk {

class GameManager;

class PointsReciever : public engine::Component, public engine::AnimationEventReceiver {
 public:
  void Awake() override;
  void GetPoints();

  bool ReceiveAnimationEvent(const engine::AnimationEvent& event) override;
  std::string TypeName() const override { return "PointsReciever"; }

  GameManager* gm = nullptr;

 private:
  void GetPointsEvent(const engine::AnimationEvent&) { GetPoints(); }
};

}  // namespace thunk
