#pragma once
// The full-screen touch surface of play: a press arms the current weapon's swipe, the
// release throws it (except in Boom with no attempt left). The drag helper sees every press,
// drag and release first. A press on a prop of the level that
// takes taps (on the touch-prop layer, such as the Race scissors) goes to that prop instead,
// with its release. The game manager shows and hides its object.
#include <memory>

#include "engine/base/Object.h"
#include "engine/object/Component.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class GameObject;
class PhysicsRaycaster;
}  // namespace engine

namespace thunk {

class DragHelper;
class GameManager;

class ClickDetector : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IDragHandler,
                      public engine::IBeginDragHandler {
 public:
  // The layer of level props that take taps.
  static constexpr int kTouchPropLayer = 14;

  ClickDetector();
  ~ClickDetector() override;
  void Awake() override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData& e) override;

  GameManager* gameManager = nullptr;
  // The swipe line and the onboarding's hint judge; set in the scene.
  engine::Ref<DragHelper> dragHelper;

 private:
  // The prop under a screen point that takes taps; null when none.
  engine::GameObject* TappedProp(engine::Vector2 screen);
  std::unique_ptr<engine::PhysicsRaycaster> propRaycaster_;
  engine::Ref<engine::GameObject> pressedProp_;
};

}  // namespace thunk
