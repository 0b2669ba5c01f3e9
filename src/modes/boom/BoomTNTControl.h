#pragma once
// The Boom level's explosive, on the first child of "BoomDynamite" with its body and trigger:
// any contact but a flip marker's sets it off, and so does being pushed out of its depth band
// (checked at once and then every second while it is shown).
#include "engine/object/Component.h"
#include "engine/tasks/Task.h"

namespace thunk {

class BoomGeneration;

class BoomTNTControl : public engine::Component {
 public:
  static constexpr float explosionOffset = 1.5f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Task CheckPosition();

  engine::Transform* thisTransform = nullptr;
  BoomGeneration* boomGeneration = nullptr;
  engine::TaskHandle checkTask_;
};

}  // namespace thunk
