#pragma once
// The screen controller: current screen, windows, pop-ups and read-outs. The consent window
// is a scene object it shows and hides; for the screens not built yet it keeps the screen
// state, and their operations are virtual so the real screens (and the tests' recording
// controller) can take their place.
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
  virtual void ButtonShowDailyQuests();
  void SoundTap();

  // Pop-ups: each opens only when it is not open yet. Until the pop-ups are built these
  // keep only the state the game reads back; the tests' screen controller records them.
  virtual void SetPause() {}
  virtual void SetNewVersionPopUp() {}
  virtual void CloudSaveRestorePopUp() {}
  virtual void ShowCloudMessagingPopUp(int /*coins*/) {}
  virtual void SetPopUpRevive(bool /*value*/) {}
  virtual void SetNewRecord();
  virtual void ShowDailyPrize() {}
  // The Fight invite, offered when the banner is tapped with the Fight level locked.
  virtual void SetInvitePopUp() {}

  // Read-outs; the coin read-out plays its sound.
  virtual void SetCoins(int coins);
  virtual void SetSmile(const std::string& /*sprite*/) {}
  virtual void ResetSmile() {}
  virtual void SetRecordText(int /*points*/, bool /*isNewRecord*/) {}
  virtual void SetBestText(GameMode /*mode*/) {}
  // The Fight banner: shown or hidden; its tap (FightModeActivate) starts the round timer
  // once the Fight level is unlocked.
  virtual void FightModeBossMessageActivate(bool value);
  virtual void FightModeActivate();
  // Shows the round timer and starts the Fight countdown.
  void SetFightTimer();
  // One dimming layer for every open window: on while any window asked for it.
  void FadeScreen(bool value);
  int FadedWindows() const { return fadeCount_; }
  void ButtonCloseDailyQuests() { dailyQuestsWindowOpen_ = false; }
  virtual void InitAdsButtons() {}
  // The badge on the modes button: put on once (not while the modes screen is open), or off.
  virtual void SignModes(bool anim) {
    if (!anim) modesSign = false;
    else if (curGuiState != GuiState::Modes) modesSign = true;
  }
  bool modesSign = false;

  // In-play read-outs of the rules of play. Until the play screen is built they keep what
  // they were last given.
  void SetCurrentNumber(int value, bool changed) {
    currentNumber = value;
    if (changed) ++currentNumberChanges;
  }
  void SetActionCurrentNumber(bool value) { currentNumberAction = value; }
  void SetBestNumber(int value, bool anim) {
    bestNumber = value;
    bestNumberAnimated = anim;
  }
  void SetBestColor(GameMode mode) { bestColorMode = mode; }
  void SetNewRecordNotify(bool value) { newRecordNotify = value; }
  void SetTreesArrowUp(int value) { treesArrowUp = value; }
  void ResetTargetAttempt() {}
  void PrepareTargetAttemt() { ++targetAttemptPreparations; }
  void SetRaceTutor() { ++raceTutorShown; }
  void PrepareTrees(bool value) { Prepare(GameMode::Trees, value); }
  void PrepareZen(bool value) { Prepare(GameMode::Meditation, value); }
  void PrepareEndless(bool value) { Prepare(GameMode::Endless, value); }
  void PrepareRace(bool value) { Prepare(GameMode::Race, value); }
  void PrepareTarget(bool value) { Prepare(GameMode::Target, value); }
  // Fight's read-outs and its banner; the round timer is always hidden until a countdown starts.
  void PrepareFight(bool value);
  void PrepareBoom(bool value) { Prepare(GameMode::Boom, value); }
  int currentNumber = 0;
  int currentNumberChanges = 0;
  bool currentNumberAction = false;
  int bestNumber = 0;
  bool bestNumberAnimated = false;
  GameMode bestColorMode = GameMode::None;
  bool newRecordNotify = false;
  int treesArrowUp = 0;
  int targetAttemptPreparations = 0;
  int raceTutorShown = 0;
  // The mode whose read-outs are shown; None for none.
  GameMode readOutsMode = GameMode::None;

  // The consent window is on screen.
  bool ConsentWindowShown() const;

  GuiState curGuiState = GuiState::Menu;
  GuiState prevGuiState = GuiState::Menu;
  bool modalWindowOpened = false;

  // The consent window and its controls, set in the scene.
  engine::Ref<engine::GameObject> gdprWindow;
  engine::Ref<engine::Toggle> agreePrivacyToggle;
  engine::Ref<engine::Button> gdprPlayNowButton;
  // The Fight banner, the round timer read-out and the dimming layer, set in the scene.
  engine::Ref<engine::GameObject> fightBossMessage;
  engine::Ref<engine::GameObject> fightTimer;
  engine::Ref<engine::GameObject> fadeScreen;
  // Consent was withdrawn in this run and not given again.
  bool needForgetMe = false;

 private:
  void Prepare(GameMode mode, bool value) {
    if (value)
      readOutsMode = mode;
    else if (readOutsMode == mode)
      readOutsMode = GameMode::None;
  }
  engine::Task PlayReturningPlayer();
  bool newRecordWindowOpen_ = false;
  bool dailyQuestsWindowOpen_ = false;
  int fadeCount_ = 0;
};

}  // namespace thunk
