#pragma once
// An on/off widget; a click flips it while interactable. In a group, turning one toggle on
// turns the group's other toggles off first (their change events fire before this one's).
#include "engine/events/Multicast.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Multicast<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  // Fires onValueChanged when the value changes.
  void SetIsOn(bool on);
  // Sets the value without firing.
  void SetIsOnWithoutNotify(bool on);
  ToggleGroup* Group() const { return group_; }
  void SetGroup(ToggleGroup* g);

  void OnPointerClick(PointerEventData& e) override;
  void OnDestroy() override;

 private:
  void Set(bool on, bool notify);
  bool isOn_ = false;
  ToggleGroup* group_ = nullptr;
};

}  // namespace engine
