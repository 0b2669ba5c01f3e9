#include "engine/ui/Selectable.h"

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
  if (!interactable_ || !IsActiveAndEnabled()) return false;
  return CanvasGroup::Of(GetGameObject()).interactable;
}

Graphic* Selectable::TargetGraphic() const { return GetComponent<Graphic>(); }

}  // namespace engine
