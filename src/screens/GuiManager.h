#pragma once
// The screen controller: current screen, windows, pop-ups and read-outs. The consent window
// is a scene object it shows and hides; for the screens not built yet it keeps the screen
// state and records which window or read-out was asked for, so the flows that call it can
// run and be checked.
#include <string>

#include "engine/base/Object.h"
#include "engine/object/Component.h"
#include "core/types/GameMode.h"
#include "core/types/GuiState.h"

namespace engine {
class Button;
class GameObject;
class Toggle;
}  // namespace engine

namespace thunk {

class GuiManager : public engine::Component {
 public:
  void Start() override;

  // Screen state.
  void ChangeState(GuiState state);
  GuiState GetCurrentGuiState() const { return curGuiState; }
  bool IsAnyModalWindowOpened() const { return modalWindowOpened; }
  void SetModalWindowOpened(bool value) { modalWindowOpened = value; }

  // Buttons.
  void ButtonPlay();
  void ButtonHome();
  // Shows or hides the consent window; hiding plays the tap sound.
  void ButtonSetGDPR(bool value);
  // The consent window's agreement toggle: play now is possible exactly while it is on.
  void ToggleSetActiveGDPRButton(bool value);
  void ButtonShowDailyQuests();
  void SoundTap();

  // Pop-ups: each opens only when it is not open yet.
  void SetPause();
  void SetNewVersionPopUp();
  void CloudSaveRestorePopUp();
  void ShowCloudMessagingPopUp(int coins);
  void SetPopUpRevive(bool value);
  void SetNewRecord();
  void ShowDailyPrize();

  // Read-outs.
  void SetCoins(int coins);
  void SetSmile(const std::string& sprite);
  void ResetSmile();
  void SetRecordText(int points, bool isNewRecord);
  void SetBestText(GameMode mode);
  void FightModeBossMessageActivate(bool value);
  void FightModeActivate();
  void InitAdsButtons();

  GuiState curGuiState = GuiState::Menu;
  GuiState prevGuiState = GuiState::Menu;
  bool modalWindowOpened = false;

  // The consent window and its controls, set in the scene.
  engine::Ref<engine::GameObject> gdprWindow;
  engine::Ref<engine::Toggle> agreePrivacyToggle;
  engine::Ref<engine::Button> gdprPlayNowButton;
  // Consent was withdrawn in this run and not given again.
  bool needForgetMe = false;

  // What the screens would show.
  bool consentWindowShown = false;  // the consent window was last asked to show
  bool pausePopUpOpen = false;
  bool newVersionPopUpOpen = false;
  bool cloudRestorePopUpOpen = false;
  bool cloudRestoreWaits = false;
  bool revivePopUpOpen = false;
  bool newRecordWindowOpen = false;
  bool dailyQuestsWindowOpen = false;
  bool fightBossMessageShown = false;
  int cloudMessagingCoins = 0;
  int shownCoins = 0;
  int coinEffects = 0;
  std::string smileSprite;  // empty: no reaction shown
  int smilesShown = 0;
  int recordText = 0;
  bool recordIsNew = false;
  GameMode bestTextMode = GameMode::None;
  int dailyPrizeAsks = 0;
  int fightActivations = 0;
  int adsButtonsRefreshes = 0;

 private:
  engine::Task PlayReturningPlayer();
};

}  // namespace thunk
