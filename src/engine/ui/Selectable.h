#pragma once
// Base of the widgets a pointer operates (buttons, toggles): interactable on its own and
// through every canvas group above it.
#include "engine/object/Component.h"

namespace engine {

class Graphic;

class Selectable : public Component {
 public:
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool v) { interactable_ = v; }
  // Own flag, enabled and active, and every canvas group above allows it.
  bool IsInteractable() const;
  // The graphic that takes the pointer (on the same object), if any.
  Graphic* TargetGraphic() const;

 protected:
  bool interactable_ = true;
};

}  // namespace engine
