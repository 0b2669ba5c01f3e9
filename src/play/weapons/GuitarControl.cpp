/*
 * Switches the guitar theme and the strumming on with a swipe and off with a reset. While run is
 * set, further swipes return early; ResetGuitar clears it, so the next swipe can start the theme
 * again.
 */
#include "play/weapons/GuitarControl.h"

#include "engine/object/GameObject.h"
#include "core/EventManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/animation/Animator.h"
#include "play/SoundController.h"

namespace thunk {

void GuitarControl::Init() {
  soundController = ServiceProvider::SoundController();
  animator = GetComponent<engine::Animator>();
  run = false;
}

void GuitarControl::Bind(bool on) {
  BindOne(EventManager::onKnifeSwiped, this, &GuitarControl::OnKnifeSwiped, on);
  BindOne(EventManager::onGameOver, this, &GuitarControl::OnGameOver, on);
  BindOne(EventManager::onSwitchMode, this, &GuitarControl::OnSwitchMode, on);
  BindOne(EventManager::onKnifeThrusted, this, &GuitarControl::OnKnifeThrusted, on);
}

void GuitarControl::OnKnifeSwiped(float&) {
  // With music off run stays false, so a later swipe can still start the theme once music is on.
  if (!MusicOn() || run) return;
  if (soundController) soundController->PlayGuitarTheme(true, false, true);
  run = true;
  if (animator) animator->SetTrigger("action");
}

void GuitarControl::OnGameOver(engine::Collider*) { ResetGuitar(); }
void GuitarControl::OnSwitchMode(GameMode) { ResetGuitar(); }

void GuitarControl::ResetGuitar() {
  run = false;
  if (soundController) soundController->PlayGuitarTheme(false, false, true);
  // Resets also come from deactivation, so the trigger goes only to an animator that is already
  // initialised.
  if (animator && animator->IsInitialized()) animator->SetTrigger("reset");
}

}  // namespace thunk
