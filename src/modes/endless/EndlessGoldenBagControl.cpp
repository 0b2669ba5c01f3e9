/*
 * Compares each landing on a new platform with the bag's place and either pays, lets the bag go or
 * waits. Both endings pass through Exit, which starts the animation, tells the generator and hides
 * the bag after hitLength. The exit flag blocks a second settlement until OnEnable clears it.
 */
#include "modes/endless/EndlessGoldenBagControl.h"

#include <cmath>

#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/PlayerDataU2.h"
#include "engine/animation/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "modes/endless/EndlessGeneration.h"
#include "progression/AchivmentsControl.h"
#include "progression/DailyQuestsControl.h"

namespace thunk {

void EndlessGoldenBagControl::Awake() {
  thisTransform_ = &GetTransform();
  anim_ = GetComponent<engine::Animator>();
  endlessGeneration_ = ServiceProvider::EndlessGeneration();
  gameManager_ = ServiceProvider::GameManager();
}

void EndlessGoldenBagControl::OnEnable() {
  EventManager::onNewThrust.Add(this, &EndlessGoldenBagControl::CheckThrust);
  exit = false;
}

void EndlessGoldenBagControl::OnDisable() {
  EventManager::onNewThrust.Remove(this, &EndlessGoldenBagControl::CheckThrust);
  // Off by itself too, so the generator can place it again even when only a parent was hidden.
  if (exit) GetGameObject().SetActive(false);
}

void EndlessGoldenBagControl::CheckThrust(engine::Collider* col, bool newPlatform) {
  if (!newPlatform || !col || exit) return;
  const int landed = static_cast<int>(std::trunc(col->GetGameObject().GetTransform().Position().x));
  const int bag = static_cast<int>(std::trunc(thisTransform_->Position().x));
  // The generator puts the bag at its platform's position, so whole x values are enough to match
  // them: 41.2 and 41.9 both give 41. A landing short of the bag changes nothing.
  if (landed == bag) {
    int prize = bagCost * (gameManager_ ? gameManager_->GetProfessionalClubCoinsMultiplier() : 1);
    // Must come before Exit: this sets the progress to the full repeat, and SpawnGoldenBag then
    // subtracts it, so a collected bag starts again from 0.
    if (endlessGeneration_) endlessGeneration_->GoldenBugIsNowGet();
    SoundManager::Play("goldenBagAction");
    EventManager::GetPrize(prize);
    if (gameManager_ && gameManager_->pdCollector) gameManager_->DataU2().goldenBagCount += 1;
    if (AchivmentsControl* achievements = AchivmentsControl::Instance()) achievements->CheckGoldenBag();
    if (DailyQuestsControl* quests = DailyQuestsControl::Instance()) quests->ArcadeGoldenBag();
    Exit();
  } else if (bag < landed) {
    Exit();
  }
}

void EndlessGoldenBagControl::Exit() {
  if (exit) return;
  if (anim_) anim_->SetTrigger("hit");
  if (endlessGeneration_) endlessGeneration_->SpawnGoldenBag(true);
  exit = true;
  StartTask(HideAfterHit());
}

engine::Task EndlessGoldenBagControl::HideAfterHit() {
  co_await engine::WaitForSeconds(hitLength);
  // Only once it is off can the generator place the bag again.
  GetGameObject().SetActive(false);
}

}  // namespace thunk
