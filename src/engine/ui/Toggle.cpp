/*
 * The toggle's value changes only in Set, which does nothing when the value stays the same, while
 * SetGroup keeps this toggle's pointer and the group's list in step.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* g) {
  if (g == group_) return;
  if (group_) group_->UnregisterToggle(this);
  group_ = g;
  if (group_) {
    group_->RegisterToggle(this);
    // Joining a group that already has one on: this one goes off.
    if (isOn_ && group_->FirstActiveToggle() != this) Set(false, false);
  }
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  // isOn_ is still false here, so the others go off, events included, before this toggle reads as
  // on.
  if (group_ && on) group_->NotifyToggleOn(this);
  isOn_ = on;
  if (notify) onValueChanged.Fire(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  if (isOn_ && group_ && !group_->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

void Toggle::OnDestroy() {
  if (group_) group_->UnregisterToggle(this);
  group_ = nullptr;
  Selectable::OnDestroy();
}

}  // namespace engine
