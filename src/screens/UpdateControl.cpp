/*
 * Closes the pop-up it sits on, or leaves it for play in the mode given by modeIndex.
 */
#include "screens/UpdateControl.h"

#include "core/hub/ServiceProvider.h"
#include "engine/animation/Animator.h"
#include "engine/object/GameObject.h"
#include "screens/GuiManager.h"

namespace thunk {

void UpdateControl::Awake() {
  animator = GetComponent<engine::Animator>();
  // A manager that is already set is kept.
  if (!guiManager) guiManager = ServiceProvider::GuiManager();
}

void UpdateControl::Close() {
  GuiManager* gui = guiManager.Get();
  if (!gui || !gui->Live(&GetGameObject())) return;
  gui->ClosePopUp(&GetGameObject());
}

void UpdateControl::StartNewMode() {
  GuiManager* gui = guiManager.Get();
  // Close has the same test, but it ends only Close; without this one, play would start from a
  // pop-up that is no longer live.
  if (!gui || !gui->Live(&GetGameObject())) return;
  Close();
  gui->ButtonPlay();
  gui->ButtonSwitchMode(modeIndex);
}

}  // namespace thunk
