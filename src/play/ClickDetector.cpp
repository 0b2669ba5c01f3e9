/*
 * Turns the pointer events of the play surface into weapon, drag helper or prop actions. The press
 * decides who owns the gesture: a prop that takes taps is kept in pressedProp_, and the drags and
 * the release then pass by the weapon and the helper. With no prop, the press arms the weapon and
 * the release throws it.
 */
#include "play/ClickDetector.h"

#include "core/hub/GameManager.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "core/hub/ServiceProvider.h"
#include "play/GamePlayModule.h"
#include "play/KnifeControl.h"
#include "screens/DragHelper.h"

namespace thunk {

namespace {
// Looked up anew for each event, because the weapon can change between a press and its release.
KnifeControl* CurrentKnife(GameManager* gameManager) {
  GamePlayModule* play = gameManager ? gameManager->gamePlayModule.Get() : nullptr;
  return play ? play->GetCurrentKnifeControl() : nullptr;
}
}  // namespace

ClickDetector::ClickDetector() = default;
ClickDetector::~ClickDetector() = default;

void ClickDetector::Awake() {
  gameManager = ServiceProvider::GameManager();
  propRaycaster_ = std::make_unique<engine::PhysicsRaycaster>(GetWorld());
  // The mask has only bit 14 set, so the ray ignores props on other layers.
  propRaycaster_->eventMask = 1u << kTouchPropLayer;
}

engine::GameObject* ClickDetector::TappedProp(engine::Vector2 screen) {
  engine::RaycastResult hit;
  engine::GameObject* object = nullptr;
  if (!propRaycaster_ || !propRaycaster_->Raycast(screen, hit) || !(object = hit.gameObject.Get())) return nullptr;
  // Being on the layer is not enough: without a release handler the object is passed over, and the
  // press goes to the weapon.
  for (const auto& c : object->Components())
    if (dynamic_cast<engine::IPointerUpHandler*>(c.get())) return object;
  return nullptr;
}

void ClickDetector::OnPointerDown(engine::PointerEventData& e) {
  pressedProp_ = TappedProp(e.position);
  if (engine::GameObject* prop = pressedProp_.Get()) {
    for (const auto& c : prop->Components())
      if (auto* handler = dynamic_cast<engine::IPointerDownHandler*>(c.get())) handler->OnPointerDown(e);
    return;
  }
  if (KnifeControl* knife = CurrentKnife(gameManager)) knife->OnKnifeTouched();
  if (DragHelper* helper = dragHelper.Get()) helper->Down(e.position);
  if (gameManager) gameManager->ClickDetectorPointerDown();
}

void ClickDetector::OnPointerUp(engine::PointerEventData& e) {
  if (engine::GameObject* prop = pressedProp_.Get()) {
    // Cleared before the handlers run, so the gesture is already over for whatever they start; the
    // local pointer serves the loop.
    pressedProp_ = nullptr;
    for (const auto& c : prop->Components())
      if (auto* handler = dynamic_cast<engine::IPointerUpHandler*>(c.get())) handler->OnPointerUp(e);
    return;
  }
  if (DragHelper* helper = dragHelper.Get()) helper->Up();
  if (!gameManager) return;
  GamePlayModule* play = gameManager->gamePlayModule.Get();
  // The helper has had its release by now, so only the throw is dropped.
  if (gameManager->GetGeneratorMode() == GameMode::Boom && play && play->BoomAttempt == 0) return;
  if (KnifeControl* knife = CurrentKnife(gameManager)) knife->ThrowKnife();
}

void ClickDetector::OnDrag(engine::PointerEventData& e) {
  if (pressedProp_) return;
  if (DragHelper* helper = dragHelper.Get()) helper->Drag(e.position);
}

void ClickDetector::OnBeginDrag(engine::PointerEventData&) {
  if (pressedProp_) return;
  if (DragHelper* helper = dragHelper.Get()) helper->BeginDrag();
}

}  // namespace thunk
