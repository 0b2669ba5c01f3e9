#include "progression/PrizeCostControl.h"

#include "core/EventManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"

namespace thunk {

void PrizeCostControl::Awake() {
  gameManager_ = ServiceProvider::GameManager();
  EventManager::onGetPrize.Add(this, &PrizeCostControl::OnGetPrize);
  EventManager::onSwitchMode.Add(this, &PrizeCostControl::OnSwitchMode);
  EventManager::onMenu.Add(this, &PrizeCostControl::OnMenu);
  EventManager::onRestart.Add(this, &PrizeCostControl::Restart);
}

void PrizeCostControl::OnDestroy() {
  EventManager::onGetPrize.Remove(this, &PrizeCostControl::OnGetPrize);
  EventManager::onSwitchMode.Remove(this, &PrizeCostControl::OnSwitchMode);
  EventManager::onMenu.Remove(this, &PrizeCostControl::OnMenu);
  EventManager::onRestart.Remove(this, &PrizeCostControl::Restart);
}

void PrizeCostControl::OnGetPrize(int& cost) {
  lastCost = cost;
  if (gameManager_) gameManager_->SetMoney(lastCost);
}

void PrizeCostControl::Restart() { ++exits; }
void PrizeCostControl::OnMenu() { ++exits; }
void PrizeCostControl::OnSwitchMode(GameMode) { ++exits; }

}  // namespace thunk
