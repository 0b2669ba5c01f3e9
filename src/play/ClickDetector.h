#pragma once
// The full-screen touch surface of play: a press arms the current weapon's swipe, the
// release throws it (except in Boom with no attempt left). The game manager shows and hides
// its object.
#include "engine/object/Component.h"
#include "engine/ui/PointerEventData.h"

namespace thunk {

class GameManager;

class ClickDetector : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IDragHandler,
                      public engine::IBeginDragHandler {
 public:
  void Awake() override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData& e) override;

  GameManager* gameManager = nullptr;
};

}  // namespace thunk
