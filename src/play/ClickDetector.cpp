#include "play/ClickDetector.h"

#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "play/GamePlayModule.h"
#include "play/KnifeControl.h"

namespace thunk {

namespace {
KnifeControl* CurrentKnife(GameManager* gameManager) {
  GamePlayModule* play = gameManager ? gameManager->gamePlayModule.Get() : nullptr;
  return play ? play->GetCurrentKnifeControl() : nullptr;
}
}  // namespace

void ClickDetector::Awake() { gameManager = ServiceProvider::GameManager(); }

void ClickDetector::OnPointerDown(engine::PointerEventData&) {
  if (KnifeControl* knife = CurrentKnife(gameManager)) knife->OnKnifeTouched();
  // The swipe-line indicator comes with the play screen.
  if (gameManager) gameManager->ClickDetectorPointerDown();
}

void ClickDetector::OnPointerUp(engine::PointerEventData&) {
  if (!gameManager) return;
  GamePlayModule* play = gameManager->gamePlayModule.Get();
  if (gameManager->GetGeneratorMode() == GameMode::Boom && play && play->BoomAttempt == 0) return;
  if (KnifeControl* knife = CurrentKnife(gameManager)) knife->ThrowKnife();
}

void ClickDetector::OnDrag(engine::PointerEventData&) {}
void ClickDetector::OnBeginDrag(engine::PointerEventData&) {}

}  // namespace thunk
