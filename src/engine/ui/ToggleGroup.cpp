/*
 * Holds plain pointers to its member toggles and switches them through SetIsOn, so their change
 * events fire.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::RegisterToggle(Toggle* t) {
  if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) { std::erase(toggles_, t); }

void ToggleGroup::NotifyToggleOn(Toggle* on) {
  // Looping by index stays valid if a listener run by SetIsOn adds a toggle and toggles_
  // reallocates.
  for (size_t i = 0; i < toggles_.size(); ++i)
    if (toggles_[i] != on && toggles_[i]->IsOn()) toggles_[i]->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const { return FirstActiveToggle() != nullptr; }

Toggle* ToggleGroup::FirstActiveToggle() const {
  for (Toggle* t : toggles_)
    if (t->IsOn()) return t;
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
  const bool old = allowSwitchOff;
  allowSwitchOff = true;
  for (size_t i = 0; i < toggles_.size(); ++i) toggles_[i]->SetIsOn(false);
  allowSwitchOff = old;
}

void ToggleGroup::OnDestroy() {
  // Each SetGroup(nullptr) calls back into UnregisterToggle; with toggles_ already emptied, that
  // cannot disturb this loop.
  std::vector<Toggle*> members;
  members.swap(toggles_);
  for (Toggle* t : members) t->SetGroup(nullptr);
}

}  // namespace engine
