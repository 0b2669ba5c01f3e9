/*
 * Turns announced prizes into a pop-up and a later credit. OnGetPrize adds the cost to pending_
 * and sets the animator's trigger; the animation's event moves that sum to flyingCoins_ and starts
 * Shoot, which credits it after the flight. Exit can cut in at any stage and pay both sums. A coin
 * must sit in just one of the two fields until it is credited, or it would be paid twice or lost.
 */
#include "progression/PrizeCostControl.h"

#include <string>

#include "core/EventManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/animation/Animator.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace thunk {

namespace {

const engine::AnimationEventTable<PrizeCostControl> kEvents{{"ShootParticles", &PrizeCostControl::ShootParticles}};

}  // namespace

void PrizeCostControl::Awake() {
  gameManager_ = ServiceProvider::GameManager();
  // These subscriptions must mirror the removals in OnDestroy, or the bus would go on calling a
  // destroyed object.
  EventManager::onGetPrize.Add(this, &PrizeCostControl::OnGetPrize);
  EventManager::onSwitchMode.Add(this, &PrizeCostControl::OnSwitchMode);
  EventManager::onMenu.Add(this, &PrizeCostControl::OnMenu);
  EventManager::onRestart.Add(this, &PrizeCostControl::Restart);
  curveLenght = curve.LastKeyTime();
  flight_.Bind(coinsParticleSystem.Get(), curve);
  if (!anim) anim = GetGameObject().GetComponent<engine::Animator>();
}

void PrizeCostControl::OnDestroy() {
  EventManager::onGetPrize.Remove(this, &PrizeCostControl::OnGetPrize);
  EventManager::onSwitchMode.Remove(this, &PrizeCostControl::OnSwitchMode);
  EventManager::onMenu.Remove(this, &PrizeCostControl::OnMenu);
  EventManager::onRestart.Remove(this, &PrizeCostControl::Restart);
}

bool PrizeCostControl::ReceiveAnimationEvent(const engine::AnimationEvent& event) { return kEvents.Call(*this, event); }

void PrizeCostControl::OnGetPrize(int& cost) {
  if (cost <= 0) return;
  lastCost = cost;
  // Prizes of 50 and 30 announced before the animation's event fly together as 80, though the text
  // shows only the latest, +30.
  pending_ += cost;
  if (costText) costText->SetText("+" + std::to_string(cost));
  if (anim && anim->IsInitialized()) {
    // An exit trigger left unused by an earlier Restart could otherwise send the new pop-up away.
    anim->ResetTrigger("exit");
    anim->SetTrigger("shoot");
  } else {
    // No pop-up to show it: the prize is credited at once.
    Exit();
  }
}

void PrizeCostControl::ShootParticles() {
  // A flight under way keeps its coins; the new ones take the next flight.
  if (pending_ <= 0 || shootTask_.IsRunning()) return;
  const int coins = pending_;
  pending_ = 0;
  flyingCoins_ = coins;
  shootTask_ = StartTask(Shoot(coins));
}

engine::Task PrizeCostControl::Shoot(int coins) {
  co_await engine::WaitForSeconds(waits);
  if (engine::ParticleSystem* ps = coinsParticleSystem.Get()) {
    ps->Clear();
    ps->Emit({.hasPosition = true}, coinsPerPrize);
  }
  engine::Vector3 target{};
  if (coinsParticleSystem && coinsTarget)
    target = LocalTarget(*engine::RectTransform::Of(coinsParticleSystem->GetGameObject()), *coinsTarget);
  co_await flight_.Fly(target);
  // Cleared before the credit, so an Exit reached from within SetMoney would not pay these coins
  // again.
  flyingCoins_ = 0;
  if (gameManager_) gameManager_->SetMoney(coins);
  // A prize announced while these flew starts its own flight now.
  if (pending_ > 0) {
    // The handle still names this running task; unless it is cleared, ShootParticles returns early
    // and the coins stay pending.
    shootTask_ = {};
    ShootParticles();
  }
}

// What is still announced or on its way is credited at once.
void PrizeCostControl::Exit() {
  // Summed before the fields are cleared, so 40 flying and 25 pending pay 65. Stopping the task
  // next keeps Shoot from crediting its share as well.
  const int owed = pending_ + flyingCoins_;
  shootTask_.Stop();
  pending_ = flyingCoins_ = 0;
  if (coinsParticleSystem) coinsParticleSystem->Clear();
  if (owed > 0 && gameManager_) gameManager_->SetMoney(owed);
}

void PrizeCostControl::Restart() {
  ++exits;
  Exit();
  if (anim && anim->IsInitialized()) anim->SetTrigger("exit");
}
void PrizeCostControl::OnMenu() { Restart(); }
void PrizeCostControl::OnSwitchMode(GameMode) { Restart(); }

}  // namespace thunk
