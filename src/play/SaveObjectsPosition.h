#pragma once
// Keeps its children in place: records each child's local position at creation and, each
// time it is disabled, puts every child back there and activates it.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

namespace thunk {

class SaveObjectsPosition : public engine::Component {
 public:
  void Awake() override;
  void OnDisable() override;

  std::vector<engine::Vector3> pool;
  engine::Transform* thisTransform = nullptr;
};

}  // namespace thunk
