/*
 * Lays a box over its target by taking the target's corners from canvas to screen and then into
 * the parent's space. Following comes before the button check, so a decoy without a Button still
 * moves.
 */
#include "screens/FirstDateDecoy.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace thunk {

void FirstDateDecoy::Refresh() {
  Follow();
  const engine::Button* button = GetGameObject().GetComponent<engine::Button>();
  if (!button) return;
  const bool pointed = button->IsInteractable();
  for (engine::Transform* child : GetTransform().Children()) {
    engine::GameObject& g = child->GetGameObject();
    if ((g.name == "Hand" || g.name == "Glow") && g.ActiveSelf() != pointed) g.SetActive(pointed);
  }
}

void FirstDateDecoy::Follow() {
  engine::RectTransform* real = target.Get();
  engine::RectTransform* own = engine::RectTransform::Of(GetGameObject());
  engine::RectTransform* parent = own ? own->ParentRect() : nullptr;
  engine::Canvas* realCanvas = real ? real->GetCanvas() : nullptr;
  if (!realCanvas || !parent) return;
  realCanvas = realCanvas->RootCanvas();
  realCanvas->UpdateScale();
  engine::Vector2 corners[4];
  real->GetCanvasCorners(corners);
  engine::Vector2 low, high;
  // Opposite corners suffice for the box; if either conversion fails, the previous placement
  // stays.
  if (!parent->ScreenPointToLocal(realCanvas->CanvasToScreen(corners[0]), low) ||
      !parent->ScreenPointToLocal(realCanvas->CanvasToScreen(corners[2]), high))
    return;
  // Anchored at the parent's pivot, which is the origin of its own space.
  own->SetAnchorMin(parent->Pivot());
  own->SetAnchorMax(parent->Pivot());
  // With equal anchors and a zero pivot, position is the low corner and size delta the full size:
  // (10, 20) to (110, 60) gives (100, 40).
  own->SetPivot({0, 0});
  own->SetAnchoredPosition(low);
  own->SetSizeDelta(high - low);
}

}  // namespace thunk
