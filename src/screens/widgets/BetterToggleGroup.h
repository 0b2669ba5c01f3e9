#pragma once
// A toggle group that tells which toggle became active: OnChange fires with the group's first
// toggle that is on whenever one of its toggles turns on (turning off fires nothing).
#include "engine/events/Multicast.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {
class Toggle;
}

namespace thunk {

class BetterToggleGroup : public engine::ToggleGroup {
 public:
  using ChangedEventHandler = engine::Multicast<engine::Toggle*>;

  void Start() override;
  std::string TypeName() const override { return "BetterToggleGroup"; }

  // The first toggle of the group that is on, or nullptr.
  engine::Toggle* Active() const { return FirstActiveToggle(); }
  virtual void DoOnChange(engine::Toggle* newactive) { OnChange.Fire(newactive); }

  ChangedEventHandler OnChange;

 private:
  void ToggleValueChanged(bool on);
};

}  // namespace thunk
