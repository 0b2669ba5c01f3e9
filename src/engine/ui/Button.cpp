/*
 * Fires onClick for a pointer click or a direct Press, but only while interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
  if (IsInteractable()) onClick.Fire();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

}  // namespace engine
