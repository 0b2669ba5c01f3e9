#pragma once
// The scene's directional light: shines along its object's forward axis. The first enabled
// light of a world lights every lit material; without one, lit materials see only ambient.
#include <vector>

#include "engine/math/Color.h"
#include "engine/object/Component.h"

namespace engine {

class Light : public Component {
 public:
  Color color = Color::White();
  float intensity = 1;

  void OnEnable() override;
  void OnDisable() override;
  ~Light() override;
  std::string TypeName() const override { return "Light"; }

  // The first enabled light of the world, or null.
  static Light* MainOf(const World& world);

 private:
  bool listed_ = false;
};

}  // namespace engine
