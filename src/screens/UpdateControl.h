#pragma once
// The what's-new pop-up's buttons: close it, or close it and start the mode it presents.
#include "engine/base/Object.h"
#include "engine/object/Component.h"

namespace engine {
class Animator;
}

namespace thunk {

class GuiManager;

class UpdateControl : public engine::Component {
 public:
  void Awake() override;
  std::string TypeName() const override { return "UpdateControl"; }

  void Close();
  void StartNewMode();

  // Set in the scene: the mode card the pop-up presents.
  int modeIndex = 7;
  engine::Ref<engine::Animator> animator;
  engine::Ref<GuiManager> guiManager;
};

}  // namespace thunk
