/*
 * Drives the detonator as a cycle of tasks: Reload waits and sets ready, Reminder runs while it is
 * ready, a tap starts Explosion, and Explosion starts Reload again. The ready flag gates the tap,
 * and the stored task handles let one stage stop or check another.
 */
#include "props/TntControl.h"

#include <algorithm>
#include <cmath>

#include "core/SoundManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/animation/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Application.h"
#include "play/GamePlayModule.h"
#include "services/AdsModule.h"
#include "screens/FirstDateGates.h"

namespace thunk {

void TntControl::Awake() {
  gm = ServiceProvider::GameManager();
  // One hundredth of the screen height, the unit of touchSens: with a height of 2000 and touchSens
  // 1, a press that moves more than 20 pixels vertically does not count as a tap.
  ratioScreenY = static_cast<float>(engine::Application::ScreenHeight() / 100);
  timeOut = 5;
}

void TntControl::OnEnable() {
  if (gm && gm->FirstDateState() > first_date_gates::kGameOpenAbove && !ready) reloadTask = StartTask(Reload());
}

void TntControl::OnDisable() {
  if (particlesGo) particlesGo->SetActive(false);
  ready = false;
}

// Asking for a video also has the ad service load one when none is ready.
bool TntControl::VideoOrNoAds() const {
  AdsModule* ads = gm ? gm->adsModule.Get() : nullptr;
  const bool video = ads && ads->IsRewardedVideoLoaded();
  return video || (gm && gm->IsNoAdsPurchased());
}

void TntControl::Trigger(engine::Animator* animator, const char* name) {
  if (animator) animator->SetTrigger(name);
}

void TntControl::OnPointerUp(engine::PointerEventData& e) {
  if (!ready || !VideoOrNoAds()) return;
  if (std::fabs(e.position.y - e.pressPosition.y) > touchSens * ratioScreenY) return;
  // Stopped first, so the handle gets no reminder trigger during the explosion.
  StopTask(reminderTask);
  explosionTask = StartTask(Explosion());
}

engine::Task TntControl::Explosion() {
  // Cleared before the first wait, so a second tap cannot start another explosion.
  ready = false;
  if (collider) collider->SetEnabled(false);
  Trigger(handleAnimator, "down");
  SoundManager::Play("tntStart");
  co_await engine::WaitForSeconds(1);
  SoundManager::Play("tntExplosion");
  if (particlesGo) particlesGo->SetActive(true);
  Trigger(treesAnimator, "action");
  Trigger(cloudsAnimator, "action");
  if (gm) gm->CameraShake();
  co_await engine::WaitForSeconds(1);
  if (GamePlayModule* play = gm ? gm->gamePlayModule.Get() : nullptr) play->SetGoldenRushImmediately();
  if (!reloadTask.IsRunning()) reloadTask = StartTask(Reload());
}

engine::Task TntControl::Reload() {
  co_await engine::WaitForSeconds(timeOut);
  // Raised after the wait, so it applies to the next reload: 5, 15, 25 and so on to 55, then 60,
  // where clamp holds it.
  timeOut = std::clamp(timeOut + 10, 0, 60);
  if (particlesGo) particlesGo->SetActive(false);
  while (!VideoOrNoAds()) co_await engine::WaitForSeconds(10);
  ready = true;
  Trigger(handleAnimator, "up");
  SoundManager::Play("tntReady");
  if (collider) collider->SetEnabled(true);
  reminderTask = StartTask(Reminder());
  reloadTask = {};
}

engine::Task TntControl::Reminder() {
  for (;;) {
    co_await engine::WaitForSeconds(10);
    Trigger(handleAnimator, "ready");
  }
}

}  // namespace thunk
