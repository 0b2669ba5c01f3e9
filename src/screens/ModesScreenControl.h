#pragma once
// The modes screen's window and the plain button that opens it: the button shows the
// window, makes Modes the current screen and lets the modes manager set up the cards; the
// window hides itself once another screen is current (a card's play starts play).
#include "engine/base/Object.h"
#include "engine/object/Component.h"

namespace engine {
class GameObject;
}

namespace thunk {

class ModesScreenControl : public engine::Component {
 public:
  void ButtonModes();
  void ButtonBack();
  void LateUpdate() override;

  // Set in the scene.
  engine::Ref<engine::GameObject> modesWindow;
  engine::Ref<engine::GameObject> modesButton;
};

}  // namespace thunk
