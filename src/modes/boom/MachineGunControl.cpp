/*
 * Runs the machine gun as a cycle of two tasks: Reload waits and sets ready, a tap leads to
 * GetShootingReward, and Shoot fires the burst and starts Reload again. The ready flag links them,
 * as it is set at the end of Reload and cleared when a burst begins or the gun is disabled.
 * Disabling stops both tasks, and enabling starts a new reload once the first-date state is past
 * its gate.
 */
#include "modes/boom/MachineGunControl.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/SoundManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/PlayerDataU1.h"
#include "engine/animation/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "modes/boom/BoomGeneration.h"
#include "modes/boom/IBoomCrashedObjects.h"
#include "progression/DailyQuestsControl.h"
#include "services/AdsModule.h"
#include "screens/FirstDateGates.h"

namespace thunk {

void MachineGunControl::Awake() {
  animator = GetGameObject().GetComponent<engine::Animator>();
  gameManager = ServiceProvider::GameManager();
  boomGeneration = ServiceProvider::BoomGeneration();
  // One hundredth of the screen height, so a touchSens of 2 allows a vertical slide of about two
  // percent.
  ratioScreenY = static_cast<float>(engine::Application::ScreenHeight() / 100);
  timeOut = startTimeOut;
}

void MachineGunControl::OnEnable() {
  if (!ready && gameManager && gameManager->FirstDateState() > first_date_gates::kGameOpenAbove && !reloadTask_.IsRunning())
    reloadTask_ = StartTask(Reload());
}

void MachineGunControl::OnDisable() {
  Effects(false);
  ready = false;
  StopTask(shootingTask_);
  StopTask(reloadTask_);
  SoundManager::Stop(soundLink);
  soundLink.reset();
}

// Does the clean-up that Shoot would do at its end, since a stopped task never gets there.
void MachineGunControl::StopShooting() {
  if (!shootingTask_.IsRunning()) return;
  StopTask(shootingTask_);
  Effects(false);
  SoundManager::Stop(soundLink);
  soundLink.reset();
  if (animator) animator->SetTrigger("Deactivate");
  if (!reloadTask_.IsRunning()) reloadTask_ = StartTask(Reload());
}

bool MachineGunControl::NoAds() const { return gameManager && gameManager->IsNoAdsPurchased(); }

bool MachineGunControl::VideoReady() const {
  AdsModule* ads = gameManager ? gameManager->adsModule.Get() : nullptr;
  return ads && ads->IsRewardedVideoLoaded();
}

void MachineGunControl::Effects(bool on) {
  if (particlesBulletGo) particlesBulletGo->SetActive(on);
  if (particlesFireGo) particlesFireGo->SetActive(on);
}

void MachineGunControl::OnPointerUp(engine::PointerEventData& e) {
  if (!ready) return;
  // A finger that moved further than this was swiping, not tapping.
  if (std::fabs(e.position.y - e.pressPosition.y) > touchSens * ratioScreenY) return;
  if (VideoReady() && !NoAds()) {
    gameManager->adsModule->ShowRewardedVideo([this] { GetShootingReward(); }, "BoomMachineGun");
  } else if (NoAds()) {
    GetShootingReward();
  }
}

void MachineGunControl::GetShootingReward() {
  // Checked again because the reward arrives after the video: the gun may have been disabled
  // meanwhile, or an earlier reward may have used up this readiness.
  if (!ready) return;
  ready = false;
  StopTask(shootingTask_);
  shootingTask_ = StartTask(Shoot());
  if (DailyQuestsControl* quests = DailyQuestsControl::Instance()) quests->BoomGun();
}

engine::Task MachineGunControl::Reload() {
  co_await engine::WaitForSeconds(timeOut);
  // Sets the wait for the next reload, not this one: from 20 the waits run 20, 30, 40, 50, 60 and
  // then stay at 60. With ads removed the first wait is still startTimeOut.
  timeOut = NoAds() ? 60.0f : std::clamp(timeOut + 10, 0.0f, 60.0f);
  Effects(false);
  while (!(VideoReady() || NoAds())) co_await engine::WaitForSeconds(10);
  ready = true;
  if (animator) animator->SetTrigger("Ready");
  SoundManager::Play("machineGunReload");
  reloadTask_ = {};
}

engine::Task MachineGunControl::Shoot() {
  SoundManager::Play("machineGunReload");
  co_await engine::WaitForSeconds(2);
  // The breakables as they are now.
  std::vector<IBoomCrashedObjects*> targets;
  if (boomGeneration) targets = boomGeneration->GetCurrentCrashedObjects();
  if (animator) animator->SetTrigger("Shooting");
  if (gameManager && gameManager->DataU1().sound) soundLink = SoundManager::PlayLooped("machineGunFire");
  Effects(true);
  // The pause comes before each hit, so 8 targets take 4 seconds on top of the 2 seconds of
  // winding up.
  for (IBoomCrashedObjects* target : targets) {
    co_await engine::WaitForSeconds(0.5f);
    target->BulletBreak();
    if (gameManager) gameManager->CameraShake();
  }
  Effects(false);
  SoundManager::Stop(soundLink);
  soundLink.reset();
  if (animator) animator->SetTrigger("Deactivate");
  SoundManager::Play("machineGunCD");
  shootingTask_ = {};
  if (!reloadTask_.IsRunning()) reloadTask_ = StartTask(Reload());
}

}  // namespace thunk
