// The onboarding's buttons (the decoys and the bubble), the screens' hooks and the overlay's
// animation events.
#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/PlayerDataU6.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "play/GamePlayModule.h"
#include "play/KnifeControl.h"
#include "play/ModesManager.h"
#include "progression/DailyQuestsControl.h"
#include "screens/FirstDateModule.h"
#include "screens/GuiManager.h"
#include "services/AnalyticsEventsControl.h"
#include "services/RequestIdfaModule.h"

namespace thunk {

void FirstDateModule::ButtonCollections() { MoveTo(FirstDateState::ShopFirstOpen); }

// The coin top-up and the unlock pay or spend, so they are taken only in their own states:
// the modes button in GoToModes or from Skip, the Get button once the list has scrolled.
void FirstDateModule::ButtonModes() {
  if (state_ != FirstDateState::GoToModes && state_ != FirstDateState::Skip) {
    engine::Log::Warning("[FirstDateModule] modes button ignored in state " + std::to_string(static_cast<int>(state_)));
    return;
  }
  if (GameManager* gm = ServiceProvider::GameManager()) gm->SetFirstDateMoney();
  MoveTo(FirstDateState::ModesFirstOpen);
}

void FirstDateModule::ButtonGetMode() {
  if (state_ != FirstDateState::ModesScrollFinished) {
    engine::Log::Warning("[FirstDateModule] mode Get button ignored in state " + std::to_string(static_cast<int>(state_)));
    return;
  }
  MoveTo(FirstDateState::ModesUnlocked);
}

void FirstDateModule::ShopScrollFinished() { MoveTo(FirstDateState::ShopScrollFinished); }

void FirstDateModule::ShopToggleChange() {
  if (state_ == FirstDateState::ShopScrollFinished) MoveTo(FirstDateState::ShopToggleChange);
}

void FirstDateModule::ModesScrollFinished() { MoveTo(FirstDateState::ModesScrollFinished); }
void FirstDateModule::ModeUnlocked() { MoveTo(FirstDateState::ModesWaitPlay); }

void FirstDateModule::ButtonGetKnife() {
  if (state_ != FirstDateState::ShopToggleChange) return;
  SoundManager::Play("knifeUnlock");
  MoveTo(FirstDateState::ShopGotNewKnife);
}

void FirstDateModule::ButtonPlayKnife() {
  if (state_ != FirstDateState::PlayWithNewKnife) return;
  if (GuiManager* gui = ServiceProvider::GuiManager()) gui->ButtonCloseWeapons(true);
  if (fakeShopPlayButton) fakeShopPlayButton->SetActive(false);
  CollectionsComplete = true;
  MoveTo(type == FirstDateType::Full ? FirstDateState::ComboPrepareGoldRushGame : FirstDateState::Skip);
}

void FirstDateModule::ButtonPlayMode() {
  if (state_ != FirstDateState::ModesWaitPlay) return;
  if (ModesManager* modes = ServiceProvider::ModesManager()) modes->FirstDateChangeToEndleesMode();
  if (fakeModesPlayButton) fakeModesPlayButton->SetActive(false);
  ModesComplete = true;
  if (AnalyticsEventsControl* analytics = AnalyticsEventsControl::Instance()) analytics->NewTutorialDKNewModePlayClick();
  MoveTo(type == FirstDateType::Full ? FirstDateState::ArcadeFreeGame : FirstDateState::Skip);
}

void FirstDateModule::ButtonPrize() { MoveTo(FirstDateState::PrizeFinish); }

void FirstDateModule::ButtonDailyQuests() {
  if (DailyQuestsControl* quests = DailyQuestsControl::Instance()) quests->SetNewQuests();
  MoveTo(FirstDateState::DailyQuestsFinish);
}

void FirstDateModule::AutoThrowKnife() {
  GameManager* gm = ServiceProvider::GameManager();
  KnifeControl* knife = gm && gm->gamePlayModule ? gm->gamePlayModule->GetCurrentKnifeControl() : nullptr;
  if (knife) knife->ThrowKnife({0, 90, 0}, -1, 35);
}

void FirstDateModule::ActivateDownButtonGroup() {
  if (downButtonsGroupGo) downButtonsGroupGo->SetActive(true);
  // The bar comes back with the buttons of the screen shown (past the gate; on the short
  // road Skip is reached without a change of screen, which is what applies that rule).
  if (GuiManager* gui = ServiceProvider::GuiManager()) gui->SwitchDownButtons(gui->GetCurrentGuiState());
  GameManager* gm = ServiceProvider::GameManager();
  if (!gm || !gm->pdCollector || gm->DataU6().idfaRequest) return;
  if ((CollectionsComplete || ModesComplete) && gm->requestIdfaModule)
    gm->requestIdfaModule->ShowIdfaPopup(RequestIdfaType::Second);
}

void FirstDateModule::OnFinishedModesOpen() {
  GameManager* gm = ServiceProvider::GameManager();
  if (gm && gm->GetGeneratorMode() != GameMode::Meditation) EventManager::SwitchMode(GameMode::Meditation);
  if (GuiManager* gui = ServiceProvider::GuiManager()) gui->ButtonModes();
  Trigger("DownButtonGroup");
}

}  // namespace thunk
