#pragma once
// The day scene's lens flare: hidden, its sprite turns clear, so it shows again from nothing.
#include "engine/object/Component.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace thunk {

class MediationFlare : public engine::Component {
 public:
  void OnDisable() override { ResetLight(); }
  void ResetLight();

  // Set in the scene.
  engine::SpriteRenderer* lens = nullptr;
  engine::Transform* camTr = nullptr;
};

}  // namespace thunk
