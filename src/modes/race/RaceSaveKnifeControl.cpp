/*
 * Fades the checkpoint button and its message in and out, and runs the window where the checkpoint
 * is bought. Enabling the component compares the weapon index with the saved index and starts the
 * fitting fade. The fades run as tasks over the curve's length and write the shown state when they
 * end, which Show and Hide read to skip needless work. The window has its own open flag, set on
 * opening and cleared by the first close, so each button acts once per opening.
 */
#include "modes/race/RaceSaveKnifeControl.h"

#include <algorithm>
#include <string>

#include "core/SoundManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/PlayerDataU2.h"
#include "engine/animation/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "play/GamePlayModule.h"
#include "screens/GuiManager.h"

namespace thunk {

void RaceSaveKnifeControl::Awake() {
  curveLenght = curve.LastKeyTime();
  guiManager = ServiceProvider::GuiManager();
  gameManager = ServiceProvider::GameManager();
}

// Without a player record both indexes read 0, which OnEnable takes as nothing to offer.
int RaceSaveKnifeControl::RaceWeaponIndex() const {
  return gameManager && gameManager->pdCollector ? gameManager->DataU2().raceWeaponsIndex : 0;
}
int RaceSaveKnifeControl::Checkpoint() const {
  return gameManager && gameManager->pdCollector ? gameManager->DataU2().raceWeaponSaveIndex : 0;
}

void RaceSaveKnifeControl::SetButtonAlpha(float a) {
  if (engine::CanvasGroup* group = buttonGroup.Get()) group->SetAlpha(a);
}
void RaceSaveKnifeControl::SetMessageAlpha(float a) {
  if (engine::CanvasGroup* group = messageGroup.Get()) group->SetAlpha(a);
}
float RaceSaveKnifeControl::MessageAlpha() const {
  const engine::CanvasGroup* group = messageGroup.Get();
  return group ? group->Alpha() : 0;
}
void RaceSaveKnifeControl::SetButtonInteractable(bool value) {
  if (engine::CanvasGroup* group = buttonGroup.Get()) {
    group->SetInteractable(value);
    group->SetBlocksRaycasts(value);
  }
}

// Index 2 with checkpoint 0 shows button and message, and index 5 with checkpoint 3 the button
// only. Index 0, or an index equal to the checkpoint, leaves all hidden. The state is set here
// ahead of the fade's end, so a repeated Show of the same kind starts no second fade.
void RaceSaveKnifeControl::OnEnable() {
  SetButtonAlpha(0);
  SetMessageAlpha(0);
  SetButtonInteractable(false);
  showtype = ShowType::Hide;
  const int index = RaceWeaponIndex();
  const int checkpoint = Checkpoint();
  if (index >= 1 && index <= 2 && index != checkpoint) {
    Show(true);
    showtype = ShowType::AllShow;
  } else if (index >= 1 && index != checkpoint) {
    Show(false);
    showtype = ShowType::OnlyButton;
  }
}

// Clamped because a curve may overshoot between its keys, and the result is used directly as an
// alpha.
float RaceSaveKnifeControl::At(double elapsed) const {
  return std::clamp(curve.Evaluate(static_cast<float>(elapsed)), 0.0f, 1.0f);
}

void RaceSaveKnifeControl::Show(bool withMessage) {
  if ((withMessage && showtype == ShowType::AllShow) || (!withMessage && showtype == ShowType::OnlyButton)) return;
  StartTask(FadeIn(withMessage));
}

engine::Task RaceSaveKnifeControl::FadeIn(bool withMessage) {
  const double t0 = engine::Time::Now();
  for (double elapsed = 0; elapsed <= curveLenght; elapsed = engine::Time::Now() - t0) {
    const float a = At(elapsed);
    SetButtonAlpha(a);
    if (withMessage) SetMessageAlpha(a);
    co_await engine::NextFrame();
  }
  // The last frame inside the loop usually falls short of the curve's end, so the final alpha is
  // set outright. Only now does the button take presses.
  SetButtonAlpha(1);
  if (withMessage) SetMessageAlpha(1);
  SetButtonInteractable(true);
  showtype = withMessage ? ShowType::AllShow : ShowType::OnlyButton;
}

// A partial hide ends with the button alone from any state: from AllShow the message fades out,
// from Hide the button fades in, and from OnlyButton nothing happens.
void RaceSaveKnifeControl::Hide(bool full) {
  if (full) {
    if (showtype != ShowType::Hide) StartTask(FadeOut(true));
    return;
  }
  if (showtype == ShowType::OnlyButton) return;
  if (showtype == ShowType::AllShow)
    StartTask(FadeOut(false));
  else
    Show(false);
}

engine::Task RaceSaveKnifeControl::FadeOut(bool full) {
  const double t0 = engine::Time::Now();
  // Fading from the message's present alpha keeps a hidden message from flashing up. From 0.8, a
  // curve value of 0.25 gives 0.6, while from 0 it stays 0.
  const float m0 = MessageAlpha();
  for (double elapsed = 0; elapsed <= curveLenght; elapsed = engine::Time::Now() - t0) {
    const float c = At(elapsed);
    SetMessageAlpha(m0 * (1 - c));
    if (full) SetButtonAlpha(1 - c);
    co_await engine::NextFrame();
  }
  if (full) {
    SetButtonAlpha(0);
    SetButtonInteractable(false);
  }
  SetMessageAlpha(0);
  showtype = full ? ShowType::Hide : ShowType::OnlyButton;
}

void RaceSaveKnifeControl::SetSaveWindow() {
  engine::GameObject* window = saveWindow.Get();
  // The window stays active while its exit animation plays, so a press during closing is ignored
  // too.
  if (window && window->ActiveSelf()) return;
  SoundManager::Play("guiTap");
  GamePlayModule* play = gameManager ? gameManager->gamePlayModule.Get() : nullptr;
  const int cost = play ? play->GetRaceWeaponSaveCost() : 0;
  if (engine::Text* text = costText.Get()) text->SetText(std::to_string(cost));
  // A balance equal to the price is enough: 100 coins at a cost of 100 show the save button, 99
  // show the other one.
  const bool enough = gameManager && gameManager->Coins() >= cost;
  if (engine::GameObject* button = saveButton.Get()) button->SetActive(enough);
  if (engine::GameObject* button = getButton.Get()) button->SetActive(!enough);
  if (guiManager) guiManager->FadeScreen(true);
  windowOpen_ = true;
  if (window) window->SetActive(true);
}

void RaceSaveKnifeControl::ButtonClose() {
  if (!windowOpen_) return;
  // Cleared before anything else, so a second press during the exit animation can't undim the
  // screen twice.
  windowOpen_ = false;
  SoundManager::Play("guiTap");
  if (guiManager) guiManager->FadeScreen(false);
  engine::GameObject* window = saveWindow.Get();
  if (!window) return;
  // A trigger needs an initialized animator to play the exit, so without one the window is hidden
  // directly.
  auto* animator = window->GetComponent<engine::Animator>();
  if (animator && animator->IsInitialized())
    animator->SetTrigger("exit");  // its animation hides the window
  else
    window->SetActive(false);
}

// Acts once per opening, and buys only when the balance still holds the price at the press.
void RaceSaveKnifeControl::ButtonConfirmSave() {
  if (!windowOpen_) return;
  ButtonClose();
  GamePlayModule* play = gameManager ? gameManager->gamePlayModule.Get() : nullptr;
  // A non-null play module implies a game manager, which is why the balance is read without
  // another check.
  if (!play || gameManager->Coins() < play->GetRaceWeaponSaveCost()) return;
  play->SaveRaceWeaponIndex();
}

void RaceSaveKnifeControl::SetGetWindow() {
  if (!windowOpen_) return;
  // Closing first gives back this window's dimming before the shop is asked for.
  ButtonClose();
  if (guiManager) guiManager->ButtonGoldenShop();
}

}  // namespace thunk
