#pragma once
// Base of the widgets a pointer operates (buttons, toggles): interactable on its own and
// through every canvas group above it. A widget may look disabled while its own flag is off:
// its object and everything under it are drawn at kDisabledAlpha.
#include "engine/object/Component.h"

namespace engine {

class Graphic;

class Selectable : public Component {
 public:
  static constexpr float kDisabledAlpha = 0.45f;

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool v) { interactable_ = v; }
  // Draws the widget faded while its own flag is off (off by default).
  void SetDimWhenNotInteractable(bool v);
  bool DimWhenNotInteractable() const { return dim_; }
  // Faded now: dimming asked for and the own flag off.
  bool Dimmed() const { return dim_ && !interactable_; }
  // Own flag, enabled and active, and every canvas group above allows it.
  bool IsInteractable() const;
  // The graphic that takes the pointer (on the same object), if any.
  Graphic* TargetGraphic() const;

  void OnDestroy() override;

 protected:
  bool interactable_ = true;
  bool dim_ = false;
};

}  // namespace engine
