#include "play/GamePlayModule.h"

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/ServiceProvider.h"
#include "screens/GuiManager.h"

namespace thunk {

void GamePlayModule::Awake() { gameManager_ = ServiceProvider::GameManager(); }

void GamePlayModule::GameStart() {
  ++gameStarts;
  GuiManager* gui = ServiceProvider::GuiManager();
  if (gui && gui->GetCurrentGuiState() != GuiState::GamePlay) {
    gui->ChangeState(GuiState::GamePlay);
    if (gameManager_) gameManager_->SetGameState(::thunk::GameState::GamePlay);
  }
  if (gameManager_) {
    gameManager_->SetClickDetector(true);
    gameManager_->StartFirstDate();
  }
}

void GamePlayModule::SetWeapon() {}
void GamePlayModule::GameOver() {}
void GamePlayModule::Restart() {}
void GamePlayModule::Menu() {}
void GamePlayModule::TurnKnife() {}
void GamePlayModule::ChangeWeapon(int, CoinsRatio, Weight) {}
void GamePlayModule::PrepareWeapon(engine::Transform*) {}
void GamePlayModule::SwitchMode(GameMode) {}
void GamePlayModule::KnifeTarget(int&) {}
void GamePlayModule::KnifeThrusted(engine::Vector3, bool) {}
void GamePlayModule::CalcTargetStats() {}
void GamePlayModule::OnKnifeSwiped(float&) {}

void GamePlayModule::ReviveReward() { EventManager::KnifeRevive(); }
void GamePlayModule::StopAntiBugRestart() {}

}  // namespace thunk
