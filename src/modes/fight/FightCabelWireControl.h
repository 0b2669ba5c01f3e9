#pragma once
// A broken cable on a Fight level: while it is shown it throws sparks every 5 s, the first
// 5 s after it shows.
#include "engine/base/Object.h"
#include "engine/object/Component.h"

namespace engine {
class ParticleSystem;
}

namespace thunk {

class FightCabelWireControl : public engine::Component {
 public:
  static constexpr float kWait = 5;

  void OnEnable() override;
  void OnDisable() override;

  // Set in the scene.
  engine::Ref<engine::ParticleSystem> ps;

  // Sparks thrown so far, for tests.
  int sparks = 0;

 private:
  engine::Task Sparks();
  engine::TaskHandle task_;
};

}  // namespace thunk
