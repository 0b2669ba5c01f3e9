#include "screens/GuiManager.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/SoundManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace thunk {

void GuiManager::Start() { StartTask(PlayReturningPlayer()); }

// A returning player goes into play one frame after the scene starts, unless the daily
// prize took the screen.
engine::Task GuiManager::PlayReturningPlayer() {
  co_await engine::NextFrame();
  GameManager* gameManager = ServiceProvider::GameManager();
  if (gameManager && gameManager->FirstDateState() > 23 && curGuiState != GuiState::DailyPrize) ButtonPlay();
}

void GuiManager::ChangeState(GuiState state) {
  if (state == curGuiState) return;
  if (state == GuiState::GamePlay) EventManager::GamePlayStarted();
  prevGuiState = curGuiState;
  curGuiState = state;
  if (GameManager* gameManager = ServiceProvider::GameManager()) gameManager->CheckNeedCloudRestorePopUp();
}

void GuiManager::ButtonPlay() {
  SoundTap();
  EventManager::GamePlay();
}

void GuiManager::ButtonHome() {
  EventManager::Menu();
  SoundManager::Play("guiTap");
  ButtonPlay();
}

// The down bar follows the Settings layout while the window shows and the GamePlay layout
// once it hides; there is no down bar yet, so that part does nothing.
void GuiManager::ButtonSetGDPR(bool value) {
  if (gdprWindow) gdprWindow->SetActive(value);
  if (!value) SoundTap();
}

void GuiManager::ToggleSetActiveGDPRButton(bool value) {
  if (gdprPlayNowButton) gdprPlayNowButton->SetInteractable(value);
  needForgetMe = false;
}

void GuiManager::ButtonShowDailyQuests() {
  if (dailyQuestsWindowOpen_) return;
  SoundManager::Play("guiTap");
  dailyQuestsWindowOpen_ = true;
  if (GameManager* gameManager = ServiceProvider::GameManager()) gameManager->DailyQuestsAlreadyOpen = true;
}

void GuiManager::SoundTap() { SoundManager::Play("guiTap"); }

void GuiManager::SetNewRecord() {
  if (newRecordWindowOpen_) return;
  newRecordWindowOpen_ = true;
  SoundManager::Play("shareWindow");
}

void GuiManager::SetCoins(int /*coins*/) { SoundManager::Play("guiCoin"); }

void GuiManager::PrepareFight(bool value) {
  Prepare(GameMode::Fight, value);
  FightModeBossMessageActivate(value);
  if (fightTimer) fightTimer->SetActive(false);
}

void GuiManager::FightModeBossMessageActivate(bool value) {
  if (fightBossMessage) fightBossMessage->SetActive(value);
}

void GuiManager::FightModeActivate() {
  FightModeBossMessageActivate(false);
  GameManager* gameManager = ServiceProvider::GameManager();
  if (gameManager && gameManager->IsFightLevelUnlocked()) SetFightTimer();
  else SetInvitePopUp();
}

void GuiManager::SetFightTimer() {
  if (fightTimer) fightTimer->SetActive(true);
  if (GameManager* gameManager = ServiceProvider::GameManager()) gameManager->FightModeStartTimer();
}

void GuiManager::FadeScreen(bool value) {
  fadeCount_ = std::max(fadeCount_ + (value ? 1 : -1), 0);
  if (fadeScreen) fadeScreen->SetActive(fadeCount_ > 0);
}

bool GuiManager::ConsentWindowShown() const { return gdprWindow && gdprWindow->ActiveSelf(); }

}  // namespace thunk
