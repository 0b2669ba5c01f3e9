// Game manager: wiring and start-up.
#include <optional>

#include "core/hub/GameManager.h"

#include "core/EventManager.h"
#include "core/LanguageManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/SoundManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/hub/SplashScreenController.h"
#include "modes/boom/BoomGeneration.h"
#include "modes/endless/EndlessGeneration.h"
#include "modes/fight/FightGeneration.h"
#include "modes/trees/DroneControl.h"
#include "play/CameraControl.h"
#include "play/Generator.h"
#include "play/RecordShootCameraControl.h"
#include "progression/AchivmentsManager.h"
#include "progression/GoldenShopControl.h"
#include "progression/PremiumRewardControl.h"
#include "progression/ShopManager.h"
#include "services/AdsManager.h"
#include "services/CloudSaveService.h"
#include "services/ScreenShooter.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/runtime/Application.h"
#include "engine/time/Clock.h"
#include "play/GamePlayModule.h"
#include "play/ModesManager.h"
#include "progression/PrizeParams.h"
#include "progression/RewardWindow.h"
#include "screens/FirstDateModule.h"
#include "screens/GuiManager.h"
#include "services/AdsModule.h"
#include "services/AnalyticsManager.h"
#include "services/CloudSaveWrapper.h"
#include "services/RemoteConfigPropertiesCollectorModule.h"
#include "screens/FirstDateGates.h"

namespace thunk {

// The two constants are declared apart; the build stops if they ever differ.
static_assert(GameManager::kFinishedState == first_date_gates::kFinished);

// The services are fetched first because the language check and LoadRecords below work through
// those references. Records are loaded here and not in Start, which already reads the consent flag
// from them.
void GameManager::Awake() {
  RegisterServices();
  SubscribePlayHandlers(true);
  gameState_ = ::thunk::GameState::Menu;

  // Without an input system the threshold field keeps its old value and the touch settings are
  // skipped.
  if (engine::Input* input = engine::Input::Current()) {
    dragThreshold = DragThresholdForDpi(engine::Application::ScreenDpi());
    input->SetDragThreshold(dragThreshold);
    // One touch only.
    input->SetMultiTouchEnabled(false);
  }
  engine::Application::SetTargetFrameRate(59);

  LoadRecords();

  needNewVersion = false;
  if (languageManager) languageManager->CheckLanguage();
  LastFocusTime = engine::Clock::Main().LocalNow();
}

void GameManager::OnDestroy() { SubscribePlayHandlers(false); }

// Copies the registry's references into fields once; the code below tests most of them before use,
// as a service may be absent from the scene.
void GameManager::RegisterServices() {
  guiManager = ServiceProvider::GuiManager();
  generator = ServiceProvider::Generator();
  adsManager = ServiceProvider::AdsManager();
  cameraControl = ServiceProvider::CameraControl();
  screenShooter = ServiceProvider::ScreenShooter();
  recordShootCameraControl = ServiceProvider::RecordShootCameraControl();
  goldenShopControl = ServiceProvider::GoldenShopControl();
  shopManager = ServiceProvider::ShopManager();
  premiumRewardControl = ServiceProvider::PremiumRewardControl();
  fightGeneration = ServiceProvider::FightGeneration();
  boomGeneration = ServiceProvider::BoomGeneration();
  languageManager = ServiceProvider::LanguageManager();
  rewardWindow = ServiceProvider::RewardWindow();
  endlessGeneration = ServiceProvider::EndlessGeneration();
  droneControl = ServiceProvider::DroneControl();
  modesManager = ServiceProvider::ModesManager();
  cloudSaveService = ServiceProvider::CloudSaveService();
  cloudSaveWrapper = ServiceProvider::CloudSaveWrapper();
  splashScreenController = ServiceProvider::SplashScreenController();
}

void GameManager::SubscribePlayHandlers(bool subscribe) {
  // Makes repeated calls harmless: a second subscribe would otherwise add every handler twice, so
  // that one event ran it two times.
  if (subscribe == subscribed_) return;
  subscribed_ = subscribe;
  // One list serves both directions, so whatever is added on Awake is removed on OnDestroy. A null
  // target is skipped, which leaves the handlers on this manager bound even when gamePlayModule is
  // not set.
  auto bind = [subscribe](auto& event, auto* target, auto method) {
    if (!target) return;
    if (subscribe)
      event.Add(target, method);
    else
      event.Remove(target, method);
  };
  GamePlayModule* play = gamePlayModule.Get();
  if (!play && subscribe) engine::Log::Error("[GameManager] gamePlayModule not set: play handlers not subscribed");
  bind(EventManager::onGamePlay, play, &GamePlayModule::GameStart);
  bind(EventManager::onSetWeapon, play, &GamePlayModule::SetWeapon);
  bind(EventManager::onGameOver, this, &GameManager::GameOver);
  bind(EventManager::onRestart, play, &GamePlayModule::Restart);
  bind(EventManager::onMenu, play, &GamePlayModule::Menu);
  bind(EventManager::onKnifeTurned, play, &GamePlayModule::TurnKnife);
  bind(EventManager::onChangeWeapon, play, &GamePlayModule::ChangeWeapon);
  bind(EventManager::onFirstGeneration, play, &GamePlayModule::PrepareWeapon);
  bind(EventManager::onSwitchMode, play, &GamePlayModule::SwitchMode);
  bind(EventManager::onKnifeTarget, play, &GamePlayModule::KnifeTarget);
  bind(EventManager::onKnifeThrusted, play, &GamePlayModule::KnifeThrusted);
  bind(EventManager::onContinueTarget, play, &GamePlayModule::CalcTargetStats);
  bind(EventManager::onKnifeSwiped, play, &GamePlayModule::OnKnifeSwiped);
  bind(EventManager::onKnifeRevive, this, &GameManager::Revive);
  bind(EventManager::onGamePlayStarted, this, &GameManager::OnGamePlayStarted);
}

void GameManager::GameOver(engine::Collider*) {
  if (gamePlayModule) gamePlayModule->GameOver();
}

// These accessors follow pdCollector without a test, so callers check it first, as Start,
// NeedTutor and GDPRPlayNow do. They return references into the collector, so a write through them
// changes the record in memory directly.
PlayerData& GameManager::Data() const { return pdCollector->playerData; }
PlayerDataU1& GameManager::DataU1() const { return pdCollector->playerDataU1; }
PlayerDataU2& GameManager::DataU2() const { return pdCollector->playerDataU2; }
PlayerDataU4& GameManager::DataU4() const { return pdCollector->playerDataU4; }
PlayerDataU5& GameManager::DataU5() const { return pdCollector->playerDataU5; }
PlayerDataU6& GameManager::DataU6() const { return pdCollector->playerDataU6; }
PlayerDataU7& GameManager::DataU7() const { return pdCollector->playerDataU7; }
PlayerDataU8& GameManager::DataU8() const { return pdCollector->playerDataU8; }
PlayerDataU9& GameManager::DataU9() const { return pdCollector->playerDataU9; }
PlayerDataU11& GameManager::DataU11() const { return pdCollector->playerDataU11; }

int GameManager::DragThresholdForDpi(float dpi) {
  // Written as a negated test so that NaN, for which every comparison is false, also gives 0.
  if (!(dpi > 0)) return 0;
  // Scales 15 pixels at 210 dpi in whole numbers, multiplying before dividing to keep precision:
  // 320 dpi gives 4800 / 210 = 22, and 96 dpi gives 1440 / 210 = 6. Below 14 dpi the result is 0.
  return static_cast<int>(dpi) * 15 / 210;
}

int GameManager::FirstDateState() const {
  // Without the module the state reads as 0, and callers compare that with kNewPlayerMaxState like
  // any other state.
  return firstDateModule ? static_cast<int>(firstDateModule->State()) : 0;
}

namespace {

// The onboarding record is lost (missing, or stored but unreadable) while other records of
// the profile exist: a player who has been here before, not a new one.
bool OnboardingRecordLost(PlayerDataCollectorModule& store) {
  engine::Preferences& prefs = engine::Preferences::Main();
  bool otherRecords = false;
  // One stored key is enough. A first launch has none, so it does not count as a lost record and
  // LoadRecords may reset it.
  for (int i = 0; i < 11; ++i) otherRecords = otherRecords || prefs.HasKey(PlayerDataCollectorModule::PlayerDataKeys[i]);
  return otherRecords && !store.OnboardingRecordLoaded();
}

}  // namespace

// Connects the record store to the generator and the onboarding module without the store knowing
// either. The hooks hold a Ref and test it on each call, so one that fires after the manager or
// the module has gone does nothing.
void GameManager::WireRecordsHooks() {
  PlayerDataCollectorModule* store = pdCollector.Get();
  if (!store) return;
  // The generator and the onboarding module at the time of the call.
  engine::Ref<GameManager> manager(this);
  // The order is load, save, reset. The first two lambdas take the same argument, so swapping them
  // would still compile and would overwrite state where it should be read.
  store->generatorHook = {
      [manager](PlayerDataCollectorModule& records) {
        if (manager && manager->generator) manager->generator->LoadGeneratorParams(records.playerData, records.playerDataU2);
      },
      [manager](PlayerDataCollectorModule& records) {
        if (manager && manager->generator) manager->generator->SaveGeneratorParams(records.playerData, records.playerDataU2);
      },
      [manager] {
        if (manager && manager->generator) manager->generator->ResetData();
      }};
  store->onboardingHook = {
      [manager](PlayerDataCollectorModule&) {
        if (manager && manager->firstDateModule) manager->firstDateModule->LoadState();
      },
      [manager](PlayerDataCollectorModule&) {
        if (manager && manager->firstDateModule) manager->firstDateModule->SaveState();
      },
      [manager] {
        if (manager && manager->firstDateModule) manager->firstDateModule->ResetData();
      }};
}

// The records, the old-profile upgrade and the new-player reset.
void GameManager::LoadRecords() {
  PlayerDataCollectorModule* store = pdCollector.Get();
  if (!store) {
    engine::Log::Error("[GameManager] pdCollector not set: records not loaded");
    return;
  }
  // Comes before every check below, since they read the loaded records and the onboarding state.
  store->LoadPlayerData();

  // A profile saved before the onboarding existed: the onboarding counts as done.
  if (!Data().swipeTutor) {
    LoadShopAndAchievements();
    // Has to come before the state check below, which reads the state anew: a profile upgraded
    // here must not be taken for a new player and wiped.
    if (firstDateModule) firstDateModule->SetFinished();
    if (modesManager) modesManager->UnlockAllModes();
    // Marks the upgrade as done, so later loads of this record skip the branch.
    Data().swipeTutor = true;
  }

  if (FirstDateState() <= first_date_gates::kNewPlayerMaxState) {
    // A state that did not load (its record missing or unreadable) beside records that
    // did is an established player whose onboarding record was lost: never wipe it.
    if (OnboardingRecordLost(*store)) {
      engine::Log::Warning("[GameManager] onboarding state not loaded for an existing profile: marked finished");
      if (firstDateModule) firstDateModule->SetFinished();
    } else {
      // The order matters: the cleared records are saved before the load, which would otherwise
      // bring the old stored ones back.
      store->ResetAllPlayerData();
      store->SavePlayerData();
      store->LoadPlayerData();
    }
  }

  // Runs after a possible reset, so the shop and the achievements take their state from the final
  // records. On the upgrade path this is their second load.
  LoadShopAndAchievements();
}

// The shop and the achievements take their state from the records.
void GameManager::LoadShopAndAchievements() {
  if (shopManager) shopManager->LoadShopData(false);
  if (AchivmentsManager* achievements = ServiceProvider::AchivmentsManager()) achievements->LoadAchivmentsData();
}

void GameManager::Start() {
  // The reactions play on the frame a throw ends.
  for (const char* sound : {"smileGood", "smileBad", "smileVeryBad"}) SoundManager::Preload(sound);
  SetCoins(Coins());
  // The test of pdCollector guards DataU6. Without consent, or without records, the consent window
  // opens instead and GDPRPlayNow later makes the NeedTutor call that is left out here.
  if (pdCollector && DataU6().policyAgree)
    NeedTutor();
  else if (guiManager)
    guiManager->ButtonSetGDPR(true);
  if (adsModule) adsModule->SetAdsCD();
  gameManagerInited = true;
  if (adsModule) adsModule->ActivateADS();
  GetAdvertisingID();
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->TrackUserStatusAttribution();
}

// Sends a new player on to the install reward or straight into play; an established one stays
// where they are and only has the info version raised. Versions 0 and 1 become 2, while 3 stays 3.
void GameManager::NeedTutor() {
  if (!pdCollector) return;
  if (FirstDateState() <= first_date_gates::kNewPlayerMaxState) {
    if (NeedInstallReward)
      SetInstallRewardWindow();
    else
      SetDisclaimerPlace();
    DataU4().updateInfoVersion = 2;
  } else if (DataU4().updateInfoVersion <= 1) {
    DataU4().updateInfoVersion = 2;
  }
}

void GameManager::GDPRPlayNow() {
  if (pdCollector) {
    // Recorded before the calls below, so ActivateADS and NeedTutor already run with the consent
    // in place.
    DataU6().policyAgree = true;
    DataU6().date = JsonDateTime(engine::Clock::Main().LocalNow());
    // Consent given again: a withdrawal still pending is void.
    DataU6().needForgetMe = false;
  }
  if (adsModule) adsModule->ActivateADS();
  if (guiManager) guiManager->ButtonSetGDPR(false);
  // Picks up the start-up path where Start left it to wait for consent.
  NeedTutor();
}

void GameManager::SetInstallRewardWindow() {
  // A missing collector gives 0, which the range check below turns into no gift.
  const int number = rcPropertiesCollector ? rcPropertiesCollector->InstallRewardKnifeNumber() : 0;
  // Weapon numbers are 1-based; the last weapon cannot be given this way, and a number
  // below 1 is no gift.
  if (number < 1 || number > GetAllWeaponsCount() - 1 || !rewardWindow) {
    SetDisclaimerPlace();
    return;
  }
  PrizeParams prize;
  prize.prizeType = PrizeType::Knife;
  prize.knifeIndex = number - 1;
  // Play starts only when the window calls back. The callback holds a plain this, so the manager
  // has to be alive at that moment.
  rewardWindow->ButtonCollectGift(prize, [this] { SetDisclaimerPlace(); });
}

void GameManager::SetDisclaimerPlace() { EventManager::GamePlay(); }

void GameManager::StartFirstDate() {
  if (firstDateModule) firstDateModule->InitFirstDate();
}

void GameManager::GetAdvertisingID() {
  AnalyticsManager* analytics = AnalyticsManager::Instance();
  if (!analytics) return;
  // The answer may come after this object has gone; the Ref then gives null and the id is dropped,
  // where a captured this would dangle.
  engine::Ref<GameManager> self(this);
  analytics->RequestAdvertisingId([self](const std::string& id) {
    if (GameManager* manager = self.Get()) manager->SetAdvertisingID(id);
  });
}

void GameManager::SetAdvertisingID(const std::string& id) {
  // Kept even when there is no cloud wrapper to pass it on to.
  advertisingID_ = id;
  if (cloudSaveWrapper) cloudSaveWrapper->SetIdfa(id);
}

}  // namespace thunk
