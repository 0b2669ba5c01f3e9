#pragma once
// Where the world is heard from: 3D sounds fade with their distance to this object and pan
// by its right-hand direction. The latest enabled listener is the one used.
#include "engine/object/Component.h"

namespace engine {

class AudioListener : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
