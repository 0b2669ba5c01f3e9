#include "play/GamePlayModule.h"

#include "core/EventManager.h"
#include "core/hub/GameManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/hub/ServiceProvider.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "play/CameraControl.h"
#include "play/ComplexityModule.h"
#include "play/Generator.h"
#include "play/KnifeControl.h"
#include "play/ModeTable.h"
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
  if (CameraControl* camera = ServiceProvider::CameraControl()) camera->SetParametrs(true);
  knifeTurn = 0;
  if (Generator* generator = ServiceProvider::Generator()) generator->GenerateStart();
  if (gameManager_) {
    gameManager_->SetClickDetector(true);
    gameManager_->StartFirstDate();
  }
}

void GamePlayModule::SetWeapon() {
  StopAntiBugRestart();
  StopAutoRestart();
  if (Generator* generator = ServiceProvider::Generator()) generator->RespawnGenerator();
  if (gameManager_) gameManager_->SetGameState(::thunk::GameState::GamePlay);
}

void GamePlayModule::GameOver() {
  if (!gameManager_ || gameManager_->GameState() == ::thunk::GameState::GameOver) return;
  gameManager_->SetGameState(::thunk::GameState::GameOver);
  gameManager_->SetSmile(false, false);
  knifeTurn = 0;
  StopAntiBugRestart();
  StopAutoRestart();
  autoRestartTask_ = StartTask(AutoRestart());
  if (gameManager_->complexityModule) gameManager_->complexityModule->SetComplexity(false);
}

engine::Task GamePlayModule::AutoRestart() {
  co_await engine::WaitForSeconds(0.5);
  EventManager::Restart();
}

void GamePlayModule::Restart() {
  StopAntiBugRestart();
  StopAutoRestart();
  if (!gameManager_ || gameManager_->GameState() == ::thunk::GameState::Menu) return;
  gameManager_->SetGameState(::thunk::GameState::GamePlay);
  afterRestartKnifeSwiped = false;
  knifeTurn = 0;
  if (gameManager_->pdCollector) gameManager_->pdCollector->AutoSave();
}

void GamePlayModule::Menu() {
  if (gameManager_) gameManager_->SetClickDetector(false);
  StopAntiBugRestart();
  if (GuiManager* gui = ServiceProvider::GuiManager()) gui->ChangeState(GuiState::Menu);
  if (gameManager_) gameManager_->SetGameState(::thunk::GameState::Menu);
  if (curWeapon) curWeapon->GetGameObject().SetActive(false);
  if (gameManager_ && gameManager_->pdCollector) gameManager_->pdCollector->SavePlayerData();
}

void GamePlayModule::TurnKnife() {}

bool GamePlayModule::TakeWeapon(int index) {
  if (!gameManager_) return false;
  const auto& weapons = gameManager_->GetAllWeapons();
  auto knifeAt = [&weapons](int i) -> KnifeControl* {
    if (i < 0 || i >= static_cast<int>(weapons.size()) || !weapons[static_cast<size_t>(i)]) return nullptr;
    return weapons[static_cast<size_t>(i)]->GetGameObject().GetComponent<KnifeControl>();
  };
  KnifeControl* knife = knifeAt(index);
  if (!knife) {
    engine::Log::Warning("[GamePlayModule] no weapon at index " + std::to_string(index) + ": the first one is used");
    index = 0;
    knife = knifeAt(0);
  }
  if (!knife) return false;
  curWeapon = weapons[static_cast<size_t>(index)];
  curWeaponRig = curWeapon->GetGameObject().GetComponent<engine::Rigidbody>();
  curWeaponKnifecontrol = knife;
  return true;
}

void GamePlayModule::ChangeWeapon(int index, CoinsRatio ratio, Weight weight) {
  const bool racePlay = gameManager_ && gameManager_->GetGeneratorMode() == GameMode::Race &&
                        gameManager_->GetGuiState() == GuiState::GamePlay;
  if (!racePlay) curWeaponId = index;
  if (ratio != CoinsRatio::None) coinsMultiplier = static_cast<int>(ratio) + 1;
  if (weight != Weight::None) weightDamage = static_cast<int>(weight) + 1;
  if (curWeapon) curWeapon->GetGameObject().SetActive(false);
  if (!TakeWeapon(index)) return;
  if (gameManager_ && gameManager_->GameState() != ::thunk::GameState::Menu) {
    curWeapon->GetGameObject().SetActive(true);
    EventManager::SetWeapon();
  }
}

void GamePlayModule::PrepareWeapon(engine::Transform* spawn) {
  if (!curWeapon && !TakeWeapon(curWeaponId)) return;
  curWeapon->GetGameObject().SetActive(true);
  const GameMode mode = gameManager_ ? gameManager_->GetGeneratorMode() : GameMode::None;
  curWeaponKnifecontrol->SpawnAtPlatform(spawn, ModeRowOf(mode).spawnAngle);
}

void GamePlayModule::SwitchMode(GameMode mode) {
  if (CameraControl* camera = ServiceProvider::CameraControl()) camera->SetParametrs(true);
  Restart();
  if (gameManager_ && gameManager_->pdCollector) gameManager_->pdCollector->SavePlayerData();
  (void)mode;
  EventManager::ChangeWeapon(curWeaponId, CoinsRatio::None, Weight::None);
}

void GamePlayModule::KnifeTarget(int&) {
  StopAntiBugRestart();
  if (gameManager_ && gameManager_->pdCollector) ++gameManager_->DataU9().allSuccesfullSticks;
  if (gameManager_ && gameManager_->complexityModule) gameManager_->complexityModule->SetComplexity(true);
}

void GamePlayModule::KnifeThrusted(engine::Vector3, bool) {
  StopAntiBugRestart();
  if (gameManager_ && gameManager_->pdCollector) ++gameManager_->DataU9().allSuccesfullSticks;
  knifeTurn = 0;
  if (gameManager_ && gameManager_->complexityModule) gameManager_->complexityModule->SetComplexity(true);
}

void GamePlayModule::CalcTargetStats() {}

void GamePlayModule::OnKnifeSwiped(float&) {
  StartAntiBugRestart();
  afterRestartKnifeSwiped = true;
  lastCurrentNumberStat = ActualCurrentNumberStat;
  if (gameManager_) {
    if (gameManager_->pdCollector) gameManager_->Data().firstSwipeKnife = false;
    gameManager_->SetThrows();
  }
}

void GamePlayModule::StartAntiBugRestart() {
  if (curWeaponRig) curWeaponRig->SetSleepThreshold(0.5f);
  StopAntiBugRestart();
  antiBugTask_ = StartTask(AntiBugRestart());
}

engine::Task GamePlayModule::AntiBugRestart() {
  co_await engine::WaitForSeconds(1);
  co_await engine::WaitUntil([this] { return !curWeaponRig || curWeaponRig->IsSleeping(); });
  EventManager::GameOver(&engine::Collider::Empty());
}

void GamePlayModule::StopAntiBugRestart() { StopTask(antiBugTask_); }
void GamePlayModule::StopAutoRestart() { StopTask(autoRestartTask_); }

float GamePlayModule::GetKnifePositionX() const { return curWeapon ? curWeapon->Position().x : 0.0f; }
float GamePlayModule::GetKnifePositionY() const { return curWeapon ? curWeapon->Position().y : 0.0f; }
float GamePlayModule::GetKnifeVelocityY() const { return curWeaponRig ? curWeaponRig->Velocity().y : 0.0f; }

void GamePlayModule::ReviveReward() { EventManager::KnifeRevive(); }

}  // namespace thunk
