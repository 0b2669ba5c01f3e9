#pragma once
// A decoy of the onboarding: keeps its own box exactly over a real button's (the same
// rectangle on screen), whatever the real button's canvas, anchors or the banner's offset do,
// so the player taps the decoy where the real button is. Any parent box will do. Its glow and
// pointing hand show only while its button takes taps.
#include <string>

#include "engine/base/Object.h"
#include "engine/object/Component.h"

namespace engine {
class RectTransform;
}

namespace thunk {

class FirstDateDecoy : public engine::Component {
 public:
  void OnEnable() override { Refresh(); }
  void LateUpdate() override { Refresh(); }
  std::string TypeName() const override { return "FirstDateDecoy"; }

  // Moves the box over the target now.
  void Follow();

  engine::Ref<engine::RectTransform> target;

 private:
  void Refresh();
};

}  // namespace thunk
