/*
 * Lets the first enable pass and switches its own object off on later ones; ResetAdd leaves
 * isActivatedOnce set.
 */
#include "play/WheelControl.h"

#include "engine/object/GameObject.h"
#include "modes/race/ScissorsControl.h"

namespace thunk {

void WheelControl::OnEnable() {
  if (!isActivatedOnce) {
    isActivatedOnce = true;
    return;
  }
  GetGameObject().SetActive(false);
}

void WheelControl::ResetAdd() {
  GetGameObject().SetActive(false);
  if (scissorsControl) scissorsControl->ResetBreak();
}

}  // namespace thunk
