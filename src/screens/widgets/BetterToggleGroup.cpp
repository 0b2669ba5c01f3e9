/*
 * Start subscribes to the toggles on the group's direct children, and a toggle turning on is then
 * passed to DoOnChange.
 */
#include "screens/widgets/BetterToggleGroup.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Toggle.h"

namespace thunk {

void BetterToggleGroup::Start() {
  for (engine::Transform* child : GetTransform().Children()) {
    // Children inactive at Start are not subscribed, even if activated later.
    if (!child->GetGameObject().ActiveSelf()) continue;
    if (engine::Toggle* toggle = child->GetGameObject().GetComponent<engine::Toggle>())
      toggle->onValueChanged.Add(this, &BetterToggleGroup::ToggleValueChanged);
  }
}

void BetterToggleGroup::ToggleValueChanged(bool on) {
  if (!on) return;
  if (engine::Toggle* active = Active()) DoOnChange(active);
}

}  // namespace thunk
