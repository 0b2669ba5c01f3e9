/*
 * Keeps a current and a previous screen and switches the scene's windows to match. ChangeState is
 * the full path: it records the pair, swaps the windows, sets the bottom bar and checks the gacha,
 * while ReturnState and modal windows use parts of it. Awake fetches the services that Start and
 * the later calls rely on. Several methods hold back until the onboarding state kept by the game
 * manager is far enough along.
 */
#include "screens/GuiManager.h"

#include "core/EventManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/SoundManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/PlayerDataU4.h"
#include "core/records/PlayerDataU6.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "engine/time/Clock.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "progression/DailyPrizeControl.h"
#include "progression/GachaControl.h"
#include "screens/FirstDateGates.h"

namespace thunk {

void GuiManager::Awake() {
  shopManager_ = ServiceProvider::ShopManager();
  achivmentsManager_ = ServiceProvider::AchivmentsManager();
  gachaControl_ = ServiceProvider::GachaControl();
  particlesManager_ = ServiceProvider::ParticlesManager();
  gameManager_ = ServiceProvider::GameManager();
  cameraControl_ = ServiceProvider::CameraControl();
  goldenShopControl_ = ServiceProvider::GoldenShopControl();
  screenShooter_ = ServiceProvider::ScreenShooter();
  dailyPrizeControl_ = ServiceProvider::DailyPrizeControl();
  cloudStorageControl_ = ServiceProvider::CloudStorageControl();
  modesManager_ = ServiceProvider::ModesManager();
  cloudSaveWrapper_ = ServiceProvider::CloudSaveWrapper();
  // OnDestroy removes the same object and method pair; without that the event would keep pointing
  // at a destroyed object.
  EventManager::onStorageAlarm.Add(this, &GuiManager::SetStorageAlarm);
}

void GuiManager::OnDestroy() { EventManager::onStorageAlarm.Remove(this, &GuiManager::SetStorageAlarm); }

void GuiManager::Start() {
  if (gachaControl_) gachaControl_->Init();
  InitAdsButtons();
  SetLeadersButton();
  SetShareButton();
  // Comes before the play task starts, so that task finds DailyPrize in curGuiState when the prize
  // is up.
  ShowDailyPrize();
  StartTask(PlayReturningPlayer());
  // A withdrawal a killed run left pending goes out at the next start.
  SendForgetMe();
}

// A returning player goes into play one frame after the scene starts, unless the daily
// prize took the screen.
engine::Task GuiManager::PlayReturningPlayer() {
  co_await engine::NextFrame();
  if (gameManager_ && gameManager_->FirstDateState() > first_date_gates::kNewPlayerMaxState && curGuiState != GuiState::DailyPrize) ButtonPlay();
}

void GuiManager::Update() {
  if (const engine::Input* input = engine::Input::Current(); input && input->BackKeyDown()) BackKey();
}

// Asking for the screen already shown does nothing. The pair is updated before the calls below
// because ShowWindow reads prevGuiState and CheckGacha reads curGuiState. GamePlayStarted is
// raised earlier still, while curGuiState holds the old screen.
void GuiManager::ChangeState(GuiState state) {
  if (state == curGuiState) return;
  if (state == GuiState::GamePlay) EventManager::GamePlayStarted();
  prevGuiState = curGuiState;
  curGuiState = state;
  engine::Log::Info(std::string("[GuiManager] screen ") + GuiStateName(state) + " (from " + GuiStateName(prevGuiState) + ")");
  ShowWindow(GetWindow(state));
  SwitchDownButtons(state);
  CheckGacha();
  if (gameManager_) gameManager_->CheckNeedCloudRestorePopUp();
}

void GuiManager::CheckGacha() {
  if (curGuiState == GuiState::GamePlay && gachaControl_) gachaControl_->Init();
}

// Hiding comes first because several screens share the gamePlay window. Between two of those the
// same object is switched off and on again and ends up active; the other order would leave it
// hidden.
void GuiManager::ShowWindow(engine::GameObject* rect) {
  if (engine::GameObject* previous = GetWindow(prevGuiState)) previous->SetActive(false);
  if (rect) rect->SetActive(true);
}

engine::GameObject* GuiManager::GetWindow(GuiState state) const {
  switch (state) {
    case GuiState::Menu: return menu.Get();
    case GuiState::Achivments: return achivments.Get();
    case GuiState::Weapons: return weapons.Get();
    case GuiState::GoldenShop: return goldenShop.Get();
    case GuiState::DailyPrize: return dailyPrize.Get();
    case GuiState::Modes: return modes.Get();
    default: return gamePlay.Get();
  }
}

// Swaps the pair, so from Weapons with Menu before it, Menu is shown and Weapons becomes the
// previous screen; a second call goes back again. The bar, the gacha check and the events of
// ChangeState are left out.
void GuiManager::ReturnState() {
  std::swap(curGuiState, prevGuiState);
  ShowWindow(GetWindow(curGuiState));
}

// curGuiState stays as it is while the modal window is up, which is how closing finds the window
// to show again and the bar rule to restore. Outside the Menu game state, opening raises SetWeapon
// and closing raises GamePlayStarted.
void GuiManager::OpenModalWindow(GuiState state, bool value) {
  if (engine::GameObject* window = GetWindow(state)) window->SetActive(value);
  if (engine::GameObject* current = GetWindow(curGuiState)) current->SetActive(!value);
  modalWindowOpened = value;
  SwitchDownButtons(value ? state : curGuiState);
  CheckGacha();
  if (gameManager_ && gameManager_->GameState() != GameState::Menu) {
    if (value)
      EventManager::SetWeapon();
    else
      EventManager::GamePlayStarted();
  }
}

// Bit n is the rule of screen n: shown for Menu, GamePlay, Achivments, Weapons, GoldenShop
// and Modes; hidden for About, Language, DailyPrize and Concent; the rest leave the bar.
void GuiManager::SwitchDownButtons(GuiState state) {
  constexpr unsigned kShown = 0x105B, kHidden = 0x0AA0;
  const int index = static_cast<int>(state);
  // The range check also keeps the shift below within the 13 bits the masks cover.
  if (!gameManager_ || gameManager_->FirstDateState() <= first_date_gates::kGameOpenAbove || index < 0 || index > 12) return;
  const unsigned bit = 1u << index;
  // Index 12 gives 0x1000, which is in kShown, so texts and buttons come on. Index 5 gives 0x20,
  // which is in kHidden, so the buttons go off and the texts are left alone. Index 2 gives 4,
  // found in neither, and the bar stays as it was.
  if (kShown & bit) {
    SwitchButtonsText(true);
  } else if (!(kHidden & bit)) {
    return;
  }
  const bool show = (kShown & bit) != 0;
  for (const auto& button : {collectButton, bagesButton, modesButton, moneyShopButton})
    if (button) button->SetActive(show);
}

void GuiManager::SwitchButtonsText(bool value) {
  for (const auto& text : buttonsText)
    if (text) text->SetEnabled(value);
}

void GuiManager::ResetButtonsDownGroupColor() {
  for (const auto& image : {weaponsButtonImage, achievementsButtonImage, modesButtonImage, goldenShopButtonImage})
    if (image) image->SetColor(nonActiveColor);
}

// flag remembers that the sign is up, so repeated calls with true fire the trigger once. The sign
// is not raised while its own screen is open. An animator that is not ready returns before flag
// changes, so a later call can still raise it.
void GuiManager::Sign(engine::Animator* anim, bool& flag, GuiState own, bool value) {
  if (!anim || !anim->IsInitialized()) return;
  if (!value) {
    anim->SetTrigger("signNone");
    flag = false;
  } else if (!flag && curGuiState != own) {
    anim->SetTrigger("sign");
    flag = true;
  }
}

void GuiManager::SignWeapons(bool anim) { Sign(signWeaponsAnim.Get(), weaponSigned, GuiState::Weapons, anim); }
void GuiManager::SignAchivments(bool anim) {
  Sign(signAchivmentsAnim.Get(), achievementSigned, GuiState::Achivments, anim);
}
void GuiManager::SignModes(bool anim) { Sign(signModesAnim.Get(), modesSigned, GuiState::Modes, anim); }

void GuiManager::InitAdsButtons() {
  if (!gameManager_) return;
  // Only the height depends on the purchase; x is kept. The call after this block runs whatever
  // the onboarding state.
  if (gameManager_->FirstDateState() > first_date_gates::kPastSkipAbove && downButtonGroup) {
    const engine::Vector2 at = downButtonGroup->AnchoredPosition();
    downButtonGroup->SetAnchoredPosition({at.x, gameManager_->IsNoAdsPurchased() ? downBarNoAdsY : downBarBannerY});
  }
  gameManager_->GeneratorEndlessTVInit();
}

// The platform pictures of the leaderboard and share buttons are drawn into the scene.
void GuiManager::SetLeadersButton() {}
void GuiManager::SetShareButton() {}

void GuiManager::ShowDailyPrize() {
  if (curGuiState == GuiState::DailyPrize || !gameManager_ || !gameManager_->pdCollector) return;
  if (!gameManager_->DataU6().policyAgree || gameManager_->FirstDateState() <= first_date_gates::kGameOpenAbove) return;
  if (dailyPrizeControl_) dailyPrizeControl_->CheckTime();
  // Read after CheckTime has run. 86400 is the seconds in a day, so the prize needs a full 24
  // hours since the stored moment, not just a new date: 82800 seconds give 0.96 and return, 90000
  // give 1.04 and go on.
  const PlayerDataU4& data = gameManager_->DataU4();
  const double days =
      engine::DateTime::SecondsBetween(data.dailyPrizeLastDay.ToDateTime(), engine::Clock::Main().UtcNow()) / 86400.0;
  if (days < 1.0) return;
  if (dailyPrizeControl_) dailyPrizeControl_->Init(data.dailyPrizeDay, true);
  ChangeState(GuiState::DailyPrize);
}

void GuiManager::ButtonViewDailyPrize() {
  if (curGuiState == GuiState::DailyPrize) return;
  // Opens the window on the day before the stored one, a stored 3 giving 2, and passes false where
  // ShowDailyPrize passes true. No elapsed time is checked here.
  if (dailyPrizeControl_ && gameManager_ && gameManager_->pdCollector)
    dailyPrizeControl_->Init(gameManager_->DataU4().dailyPrizeDay - 1, false);
  ChangeState(GuiState::DailyPrize);
  SoundTap();
}

void GuiManager::ShowFps() {
  if (fpsGo) fpsGo->SetActive(true);
}
void GuiManager::ShowComplexity() {
  if (complexityGo) complexityGo->SetActive(true);
}
// A second call brings the interface back, so the console that hid it can undo it.
void GuiManager::HideGui() {
  if (guiCanvasGroup) guiCanvasGroup->SetAlpha(guiCanvasGroup->Alpha() > 0 ? 0.f : 1.f);
}

// The reset data is saved before quitting. Without a collector the application still quits.
void GuiManager::ResetSave() {
  if (gameManager_ && gameManager_->pdCollector) {
    gameManager_->pdCollector->ResetAllPlayerData();
    gameManager_->pdCollector->SavePlayerData();
  }
  engine::Application::Quit();
  engine::Log::Info("RESET SAVES");
}

// The back key acts from onboarding state 31 on, while none of the blocking windows is up;
// open pop-ups of the back list close together and end the press.
void GuiManager::BackKey() {
  if (!gameManager_ || gameManager_->FirstDateState() <= first_date_gates::kGameOpenAbove) return;
  for (const auto& blocking : {invitePopUp, raceTutor, achievementPopUp})
    if (blocking && blocking->ActiveInHierarchy()) return;
  // False means this press has already closed a pop-up, so the screen below stays open until the
  // next press.
  if (!CheckBackButtonPopUp()) return;
  switch (curGuiState) {
    case GuiState::Menu:
      if (gameManager_->pdCollector) gameManager_->pdCollector->SavePlayerData();
      QuitGame();
      break;
    case GuiState::GamePlay: QuitGame(); break;
    case GuiState::Achivments: ButtonCloseAchivments(true); break;
    case GuiState::Weapons: ButtonCloseWeapons(true); break;
    case GuiState::GoldenShop: ButtonCloseGoldenShop(true); break;
    case GuiState::Modes: ButtonCloseModes(true); break;
    default: break;
  }
}

// Returns true when no pop-up was open. It does not stop at the first one, so two open pop-ups
// both close and the result is false.
bool GuiManager::CheckBackButtonPopUp() {
  bool none = true;
  for (const auto& popUp : popUpWindows) {
    if (!popUp || !popUp->ActiveInHierarchy()) continue;
    none = false;
    popUp->SetActive(false);
    Undim(popUp.Get());
  }
  return none;
}

void GuiManager::SoundTap() { SoundManager::Play("guiTap"); }

}  // namespace thunk
