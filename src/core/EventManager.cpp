/*
 * Drops the subscribers of every event list on the bus. A list added to EventManager needs its own
 * line here, or its handlers stay subscribed across the reset and run in the next scene.
 */
#include "core/EventManager.h"

namespace thunk {

void EventManager::ClearAll() {
  onGamePlayStarted.Clear();
  onGachaRemind.Clear();
  onKnifeForced.Clear();
  onKnifeRevive.Clear();
  onKnifeSwiped.Clear();
  onSetWeapon.Clear();
  onKnifeTurned.Clear();
  onKnifeTarget.Clear();
  onGetPrize.Clear();
  onContinueTarget.Clear();
  onContinueBoom.Clear();
  onGameOver.Clear();
  onNewThrust.Clear();
  onRestart.Clear();
  onKnifeNeedFall.Clear();
  onSwitchMode.Clear();
  onGamePlay.Clear();
  onMenu.Clear();
  onChangeWeapon.Clear();
  onFirstGeneration.Clear();
  onFinishAnimation.Clear();
  onKnifeThrusted.Clear();
  onKnifeSpawned.Clear();
  onFullTutorFinished.Clear();
  onStorageAlarm.Clear();
  OnRemoteConfigFetched.Clear();
}

}  // namespace thunk
