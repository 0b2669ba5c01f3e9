/*
 * Draws the lives on its bars, both when shown and when told of a new value.
 */
#include "modes/race/RacLivesCounterControl.h"

#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "play/GamePlayModule.h"

namespace thunk {

void RacLivesCounterControl::Awake() { bars.Collect(barsParent); }

void RacLivesCounterControl::OnEnable() {
  GameManager* gm = ServiceProvider::GameManager();
  if (gm && gm->gamePlayModule) SetLivesCounter(gm->gamePlayModule->RaceLives());
}

void RacLivesCounterControl::SetLivesCounter(int value) {
  bars.Show(value);
  // Tested on each call, so being shown with full lives fires it too.
  if (value == bars.Count()) FireTrigger(animator, "full");
}

}  // namespace thunk
