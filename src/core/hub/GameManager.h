#pragma once
// The central component of the main scene. It brings the game up (records, consent, the
// new-player start, the ad service), holds the run's global state (game state, coins,
// premium, club and no-ads, the current mode), reacts to pause and focus, and offers the
// small hooks that play, the level objects and the screens call. Its operations live in
// one source per concern: GameManager.cpp (start-up), GameManagerCoins.cpp,
// GameManagerModes.cpp, GameManagerPause.cpp and GameManagerPlayHooks.cpp.
// Nothing here saves unless its comment says so.
#include <cstdint>
#include <string>
#include <vector>

#include "core/types/GameState.h"
#include "engine/base/Object.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/time/DateTime.h"
#include "core/types/GameMode.h"
#include "core/types/GuiState.h"

namespace engine {
class Collider;
}

namespace thunk {

class DroneControl;
class InternetConnectionModule;
class GamePlayModule;
class AdsModule;
class ComplexityModule;
class RemoteConfigPropertiesCollectorModule;
class PlayerDataCollectorModule;
class FirstDateModule;
class GameplayKnifeRewardedControl;
class GameOverInterstitialModule;
class RequestIdfaModule;
class TutorialModule;
class GuiManager;
class Generator;
class AdsManager;
class CameraControl;
class ScreenShooter;
class RecordShootCameraControl;
class GoldenShopControl;
class ShopManager;
class PremiumRewardControl;
class FightGeneration;
class BoomGeneration;
class LanguageManager;
class RewardWindow;
class EndlessGeneration;
class ModesManager;
class CloudSaveService;
class CloudSaveWrapper;
class SplashScreenController;
struct PlayerData;
struct PlayerDataU1;
struct PlayerDataU2;
struct PlayerDataU4;
struct PlayerDataU5;
struct PlayerDataU6;
struct PlayerDataU7;
struct PlayerDataU8;
struct PlayerDataU9;
struct PlayerDataU11;

class GameManager : public engine::Component {
 public:
  // Onboarding states the game manager compares with.
  static constexpr int kFinishedState = 38;  // first_date_gates::kFinished (checked in GameManager.cpp)

  // --- start-up (GameManager.cpp) -------------------------------------------------------
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The new-player branch: play at once (after the install gift when one is due).
  void NeedTutor();
  // The consent window's accept button.
  void GDPRPlayNow();
  // Opens the install-link gift, or starts play when the remote weapon number is out of range.
  void SetInstallRewardWindow();
  // Starts play (fires onGamePlay).
  void SetDisclaimerPlace();
  // Starts the onboarding; the rules of play call it at every start of play.
  void StartFirstDate();
  // Asks the attribution service for the advertising identifier.
  void GetAdvertisingID();
  const std::string& AdvertisingID() const { return advertisingID_; }
  // Keeps the identifier and hands it to the cloud-save client.
  void SetAdvertisingID(const std::string& id);

  // Lets the generator and the onboarding module keep their state in pdCollector's records;
  // the scene builder calls it once pdCollector is set.
  void WireRecordsHooks();

  // Drag threshold in pixels for a screen density in dots per inch (0 when unknown).
  static int DragThresholdForDpi(float dpi);
  // The onboarding state (0 when there is no onboarding module).
  int FirstDateState() const;

  // --- state (GameManager.cpp) ----------------------------------------------------------
  ::thunk::GameState GameState() const { return gameState_; }
  void SetGameState(::thunk::GameState state) { gameState_ = state; }

  // The records, through the player-data owner.
  PlayerData& Data() const;
  PlayerDataU1& DataU1() const;
  PlayerDataU2& DataU2() const;
  PlayerDataU4& DataU4() const;
  PlayerDataU5& DataU5() const;
  PlayerDataU6& DataU6() const;
  PlayerDataU7& DataU7() const;
  PlayerDataU8& DataU8() const;
  PlayerDataU9& DataU9() const;
  PlayerDataU11& DataU11() const;

  // --- coins, premium, club and no-ads (GameManagerCoins.cpp) ----------------------------
  int Coins() const;
  // Stores the balance, shows it and lets the shop re-mark affordable weapons.
  void SetCoins(int coins);
  // Earns coins: below 1 nothing; sums saturate at the 32-bit maximum.
  void SetMoney(int money);
  // Spends coins: 0 nothing; a negative amount or one above the balance is refused with a
  // warning.
  void SpendMoney(int money);
  // Coins of the coin bank: below 1 nothing; otherwise saves all records and posts them to
  // the cloud.
  void SetPurchasedCoins(int coins);
  void CheckCoinsPurchased(int coins);
  void SetFirstDateMoney();
  void CloudMessagingReward(int coins);
  void SetPricing();
  int Price() const { return price_; }
  int ShareNewRecordReward() const { return shareNewRecordReward; }
  float TreesFlagHeight() const;
  void SetTreesFlagHeight(float value);

  bool IsNoAdsPurchased() const;
  bool IsAnyPremiumActivated() const { return ProfessionalClubActivated || PremiumActivated; }
  int GetProfessionalClubCoinsMultiplier() const { return ProfessionalClubActivated ? 3 : 1; }
  // Grant or withdraw once the start step and the splash screen are both done.
  void Premium(bool activate);
  void ProfessionalClub(bool activate);
  void PremiumActivate();
  void PremiumDeactivate();
  void ProfessionalClubActivate();
  void ProfessionalClubDeactivate();
  void CheckPremiumDailyReward();
  void NoAdsPurchased();
  void StarterPackPurchased();
  bool IsStarterPackPurchase() const;

  // --- modes (GameManagerModes.cpp) -----------------------------------------------------
  GameMode GetGeneratorMode() const;
  // Next (true) or previous (false) mode of the cycle.
  void SetNewMode(bool next);
  // Mode of card index 0 to 7; any other index re-fires the current mode.
  void SetNewMode(int index);
  // Nothing for None.
  void SetNewMode(GameMode mode);
  // Nothing for None or the current mode.
  void SetUpMode(GameMode mode);
  void SendChangeModeEvents(GameMode mode, int modeIndex);
  static GameMode NextMode(GameMode mode, bool next);
  static GameMode ModeOfCard(int index, GameMode current);

  // --- pause, focus and session (GameManagerPause.cpp) -----------------------------------
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;
  // Whole seconds of game clock since the last session end (halves to even).
  int GetCurrentSessionTime() const;
  // Adds the whole seconds of game clock since the last call to PlayerDataU9.allGameTime and
  // returns the total; the fraction left over is carried to the next call.
  int GetAllGameTime();
  void EndCurrentSession();
  // Game clock: seconds of the frame loop since the program started.
  double GameClock() const;

  // --- play hooks (GameManagerPlayHooks.cpp) --------------------------------------------
  void SetSinglePoint(int singlePoint);
  void ApplySinglePoint(int singlePoint);
  int GetActualNumberStat() const;
  void SetPoints() {}
  void SetThrows();
  engine::Vector3 GetAdaptiveForce(const engine::Vector3& force) const;
  void ReviveToReward();
  void ButtonReviveYes();
  void ButtonReviveNo();
  void Revive();
  void SetSmile(bool playGood, bool playBad);
  void FullRecordTakeScreenshoot(int stats);
  void ShootEndlessRecord();
  bool NeedShareReward();
  void NeedNewVersion();
  void IsNeedNewVersionPopUp();
  void NeedCloudRestorePopUp() { NeedCloudRestore = true; }
  void CheckNeedCloudRestorePopUp();
  void CheckNeedOpenDailyQuests();
  void OnGamePlayStarted();
  void FightModeStartTimer();
  void ActivateFightMode();
  bool IsFightLevelUnlocked() const;
  void SetClickDetector(bool value);
  void ClickDetectorPointerDown();
  const std::vector<engine::Transform*>& GetAllWeapons() const { return weapons; }
  int GetAllWeaponsCount() const { return static_cast<int>(weapons.size()); }
  void CameraShake();
  GuiState GetGuiState() const;
  void SetLanguage(const std::string& language);
  void GeneratorEndlessTVInit();

  // --- set in the scene -----------------------------------------------------------------
  std::vector<engine::Transform*> weapons;
  engine::Ref<DroneControl> droneControl;
  engine::Ref<InternetConnectionModule> internetConnectionModule;
  engine::Ref<GamePlayModule> gamePlayModule;
  engine::Ref<AdsModule> adsModule;
  engine::Ref<ComplexityModule> complexityModule;
  engine::Ref<RemoteConfigPropertiesCollectorModule> rcPropertiesCollector;
  engine::Ref<PlayerDataCollectorModule> pdCollector;
  engine::Ref<FirstDateModule> firstDateModule;
  engine::Ref<GameplayKnifeRewardedControl> gameplayKnifeRewardedControl;
  engine::Ref<GameOverInterstitialModule> gameOverInterstitialModule;
  engine::Ref<RequestIdfaModule> requestIdfaModule;
  engine::Ref<TutorialModule> tutorialModule;  // kept only; nothing calls it
  engine::Ref<engine::GameObject> clickDetector;
  // Reaction sprites by name.
  std::vector<std::string> goodSmiles, badSmiles, veryBadSmiles;
  int shareNewRecordReward = 0;
  int onFocusDailyPrizeTime = 0;      // minutes
  int onFocusCloudSaveCheckTime = 0;  // minutes
  float treesAdaptiveRatio = 1;
  float raceAdaptiveRatio = 1;
  float boomAdaptiveRatio = 1;
  float dailyQuestAutoOpenTime = 0;  // game-clock seconds

  // --- taken from the registry at creation, in this order ---------------------------------
  engine::Ref<GuiManager> guiManager;
  engine::Ref<Generator> generator;
  engine::Ref<AdsManager> adsManager;
  engine::Ref<CameraControl> cameraControl;
  engine::Ref<ScreenShooter> screenShooter;
  engine::Ref<RecordShootCameraControl> recordShootCameraControl;
  engine::Ref<GoldenShopControl> goldenShopControl;
  engine::Ref<ShopManager> shopManager;
  engine::Ref<PremiumRewardControl> premiumRewardControl;
  engine::Ref<FightGeneration> fightGeneration;
  engine::Ref<BoomGeneration> boomGeneration;
  engine::Ref<LanguageManager> languageManager;
  engine::Ref<RewardWindow> rewardWindow;
  engine::Ref<EndlessGeneration> endlessGeneration;
  engine::Ref<ModesManager> modesManager;
  engine::Ref<CloudSaveService> cloudSaveService;
  engine::Ref<CloudSaveWrapper> cloudSaveWrapper;
  engine::Ref<SplashScreenController> splashScreenController;

  // --- run state (not saved) ------------------------------------------------------------
  bool ProfessionalClubActivated = false;
  bool PremiumActivated = false;
  bool DailyQuestsAlreadyOpen = false;
  bool NeedInstallReward = false;
  bool CompleteDrag = false;
  bool LockPause = false;
  bool ShowAds = false;
  bool NeedCloudRestore = false;
  bool IsDorvexFriendsPlayed = false;
  bool IsCloudUserSigned = false;
  bool IsInternetAvaliable = false;
  int ClimbSessionDroneKickedOut = 0;
  int TargetSessionBoxReceived = 0;
  engine::DateTime LastFocusTime;  // local
  bool gameManagerInited = false;
  bool needNewVersion = false;
  int smileGameOverCount = 0;
  double lastSessionFocusTime = 0;  // game-clock seconds
  double lastGameTimeAdd = 0;       // game-clock seconds
  // Drag threshold set on the input system at creation (pixels; -1 when there was none).
  int dragThreshold = -1;

 private:
  void RegisterServices();
  void SubscribePlayHandlers(bool subscribe);
  void LoadRecords();
  void LoadShopAndAchievements();
  // Play-handler of onGameOver: the rules of play take it without the collider.
  void GameOver(engine::Collider* collider);
  engine::Task WaitThenRun(bool premium, bool activate);
  engine::Task CheckNeedOnFocusAds();
  void CheckNeedDailyPrizeWindow();
  void CheckNeedSyncCloudTime();
  void SaveAll();
  void ShowSmile(const std::vector<std::string>& sprites, const char* sound);
  double MinutesSinceLastFocus() const;

  ::thunk::GameState gameState_ = ::thunk::GameState::Menu;
  std::string advertisingID_;
  int price_ = 0;
  bool subscribed_ = false;
};

}  // namespace thunk
