/*
 * Passes combo values on to the bars and the animator. The bars are collected once, on first use,
 * and each showing sets a fresh starting count.
 */
#include "modes/meditation/ZenComboCounterBarControl.h"

#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/animation/Animator.h"
#include "play/GamePlayModule.h"
#include "screens/FirstDateModule.h"
#include "screens/FirstDateGates.h"

namespace thunk {

// Called from Awake, OnEnable and SetComboCounter, so whichever runs first collects the bars and
// the rest return here.
void ZenComboCounterBarControl::Init() {
  if (inited) return;
  inited = true;
  bars.Collect(barsParent);
  gameManager_ = ServiceProvider::GameManager();
}

void ZenComboCounterBarControl::OnEnable() {
  Init();
  FirstDateModule* onboarding = gameManager_ ? gameManager_->firstDateModule.Get() : nullptr;
  // On this step the play module gets the same value as the display, so the count and the picture
  // start out equal.
  if (onboarding && static_cast<int>(onboarding->State()) == first_date_gates::kComboRushStartState && gameManager_->gamePlayModule) {
    gameManager_->gamePlayModule->SetComboBars(onboarding->ComboGoldenRushStartValue());
    SetComboCounter(onboarding->ComboGoldenRushStartValue());
  } else {
    SetComboCounter(0);
  }
}

void ZenComboCounterBarControl::SetComboCounter(int value) {
  Init();
  bars.Show(value);
}

// A step that arrives before the animator is initialized is dropped, not kept for later.
void ZenComboCounterBarControl::SetShootAnim(int count) {
  if (anim && anim->IsInitialized()) FireCountTrigger(anim, count);
}

void ZenComboCounterBarControl::GoldenRushAnim(bool value) {
  if (anim && anim->IsInitialized()) anim->SetTrigger(value ? "zenGoldenRushEnter" : "zenGoldenRushExit");
}

}  // namespace thunk
