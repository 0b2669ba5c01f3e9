#pragma once
// Keeps at most one of its toggles on. Unless switching off is allowed, the toggle that is
// on cannot be turned off by a click.
#include <vector>

#include "engine/object/Component.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  void RegisterToggle(Toggle* t);
  void UnregisterToggle(Toggle* t);
  const std::vector<Toggle*>& Toggles() const { return toggles_; }
  // Turns every other toggle off (firing their events), before t itself turns on.
  void NotifyToggleOn(Toggle* t);
  bool AnyTogglesOn() const;
  // The first toggle that is on, in registration order, or nullptr.
  Toggle* FirstActiveToggle() const;
  void SetAllTogglesOff();
  void OnDestroy() override;

 private:
  std::vector<Toggle*> toggles_;
};

}  // namespace engine
