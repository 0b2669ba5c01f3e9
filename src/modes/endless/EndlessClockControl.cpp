/*
 * Plays one of two clips each time the animation sends a "Sound" event, whose integer picks the
 * clip. OnEnable fills in the clips that are not set and turns the audio source on or off by the
 * player's sound setting; Sound stays silent while that source is off.
 */
#include "modes/endless/EndlessClockControl.h"

#include "core/SoundClipOf.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/PlayerDataU1.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"

namespace thunk {

void EndlessClockControl::Awake() {
  aSource_ = GetComponent<engine::AudioSource>();
  gameManager_ = ServiceProvider::GameManager();
}

void EndlessClockControl::OnEnable() {
  // The sound table is up by the time the row shows a clock.
  if (!sound1) sound1 = SoundClipOf(sound1Key);
  if (!sound2) sound2 = SoundClipOf(sound2Key);
  // This class reads the setting only here, not at each tick.
  if (aSource_) aSource_->SetEnabled(gameManager_ && gameManager_->pdCollector && gameManager_->DataU1().sound);
}

void EndlessClockControl::Sound(int index) {
  if (!aSource_ || !aSource_->Enabled()) return;
  const auto& clip = index == 2 ? sound2 : sound1;
  if (clip) aSource_->PlayOneShot(clip);
  ++ticks;
}

bool EndlessClockControl::ReceiveAnimationEvent(const engine::AnimationEvent& event) {
  if (event.functionName != "Sound") return false;
  Sound(event.intParameter);
  return true;
}

}  // namespace thunk
