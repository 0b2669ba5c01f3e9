/*
 * Dims the screen and stops the main tutorial animation while the slides play, then undoes both on
 * closing. Animation events drive it: one unlocks closing, one closes, one plays a sound. A flag
 * records whether this component holds the dimming.
 */
#include "modes/race/RaceTutorControl.h"

#include "core/SoundManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/animation/Animator.h"
#include "engine/object/GameObject.h"
#include "screens/GuiManager.h"

namespace thunk {

void RaceTutorControl::Awake() {
  if (!animator) animator = GetComponent<engine::Animator>();
  guiManager = ServiceProvider::GuiManager();
}

void RaceTutorControl::OnEnable() {
  if (guiManager) guiManager->FadeScreen(true);
  holdsDim_ = true;
  maySkip = false;
  if (mainTutorAnimator) mainTutorAnimator->SetEnabled(false);
  if (closeGo) closeGo->SetActive(false);
}

void RaceTutorControl::OnDisable() { Undim(); }

// Closing and disabling both come here, and the flag makes sure each dimming is given back once.
void RaceTutorControl::Undim() {
  if (!holdsDim_) return;
  holdsDim_ = false;
  if (guiManager) guiManager->FadeScreen(false);
}

bool RaceTutorControl::ReceiveAnimationEvent(const engine::AnimationEvent& event) {
  static const engine::AnimationEventTable<RaceTutorControl> table{{"MaySkip", &RaceTutorControl::MaySkip},
                                                                   {"NextSlide", &RaceTutorControl::NextSlide},
                                                                   {"PlayTutorSound", &RaceTutorControl::PlaySoundEvent}};
  return table.Call(*this, event);
}

void RaceTutorControl::MaySkip() {
  if (maySkip) return;
  maySkip = true;
  if (animator) animator->SetTrigger("skip");
  if (closeGo) closeGo->SetActive(true);
}

// Ignored until MaySkip has run. Hiding the object directly may already undim through OnDisable,
// which makes the later Undim call do nothing.
void RaceTutorControl::NextSlide() {
  if (!maySkip) return;
  if (animator && animator->IsInitialized())
    animator->SetTrigger("exit");  // its animation hides the tutorial
  else
    GetGameObject().SetActive(false);
  Undim();
  if (mainTutorAnimator) mainTutorAnimator->SetEnabled(true);
  maySkip = false;
}

// The order matters, since NextSlide refuses while closing is not allowed.
void RaceTutorControl::ForceSkip() {
  MaySkip();
  NextSlide();
}

void RaceTutorControl::PlayTutorSound(const std::string& sound) { SoundManager::Play(sound); }

}  // namespace thunk
