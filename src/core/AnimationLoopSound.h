#pragma once
// A looped sound that runs while its object is enabled: started (without fade) on enabling
// unless it already runs, stopped at once on disabling.
#include <optional>
#include <string>

#include "engine/object/Component.h"

namespace thunk {

class AnimationLoopSound : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  std::string TypeName() const override { return "AnimationLoopSound"; }

  std::string key;
  std::optional<int> soundLink;
};

}  // namespace thunk
