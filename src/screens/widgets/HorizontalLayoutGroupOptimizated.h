#pragma once
// A stack that spreads its items down with its own height and scales them with it: invisible
// at or below minScaleHeight, full size at or above maxScaleHeight.
#include <vector>

#include "engine/base/Object.h"
#include "engine/object/Component.h"

namespace engine {
class RectTransform;
}

namespace thunk {

class HorizontalLayoutGroupOptimizated : public engine::Component {
 public:
  void Awake() override;
  void Update() override;
  void OnDisable() override;
  std::string TypeName() const override { return "HorizontalLayoutGroupOptimizated"; }

  // Set in the scene.
  std::vector<engine::Ref<engine::RectTransform>> rects;
  int minScaleHeight = 0, maxScaleHeight = 100;

  engine::Ref<engine::RectTransform> rect;
  int count = 0;
};

}  // namespace thunk
