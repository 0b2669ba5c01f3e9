/*
 * Opens the modes window and keeps it and its button opposite, one hidden while the other shows.
 * Closing follows the GUI state: ButtonBack only starts play, and LateUpdate hides the window once
 * the state is no longer Modes, whichever path changed it.
 */
#include "screens/ModesScreenControl.h"

#include "core/hub/ServiceProvider.h"
#include "engine/object/GameObject.h"
#include "play/ModesManager.h"
#include "screens/GuiManager.h"

namespace thunk {

void ModesScreenControl::ButtonModes() {
  GuiManager* gui = ServiceProvider::GuiManager();
  if (!gui || !modesWindow || gui->GetCurrentGuiState() == GuiState::Modes) return;
  gui->SoundTap();
  gui->SignModes(false);
  modesWindow->SetActive(true);
  if (modesButton) modesButton->SetActive(false);
  // Set in the same call as the window, or LateUpdate would find it open in another state and hide
  // it.
  gui->ChangeState(GuiState::Modes);
  if (ModesManager* modes = ServiceProvider::ModesManager()) modes->Init();
}

void ModesScreenControl::ButtonBack() {
  GuiManager* gui = ServiceProvider::GuiManager();
  if (!gui || gui->GetCurrentGuiState() != GuiState::Modes) return;
  gui->ButtonPlay();
}

void ModesScreenControl::LateUpdate() {
  if (!modesWindow || !modesWindow->ActiveSelf()) return;
  const GuiManager* gui = ServiceProvider::GuiManager();
  if (gui && gui->GetCurrentGuiState() != GuiState::Modes) {
    modesWindow->SetActive(false);
    if (modesButton) modesButton->SetActive(true);
  }
}

}  // namespace thunk
