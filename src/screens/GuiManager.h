#pragma once
// The screen controller: the current and previous screen with one full-screen window shown
// at a time, the down button bar, the back key, the pop-ups with the one dimming layer
// behind them, the consent window and the in-play read-outs. Screen flows live in
// GuiManager.cpp and GuiManagerScreens.cpp, the dimming and pop-ups in GuiManagerPopUps.cpp,
// consent and the record card in GuiManagerConsent.cpp. The operations other parts override
// in tests stay virtual.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/types/GameMode.h"
#include "core/types/GuiState.h"
#include "engine/base/Object.h"
#include "engine/math/Color.h"
#include "engine/random/Random.h"
#include "engine/object/Component.h"
#include "services/CloudResult.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
class Toggle;
class UiImage;
struct Sprite;
}  // namespace engine

namespace thunk {

class AchivmentsManager;
class CameraControl;
class CloudSaveWrapper;
class CloudStorageControl;
class DailyPrizeControl;
class GachaControl;
class GameManager;
class GoldenShopControl;
class ModesManager;
class ParticlesManager;
class PopUpWindow;
class ScreenShooter;
class ShopManager;

class GuiManager : public engine::Component {
 public:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;
  std::string TypeName() const override { return "GuiManager"; }

  // Screen state.
  void ChangeState(GuiState state);
  GuiState GetCurrentGuiState() const { return curGuiState; }
  GuiState GetPreviousGuiState() const { return prevGuiState; }
  bool IsAnyModalWindowOpened() const { return modalWindowOpened; }
  void SetModalWindowOpened(bool value) { modalWindowOpened = value; }
  bool NeedOpenModes() const { return needOpenModes_; }
  void SetNeedOpenModes(bool value) { needOpenModes_ = value; }
  void CheckGacha();
  void ShowWindow(engine::GameObject* rect);
  engine::GameObject* GetWindow(GuiState state) const;
  void ReturnState();
  void OpenModalWindow(GuiState state, bool value);

  // Screen buttons.
  void ButtonWeapons();
  void ButtonAchivments();
  void ButtonModes();
  void ButtonGoldenShop();
  void ButtonCloseWeapons(bool full);
  void ButtonCloseAchivments(bool full);
  void ButtonCloseModes(bool full);
  void ButtonCloseGoldenShop(bool full);
  void ButtonViewDailyPrize();
  void ButtonPlay();
  void ButtonHome();
  void ButtonRestart();
  void CheckNeedOpenModes();
  void ButtonSwitchMode(bool next);
  void ButtonSwitchMode(int index);
  void SoundTap();

  // Down button bar.
  void SwitchDownButtons(GuiState state);
  void SwitchButtonsText(bool value);
  void ResetButtonsDownGroupColor();
  void SignWeapons(bool anim);
  void SignAchivments(bool anim);
  void SignModes(bool anim);
  virtual void InitAdsButtons();

  // Start-up and daily prize.
  void SetLeadersButton();
  void SetShareButton();
  virtual void ShowDailyPrize();

  // Developer console: the two read-outs; the whole controller canvas hidden (a second call
  // shows it again); every record reset to its new-player default, saved, and a quit asked.
  void ShowFps();
  void ShowComplexity();
  void HideGui();
  void ResetSave();
  virtual void SetTutor(const std::string& /*trigger*/, bool /*value*/) {}
  void ShowCrossPromoVideo() {}

  // Dimming: one counter of open dimmed windows drives the dimming layer.
  void FadeScreen(bool value);
  engine::Task FadeScreenTask(bool value);
  int FadeStatus() const { return fadeStatus; }
  // The dimming layer's alpha in 0..255 units; 0 while it is off.
  int FadeAlpha() const;

  // Pop-ups (catalogue order).
  void QuitGame();
  void ButtonQuitGameYes();
  void ButtonQuitGameNo();
  void ButtonSettings();
  void ButtonCloseSettings();
  void SetNoConnectionPopUp();
  void ButtonConnectionInfoOk();
  virtual void SetNewVersionPopUp();
  void ButtonNewVersionClose();
  void ButtonNewVersionYes();
  void SetInvitePopUp();
  void ButtonInviteSkip();
  virtual void SetPopUpRevive(bool value);
  void SetWatchingVideoCD();
  void CloseWatchingVideoCD();
  void SetGameplayKnifeRewarded();
  void CloseGameplayKnifeRewarded();
  virtual void SetPause();
  void ButtonPauseOk();
  virtual void ShowCloudMessagingPopUp(int coins);
  void ButtonGetGoldOk();
  void ButtonCloudSavePopUp();
  void ButtonCloudSaveUpload();
  void ButtonCloudSaveDownload();
  void CloudCallback(CloudResult result);
  void ButtonCloudSaveExit();
  virtual void CloudSaveRestorePopUp();
  void ButtonRestoreCloudSaveOk();
  void ButtonRestoreCloudSaveExit();
  bool CloudRestoreActionWait() const { return cloudRestoreActionWait_; }
  virtual void ButtonShowDailyQuests();
  void ButtonCloseDailyQuests();
  void ShowIdfaPopup(bool withClose);
  void ButtonIdfaClose();
  void ButtonIdfaGrant();
  void SetRaceTutor();
  void SetStorageAlarm();
  void ButtonCloseStorageAlarm();
  void SetUpdateInfo();
  // The what's-new pop-up's close.
  void ButtonCloseUpdateInfo();
  // The pop-ups that are open now (active in the hierarchy), by object name.
  std::vector<std::string> OpenPopUpNames() const;

  // Consent and disclaimer.
  void ButtonSetGDPR(bool value);
  void ToggleSetActiveGDPRButton(bool value);
  void CancelConsent();
  void ButtonSetDisclaimer(bool value);
  bool ConsentWindowShown() const;
  // Sends a pending forget-me request; clears it once the attribution service took it.
  void SendForgetMe();

  // Record card.
  virtual void SetRecordText(int points, bool isNewRecord);
  void SetNewRecordNotify(bool value);
  void ButtonNewRecordNotify();
  virtual void SetNewRecord();
  void ButtonShootEndlessRecord();
  void FlashLight();
  void ButtonShareNewRecord();
  void OnFinishedSharing(bool shared);
  void ButtonCloseNewRecord();
  bool IsNewRecordActive() const;

  // Links to outside pages (GuiManagerLinks.cpp). Every address passes SafeLink; the pause
  // lock is set only when a page is really opened. A policy page that cannot be opened shows
  // in the about screen instead.
  void ButtonGoToPrivocy();
  void ButtonGoToTerms();
  void ButtonRate();
  void ButtonFaceBook();
  void ButtonTwitter();
  void ButtonInstagram();
  void ButtonGoToSite(const std::string& url);
  const std::string& GetAppLink() const { return storePageUrl; }
  void ButtonLeadersBoard();
  void ButtonShare();
  // Opens the about screen on the credits, or on the text of a document ("privacy", "terms").
  void ShowAbout(const std::string& document = "");
  void ButtonCloseAbout();
  // The about screen, its scrolled text, and the documents it shows by name.
  engine::Ref<engine::GameObject> aboutWindow;
  engine::Ref<engine::Text> aboutText;
  std::map<std::string, std::string> aboutDocuments;
  // Scene values: the outside addresses (an unsafe one is dropped at load, with a warning).
  std::string privacyPolicyUrl, termsOfUseUrl, socialPageUrl, microblogUrl, photoPageUrl;

  // Fight invite and timer.
  virtual void FightModeActivate();
  virtual void FightModeBossMessageActivate(bool value);
  void SetFightTimer();

  // In-play read-outs (GuiManagerReadOuts.cpp): they hold no game state; the game manager and
  // the rules of play call them when a value changes or a mode is prepared.
  virtual void SetCoins(int coins);
  void CoinsAnim();
  void SetBestNumber(int number, bool anim);
  virtual void SetBestText(GameMode mode);
  void SetBestColor(GameMode mode);
  void SetCurrentNumber(int number, bool copy);
  void SetActionCurrentNumber(bool value);
  void PrepareEndless(bool value);
  void PrepareZen(bool value);
  void PrepareTrees(bool value);
  void PrepareTarget(bool value);
  void PrepareRace(bool value);
  void PrepareFight(bool value);
  void PrepareBoom(bool value);
  void PrepareTargetAttemt();
  void ResetTargetAttempt();
  void SetTargetAttempt(int index, int points);
  void SetTreesArrowUp(int value);
  virtual void SetSmile(const std::string& sprite);
  virtual void ResetSmile();
  void SetPricing(int count, int combo);
  void SetComboTimer(bool value);

  // The read-outs of the play screen, set in the scene.
  engine::Ref<engine::Text> coinsText;
  engine::Ref<engine::GameObject> boomParticles;
  engine::Ref<engine::Animator> coinsAnim;
  engine::Ref<engine::Text> bestText, bestNumber;
  engine::Ref<engine::Animator> bestNumberAnim;
  engine::Color bestColorDefault = engine::Color::White(), bestColorFight = engine::Color::White();
  engine::Ref<engine::Text> currentNumber;
  engine::Ref<engine::Animator> currentNumberAnim;
  engine::Ref<engine::Text> currentNumberAnimCopy;
  engine::Ref<engine::Animator> currentNumberCopyAnim;
  engine::Ref<engine::GameObject> endlessPrize, endlessTakeShoot, endlessMultiPlayer, arrowLeft, zenCombo;
  engine::Ref<engine::GameObject> arrowUp, droneMessage, targetChest, raceLives, raceSaveKnife, boomAttempt;
  engine::Ref<engine::Text> arrowUpText;
  engine::Ref<engine::Animator> arrowUpAnim;
  std::vector<engine::Ref<engine::UiImage>> attemptsImages;
  std::vector<engine::Ref<engine::Text>> attemptsNumbers;
  engine::Ref<engine::Animator> attemptsAnim;
  engine::Ref<engine::UiImage> smileImage;
  engine::Ref<engine::Animator> smileAnim;
  // The smile pictures by the names the game manager's lists give.
  std::map<std::string, std::shared_ptr<engine::Sprite>> smileSprites;
  // The smile's tilt draws from its own source, so showing a smile changes no other draw.
  engine::Random smileRandom{7};
  engine::Ref<engine::Text> pricingCount, pricingCombo;
  engine::Ref<engine::Animator> pricingAnim;
  engine::Ref<engine::RectTransform> comboTimerRect;
  engine::Ref<engine::Animator> comboTimerAnim;
  float startWidthComboTimer = 0;

  bool newRecordNotifyShown = false;
  int raceTutorShown = 0;
  int recordTextPoints = 0;

  // Screen state.
  GuiState curGuiState = GuiState::Menu;
  GuiState prevGuiState = GuiState::Menu;
  bool modalWindowOpened = false;
  bool weaponSigned = false, achievementSigned = false, modesSigned = false;
  int fadeStatus = 0;

  // The seven full-screen windows, set in the scene.
  engine::Ref<engine::GameObject> menu, gamePlay, achivments, weapons, goldenShop, dailyPrize, modes;
  // The down button bar and its buttons (weapons, achievements, modes, coin bank).
  engine::Ref<engine::RectTransform> downButtonGroup;
  engine::Ref<engine::GameObject> collectButton, bagesButton, modesButton, moneyShopButton;
  std::vector<engine::Ref<engine::Text>> buttonsText;
  engine::Ref<engine::UiImage> weaponsButtonImage, achievementsButtonImage, modesButtonImage, goldenShopButtonImage;
  engine::Color activeColor = engine::Color::White();
  engine::Color nonActiveColor = engine::Color::White();
  engine::Ref<engine::Animator> signWeaponsAnim, signAchivmentsAnim, signModesAnim;
  // The pop-ups the back key closes, in the order they are checked, and the windows that
  // block the back key while active.
  std::vector<engine::Ref<engine::GameObject>> popUpWindows;
  engine::Ref<engine::GameObject> invitePopUp, raceTutor, achievementPopUp;
  engine::Ref<engine::GameObject> fpsGo, complexityGo;
  // The canvas group of the controller's own canvas (the developer console hides it).
  engine::Ref<engine::CanvasGroup> guiCanvasGroup;

  // The dimming layer.
  engine::Ref<engine::UiImage> fadeImage;

  // Pop-ups of the scene.
  engine::Ref<engine::GameObject> exitWindowGo, settingsPopUpGo, disclaimer, popUpNoConnection, popUpNewVersion;
  engine::Ref<engine::GameObject> newRecord, shareReward, newRecordTextGo, newRecordNotify, flash;
  engine::Ref<engine::Text> recordText;
  engine::Ref<engine::GameObject> fightTimer, fightBossMessage;
  // The Fight progress rows (both weapons' platforms), shown with the Fight read-outs.
  engine::Ref<engine::GameObject> fightPosition;
  engine::Ref<engine::GameObject> popUpReviveToReward, popUpWatchingVideoCD, popUpGameplayKnifeRewarded, popUpPause;
  engine::Ref<engine::GameObject> getGoldPopUpGo;
  engine::Ref<engine::Text> getGoldText;
  engine::Ref<engine::GameObject> popUpCloudSave, cloudLoading;
  engine::Ref<engine::Button> cloudSaveButton, cloudDownloadButton;
  engine::Ref<engine::Text> cloudResultText;
  engine::Ref<engine::GameObject> popUpRestoreCloudSave, dailyQuestsPopUp, popUpIdfa, closeIdfaButton;
  engine::Ref<engine::GameObject> storageAlarm, updateInfo;

  // The consent window and its controls, set in the scene.
  engine::Ref<engine::GameObject> gdprWindow;
  engine::Ref<engine::Toggle> agreePrivacyToggle;
  engine::Ref<engine::Button> gdprPlayNowButton;

  // Scene values: the bar's y with and without no-ads, the store page the new-version
  // pop-up opens, the seconds a cloud transfer may take before it is shown as an error.
  float downBarNoAdsY = 20, downBarBannerY = 50;
  std::string storePageUrl;
  float cloudAnswerTimeout = 30;

  // Pop-up protocol (also for the windows of other folders): each window holds at most one
  // dim and gives back only its own; from the press that closes it until it is deactivated
  // its buttons do nothing.
  bool OpenPopUp(engine::GameObject* popUp);
  void ClosePopUp(engine::GameObject* popUp, const char* trigger = "exit");
  // False while the pop-up is missing, inactive or closing.
  bool Live(engine::GameObject* popUp) const;

 private:
  engine::Task ShrinkComboTimer();
  engine::Task PlayReturningPlayer();
  engine::Task FadeTask(bool value);
  engine::Task CloudAnswerTimeout();
  // Screen buttons' shared sequence.
  enum class Bar { Weapons, Achivments, Modes, GoldenShop };
  bool CloseIfCurrent(GuiState screen);
  void CloseScreen(Bar bar, bool full);
  engine::UiImage* BarImage(Bar bar) const;
  void Sign(engine::Animator* anim, bool& flag, GuiState own, bool value);
  void Dim(engine::GameObject* popUp);
  void Undim(engine::GameObject* popUp);
  bool CheckBackButtonPopUp();
  void BackKey();

  ShopManager* shopManager_ = nullptr;
  AchivmentsManager* achivmentsManager_ = nullptr;
  GachaControl* gachaControl_ = nullptr;
  ParticlesManager* particlesManager_ = nullptr;
  GameManager* gameManager_ = nullptr;
  CameraControl* cameraControl_ = nullptr;
  GoldenShopControl* goldenShopControl_ = nullptr;
  ScreenShooter* screenShooter_ = nullptr;
  DailyPrizeControl* dailyPrizeControl_ = nullptr;
  CloudStorageControl* cloudStorageControl_ = nullptr;
  ModesManager* modesManager_ = nullptr;
  CloudSaveWrapper* cloudSaveWrapper_ = nullptr;

  bool needOpenModes_ = false;
  bool cloudRestoreActionWait_ = false;
  bool storageAlarmOpen_ = false;
  // The share reward marker was shown when this opening of the record card began, and the
  // reward was not paid yet.
  bool shareRewardPending_ = false;
  engine::TaskHandle fadeTask_;
  engine::TaskHandle cloudTimeoutTask_;
  engine::TaskHandle comboTimerTask_;
  float fadeAlpha_ = 0;
};

}  // namespace thunk
