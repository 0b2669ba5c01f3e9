#pragma once
// Plays a platform's landing sound when a weapon sticks into its collider: the first child's
// collider when the object has children, else the one set in the scene, else its own.
#include <string>

#include "engine/object/Component.h"

namespace engine {
class Collider;
}

namespace thunk {

class PlatformThrustSound : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void NewThrust(engine::Collider* col, bool newPlatform);

  std::string soundKey;
  engine::Collider* thisCollider = nullptr;
  engine::Transform* colliderTransform = nullptr;
};

}  // namespace thunk
