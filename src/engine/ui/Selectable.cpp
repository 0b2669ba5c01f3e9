/*
 * Answers whether a widget may be operated, combining its own flag, its active state and its
 * canvas groups, and registers it as the dimmer of its rect transform.
 */
#include "engine/ui/Selectable.h"

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool Selectable::IsInteractable() const {
  if (!interactable_ || !IsActiveAndEnabled()) return false;
  return CanvasGroup::Of(GetGameObject()).interactable;
}

Graphic* Selectable::TargetGraphic() const { return GetComponent<Graphic>(); }

void Selectable::SetDimWhenNotInteractable(bool v) {
  dim_ = v;
  RectTransform* r = RectTransform::Of(GetGameObject());
  if (!r) return;
  if (v) r->dimmer_ = this;
  else if (r->dimmer_ == this) r->dimmer_ = nullptr;
}

// Gives up the dimmer slot, unless another widget has taken it since.
void Selectable::OnDestroy() {
  if (RectTransform* r = RectTransform::Of(GetGameObject()); r && r->dimmer_ == this) r->dimmer_ = nullptr;
}

}  // namespace engine
