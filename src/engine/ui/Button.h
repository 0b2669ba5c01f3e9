#pragma once
// A widget that reports a click (press and release on it without dragging) while it is
// interactable.
#include "engine/events/Multicast.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Multicast<> onClick;
  // As a click would, when interactable.
  void Press();
  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine
