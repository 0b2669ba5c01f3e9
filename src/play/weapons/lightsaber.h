#pragma once
// A glow blade's hum: the texture of its glowing core scrolls along the blade, its offset
// kept in [-10, 0]; putting the weapon away sets it back to 0.
#include "engine/base/Object.h"
#include "engine/object/Component.h"

namespace engine {
class LineRenderer;
}

namespace thunk {

class lightsaber : public engine::Component {
 public:
  void Start() override;
  void Update() override;
  void OnDisable() override;
  std::string TypeName() const override { return "lightsaber"; }

  float textureOffset = 0;

 private:
  engine::Ref<engine::LineRenderer> line_;
};

}  // namespace thunk
