#pragma once
// The Trees background's parallax layers: each stands at the Trees camera's base height times
// its ratio whenever the background shows. Move slides them to a new height along the
// camera's follow curve; nothing in play calls it, so the layers stay where they were put.
#include "core/Singleton.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/object/Component.h"

namespace engine {
class Transform;
}

namespace thunk {

class TreesBgControl : public engine::Component, public Singleton<TreesBgControl> {
 public:
  void Awake() override;
  void OnEnable() override;

  // Slides every layer to target times its ratio.
  void Move(float target);
  bool IsMoving() const { return moveTask_.IsRunning(); }

  // --- set in the scene ---------------------------------------------------------------
  engine::Transform* bg = nullptr;
  engine::Transform* sun = nullptr;
  engine::Transform* rocks = nullptr;
  engine::Transform* hills = nullptr;
  engine::Transform* backTrees = nullptr;
  engine::Transform* trees = nullptr;
  float ratioBg = 1, ratioSun = 1, ratioRocks = 1, ratioHills = 1, ratioBackTrees = 1, ratioTrees = 1;

  // --- taken from the camera at creation ----------------------------------------------
  engine::AnimationCurve curve;
  float curveLenght = 0;
  float camY = 0;

 private:
  engine::Task MoveTask(float target);

  engine::TaskHandle moveTask_;
};

}  // namespace thunk
