/*
 * Assembles the game's main scene in code: services, modules, screens, levels, weapons and
 * effects, with their settings read from JSON. The constructor loads the shared data; Build then
 * creates the ClassProvider, fills it with services, adds the modules and passes the results from
 * one builder to the next. Objects are grouped under named roots that Root creates on first use,
 * and settings come by section from Tuning. The order inside Build matters, because later steps
 * read references that earlier ones have set, and the awake order is written near the end, when
 * the components exist.
 */
#include "scene/MainSceneBuilder.h"

#include "core/BuildVersion.h"
#include "core/hub/ClassProvider.h"
#include "core/hub/GameManager.h"
#include "core/LanguageManager.h"
#include "core/LocalizationManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "play/SoundController.h"
#include "core/hub/SplashScreenController.h"
#include "modes/boom/BoomGeneration.h"
#include "modes/endless/EndlessGeneration.h"
#include "modes/fight/FightGeneration.h"
#include "modes/fight/FightPositionCounter.h"
#include "modes/meditation/MediationGeneration.h"
#include "modes/race/RaceGeneration.h"
#include "modes/target/TargetGeneration.h"
#include "modes/trees/DroneControl.h"
#include "modes/trees/TreesGeneration.h"
#include "play/bots/BotsManager.h"
#include "play/CameraControl.h"
#include "play/ComplexityModule.h"
#include "modes/race/RaceSaveKnifeControl.h"
#include "play/GamePlayModule.h"
#include "play/GoldenRushControl.h"
#include "play/Generator.h"
#include "play/ModesManager.h"
#include "play/ParticlesManager.h"
#include "play/PointsControl.h"
#include "play/RecordShootCameraControl.h"
#include "scene/CameraBuilder.h"
#include "progression/AchivmentsControl.h"
#include "progression/PrizeCostControl.h"
#include "progression/AchivmentsManager.h"
#include "scene/AchivmentsScreen.h"
#include "progression/DailyPrizeControl.h"
#include "progression/DailyQuestsControl.h"
#include "scene/DailyQuestsBuilder.h"
#include "progression/GachaControl.h"
#include "progression/GoldenShopControl.h"
#include "progression/PremiumRewardControl.h"
#include "progression/RewardWindow.h"
#include "progression/ShopManager.h"
#include "progression/WeaponPreview3D.h"
#include "screens/FirstDateModule.h"
#include "screens/GuiManager.h"
#include "screens/TextNotificationManager.h"
#include "scene/AboutBuilder.h"
#include "scene/PlayScreenBuilder.h"
#include "screens/TutorSoundReciever.h"
#include "screens/TutorialModule.h"
#include "scene/SplashBuilder.h"
#include "services/AdsManager.h"
#include "services/AdsModule.h"
#include "services/AnalyticsEventsControl.h"
#include "services/AnalyticsManager.h"
#include "services/CloudSaveService.h"
#include "services/CloudSaveWrapper.h"
#include "services/CloudStorageControl.h"
#include "services/CrossPromoControl.h"
#include "services/GameOverInterstitialModule.h"
#include "services/GameplayKnifeRewardedControl.h"
#include "services/InternetConnectionModule.h"
#include "services/PushNotificationManager.h"
#include "services/RemoteConfigControl.h"
#include "services/RemoteConfigPropertiesCollectorModule.h"
#include "services/PredictedEvents.h"
#include "services/RemoteDate.h"
#include "services/SocialSdkControl.h"
#include "services/UpdateVersionReceiver.h"
#include "services/RequestIdfaModule.h"
#include "services/RewardedCrossPromoControl.h"
#include "services/ScreenShooter.h"
#include "services/SocialHelper.h"
#include "services/DeepLinksControl.h"
#include "services/PushMessagingControl.h"
#include "services/RealtimeDatabaseControl.h"
#include "scene/ServicesBuilder.h"
#include "services/WeaponsPackRemoteHandler.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "scene/ConsentScreen.h"
#include "scene/GuiBuilder.h"
#include "scene/RewardsBuilder.h"
#include "scene/CounterBarsBuilder.h"
#include "scene/EndlessBuilder.h"
#include "scene/BoomBuilder.h"
#include "scene/TargetBuilder.h"
#include "scene/MeditationBuilder.h"
#include "scene/FightBuilder.h"
#include "scene/FightScreenBuilder.h"
#include "scene/LevelBuilder.h"
#include "scene/GoldenRushBannerBuilder.h"
#include "scene/ParticlesBuilder.h"
#include "scene/PointsBuilder.h"
#include "scene/ModesScreen.h"
#include "scene/AdWindowsBuilder.h"
#include "scene/OnboardingBuilder.h"
#include "scene/AdsBuilder.h"
#include "scene/CloudBuilder.h"
#include "scene/OnlineBuilder.h"
#include "scene/WeaponsScreen.h"
#include "scene/PropsBuilder.h"
#include "scene/RaceBuilder.h"
#include "scene/RaceScreensBuilder.h"
#include "scene/TreesLevelBuilder.h"
#include "scene/SceneData.h"
#include "scene/DeveloperConsole.h"
#include "scene/SettingsScreen.h"
#include "screens/ModesScreenControl.h"
#include "screens/SettingsControl.h"
#include "scene/TouchSurfaceBuilder.h"
#include "scene/WeaponBuilder.h"
#include "scene/WeaponPreviewBuilder.h"
#include "play/KnifesJsonParametrs.h"
#include "play/SetKnifeThrustParametrs.h"

namespace thunk::scene {

// Loads the data that several build steps share, so that they all work from one copy. A failed
// load doesn't stop the build: the member keeps its initial value. For Scene/MainScene nothing is
// logged here; Tuning then answers with an empty object for a section it can't find, and the
// settings fall back to their defaults.
MainSceneBuilder::MainSceneBuilder(engine::World& world, SceneOptions options) : world_(world), options_(options) {
  if (auto tuning = engine::Resources::LoadJson("Scene/MainScene")) tuning_ = std::move(*tuning);
  if (auto level = engine::Resources::LoadJson("Scene/TestLevel"); level && level->is_object())
    testLevel_ = std::move(*level);
  else
    engine::Log::Error("[MainSceneBuilder] Scene/TestLevel is missing");
  if (auto particles = engine::Resources::LoadJson("Scene/Particles"); particles && particles->is_object())
    particles_ = std::move(*particles);
  else
    engine::Log::Error("[MainSceneBuilder] Scene/Particles is missing");
  if (auto kinds = engine::Resources::LoadJson("Platforms/Platforms"); kinds && kinds->is_object())
    platformKinds_ = std::move(*kinds);
  else
    engine::Log::Error("[MainSceneBuilder] Platforms/Platforms is missing");
}

// Finds the root by name or creates it at the top of the world, so two calls with "Level" return
// the same transform. The cache holds plain pointers: a root must not be destroyed while the
// builder is still in use.
engine::Transform* MainSceneBuilder::Root(const std::string& name) {
  for (auto& [rootName, root] : roots_)
    if (rootName == name) return root;
  engine::Transform* root = &world_.CreateGameObject(name)->GetTransform();
  roots_.emplace_back(name, root);
  return root;
}

// Returns a reference into tuning_, or to one shared empty object when the section is absent or
// isn't an object. Callers can therefore ask for keys with defaults without testing the section
// first. The reference holds only as long as tuning_ isn't replaced.
const engine::Json& MainSceneBuilder::Tuning(const std::string& section) const {
  static const engine::Json empty = engine::Json::object();
  auto it = tuning_.find(section);
  return it != tuning_.end() && it->is_object() ? *it : empty;
}

// The settings pop-up on its own canvas over the dimming layer, hidden until the screen
// controller opens it.
void MainSceneBuilder::BuildSettings(GuiManager& gui, GameManager& gameManager) {
  engine::GameObject* canvas = world_.CreateGameObject("SettingsCanvas", Root("Screens"));
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::CanvasScaler>(engine::CanvasScalerDef{.matchWidthOrHeight = 0.5f});
  // The sorting orders set in these files are 4 for the modes screen, 10 for the settings and 20
  // for the consent window. A new canvas that has to lie between two of them needs a number in
  // that gap.
  canvas->AddComponent<engine::Canvas>(engine::CanvasDef{.sortingOrder = 10});
  SettingsControl* settings = BuildSettingsScreen(world_, &canvas->GetTransform(), Tuning("SettingsScreen"));
  AddSettingsPopUpButtons(world_, *settings, Tuning("SettingsScreen"), gui, gameManager);
  gui.settingsPopUpGo = &settings->GetGameObject();
  // The window is registered twice: by its own field and in the list of pop-ups.
  gui.popUpWindows.emplace_back(gui.settingsPopUpGo);
  // A player build has no console at all: no hidden element, no codes loaded.
  if (DeveloperConsolePlaced() && settings->mainGO)
    if (std::optional<CheatsData> codes = CheatsData::Load())
      BuildDeveloperConsole(world_, Root("Screens"), *settings->mainGO, std::move(*codes));
}

// The consent window on its own canvas above the settings, hidden until the screen
// controller shows it.
void MainSceneBuilder::BuildConsent(GuiManager& gui, GameManager& gameManager) {
  engine::GameObject* canvas = world_.CreateGameObject("ConsentCanvas", Root("Screens"));
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::CanvasScaler>(engine::CanvasScalerDef{.matchWidthOrHeight = 0.5f});
  canvas->AddComponent<engine::Canvas>(engine::CanvasDef{.sortingOrder = 20});
  BuildConsentScreen(world_, &canvas->GetTransform(), Tuning("ConsentScreen"), gui, gameManager);
}

// The modes screen's window is the screen controller's modes window, under the controller's
// canvas (so the down bar and the pop-ups draw over it); the down bar's modes button opens it,
// in place of the screen's own plain button.
void MainSceneBuilder::AttachModesScreen(GuiManager& gui) {
  // Looks through the direct children of "Screens" for the first one whose control has a window,
  // and stops there. The modes screen must already be built under that root, otherwise only the
  // error below is logged.
  for (engine::Transform* child : Root("Screens")->Children()) {
    auto* control = child->GetGameObject().GetComponent<ModesScreenControl>();
    if (!control || !control->modesWindow) continue;
    if (auto* canvas = child->GetGameObject().GetComponent<engine::Canvas>()) canvas->SetSortingOrder(4);
    if (control->modesButton) control->modesButton->SetActive(false);
    // The button is hidden first and the reference cleared afterwards; the other way round there
    // would be nothing left to hide through.
    control->modesButton = nullptr;
    // The controller's previous modes object is switched off, not destroyed, before its field
    // moves to the new window. Skipping this would leave the old object as it was, with no
    // reference to it in that field.
    if (gui.modes) gui.modes->SetActive(false);
    gui.modes = control->modesWindow;
    return;
  }
  engine::Log::Error("[MainSceneBuilder] no modes screen: the modes window stays empty");
}

CameraControl* MainSceneBuilder::BuildCamera() { return CameraBuilder(world_).Build(Root("Play"), testLevel_); }
RecordShootCameraControl* MainSceneBuilder::BuildRecordCamera() { return CameraBuilder(world_).BuildRecordCamera(Root("Play")); }

// Runs the whole assembly once, from registry to awake order. Fields tested with "if" may be
// empty. Others, such as gameManager, guiManager, adsManager, splashScreenController,
// fightGeneration and botsManager, are dereferenced directly, so the service list has to supply
// them.
void MainSceneBuilder::Build() {
  engine::GameObject* providerObject = world_.CreateGameObject("ClassProvider");
  ClassProvider* provider = providerObject->AddComponent<ClassProvider>();

  // Services handed out by the registry, in the order of its list.
#define THUNK_BUILD_SERVICE(Type, field, folder) provider->field = Service<Type>(folder, #Type);
  // The macro turns each entry of the list into one assignment: Service gets the type, the folder
  // and the type's name as text, and its result goes into the provider's field. The rest of Build
  // reads these fields, so nothing that needs a service can move above this line.
  THUNK_SERVICES(THUNK_BUILD_SERVICE)
#undef THUNK_BUILD_SERVICE
  if (provider->screenShooter) ConfigureSharing(Tuning("ScreenShooter"), *provider->screenShooter);
  if (provider->pushNotificationManager)
    ConfigureReminders(Tuning("PushNotificationManager"), *provider->pushNotificationManager);
  // Joins two services to each other, which is possible only after the whole list has been
  // created. With either one absent the screenshot service keeps the camera reference it has.
  if (provider->screenShooter && provider->recordShootCameraControl)
    provider->screenShooter->recordCamera = provider->recordShootCameraControl->cam;

  // Modules the game manager hands out through its fields.
  GameManager* gameManager = provider->gameManager.Get();
  // The module is kept in a local variable because it is configured first and assigned to the game
  // manager further down.
  InternetConnectionModule* connection = Add<InternetConnectionModule>("Services", "InternetConnectionModule");
  ConfigureOnline(Tuning("Online"), *connection);
  ConfigureCloud(Tuning("CloudSave"), provider->cloudSaveService.Get(), provider->cloudSaveWrapper.Get(),
                 provider->cloudStorageControl.Get());
  ConfigureAds(Tuning("AdsManager"), *provider->adsManager);
  ConfigureCrossPromo(Tuning("RewardedCrossPromoControl"), *provider->rewardedCrossPromoControl);
  Add<RemoteDate>("Services", "RemoteDate");
  // This receiver and the version checker below take the same constant, so they can't disagree
  // about the version that is running.
  Add<UpdateVersionReceiver>("Services", "UpdateVersionReceiver")->currentUpdate = kBuildVersion;
  Add<VersionChecker>("Services", "VersionChecker")->currentUpdate = kBuildVersion;
  gameManager->internetConnectionModule = connection;
  gameManager->gamePlayModule = Add<GamePlayModule>("Play", "GamePlayModule");
  gameManager->adsModule = Add<AdsModule>("Services", "AdsModule");
  gameManager->complexityModule = Add<ComplexityModule>("Play", "ComplexityModule");
  gameManager->rcPropertiesCollector = Add<RemoteConfigPropertiesCollectorModule>("Services", "RemoteConfigPropertiesCollectorModule");
  PlayerDataCollectorModule* pdCollector = Add<PlayerDataCollectorModule>("Core", "PlayerDataCollectorModule");
  const engine::Json& playerDataTuning = Tuning("PlayerDataCollectorModule");
  // The present value serves as the default, so a missing key leaves the collector's own interval
  // in place. The next line works the same way.
  pdCollector->autoSaveTime = playerDataTuning.value("autoSaveTime", pdCollector->autoSaveTime);
  pdCollector->autoCloudSaveTime = playerDataTuning.value("autoCloudSaveTime", pdCollector->autoCloudSaveTime);
  gameManager->pdCollector = pdCollector;
  // The collector gets a callback instead of the service itself. The callback holds a Ref and
  // tests it at the moment of the call, not now, so an empty reference makes the call do nothing.
  // Without the service no callback is set here.
  if (provider->cloudSaveService)
    pdCollector->cloudPost = [service = engine::Ref<CloudSaveService>(provider->cloudSaveService.Get())] {
      if (service) service->SaveInCloud();
    };
  gameManager->WireRecordsHooks();
  gameManager->firstDateModule = Add<FirstDateModule>("Screens", "FirstDateModule");
  // The module must already be in the game manager's field, since it is passed on from there by
  // reference.
  ConfigureOnboarding(*gameManager->firstDateModule);
  gameManager->gameplayKnifeRewardedControl = Add<GameplayKnifeRewardedControl>("Services", "GameplayKnifeRewardedControl");
  gameManager->gameOverInterstitialModule = Add<GameOverInterstitialModule>("Services", "GameOverInterstitialModule");
  gameManager->requestIdfaModule = Add<RequestIdfaModule>("Services", "RequestIdfaModule");
  // The step tutorial and its sound receiver are in the scene, bound to nothing.
  gameManager->tutorialModule = Add<TutorialModule>("Screens", "TutorialModule");
  Add<TutorSoundReciever>("Screens", "TutorSoundReciever");

  // Single instances found by type.
  LocalizationManager* localization = Add<LocalizationManager>("Core", "LocalizationManager");
  // Only the addresses of the two fonts are stored, so the fonts have to outlive the manager.
  localization->standartFont = &StandardUiFont();
  localization->additionalFont = &AdditionalUiFont();
  Add<AchivmentsControl>("Progression", "AchivmentsControl");
  DailyQuestsControl* quests = Add<DailyQuestsControl>("Progression", "DailyQuestsControl");
  Add<PrizeCostControl>("Screens", "PrizeCostControl");
  ConfigureAttribution(Tuning("AnalyticsManager"), *Add<AnalyticsManager>("Services", "AnalyticsManager"));
  Add<AnalyticsEventsControl>("Services", "AnalyticsEventsControl");
  Add<PredictedEvents>("Services", "PredictedEvents");
  Add<SocialSdkControl>("Services", "SocialSdkControl");
  Add<CrossPromoControl>("Services", "CrossPromoControl");
  ConfigureSocialHelper(Tuning("SocialHelper"), *Add<SocialHelper>("Services", "SocialHelper"));
  ConfigurePushMessaging(Tuning("PushMessagingControl"), *Add<PushMessagingControl>("Services", "PushMessagingControl"));
  Add<DeepLinksControl>("Services", "DeepLinksControl");
  Add<RealtimeDatabaseControl>("Services", "RealtimeDatabaseControl");
  WeaponPreview3D* preview = Add<WeaponPreview3D>("Progression", "WeaponPreview3D");
  // The previews, the weapons screen, the achievements and the ad windows all get this one number.
  // ConfigureGameManager reads the same key with the same default when it builds the weapons;
  // change both together, or the screens and the weapon list will differ in length.
  const int weaponCount = Tuning("GameManager").value("weaponCount", 0);
  BuildWeaponPreview(world_, Root("Progression"), *preview, weaponCount, Tuning("WeaponPreview3D"));

  // Comes before the other screens: the calls below take the weapons and achivments windows from
  // guiManager and hand them to their builders.
  BuildGui(world_, Root("Screens"), Tuning("GuiManager"), *provider->guiManager, *gameManager);
  if (provider->shopManager)
    BuildWeaponsScreen(world_, provider->guiManager->weapons.Get(), *provider->shopManager, preview, weaponCount,
                       *provider->guiManager, *gameManager, Tuning("WeaponsScreen"));
  if (provider->achivmentsManager)
    BuildAchivmentsScreen(world_, provider->guiManager->achivments.Get(), *provider->achivmentsManager, *provider->guiManager,
                          *gameManager, weaponCount);
  BuildRewards(world_, Root("Screens"), Tuning("GuiManager"), *provider->guiManager, *gameManager,
               provider->premiumRewardControl.Get());
  BuildDailyQuests(world_, Root("Screens"), *provider->guiManager, *gameManager, *quests);
  BuildAdWindows(world_, Root("Screens"), *provider->guiManager, *gameManager, provider->shopManager.Get(), weaponCount,
                 *provider->rewardedCrossPromoControl);
  BuildSettings(*provider->guiManager, *gameManager);
  BuildConsent(*provider->guiManager, *gameManager);
  BuildInviteProgress(world_, *provider->guiManager);
  BuildAbout(world_, Root("Screens"), *provider->guiManager, *gameManager);

  // These four steps depend on each other. ConfigureGameManager creates the weapons, ConfigurePlay
  // builds the levels and fills raceScissors_, and ConfigureRules adds the golden rush control.
  // BuildRaceScreens and the golden rush banner read those results, so they have to stay below.
  ConfigureGameManager(*gameManager);
  ConfigureSplashScreen(*provider->splashScreenController);
  ConfigurePlay(*provider, *gameManager);
  ConfigureRules(*gameManager->gamePlayModule);
  BuildRaceScreens(world_, *provider->guiManager, *gameManager, *gameManager->gamePlayModule, raceScissors_);
  // Without a camera the rig is null and the fight levels get a null coin target; the conditional
  // keeps Find from being called on nothing.
  engine::Transform* rig = provider->cameraControl ? provider->cameraControl->moovingTransform : nullptr;
  BuildFightLevels(world_, Root("Level"), platformKinds_, *provider->fightGeneration,
                   rig ? rig->Find("CoinTarget") : nullptr);
  BuildFightScreen(world_, Root("Screens"), *provider->guiManager, *provider->fightGeneration);
  // The controller is given the object that carries the counter, not the counter itself.
  if (FightPositionCounter* rows = gameManager->gamePlayModule->fightPositionCounter.Get())
    provider->guiManager->fightPosition = &rows->GetGameObject();
  AttachModeReadOuts(*provider->guiManager, *gameManager->gamePlayModule);
  BuildBots(world_, Root("Bots"), *provider->botsManager, gameManager->gamePlayModule->fightPositionCounter.Get());
  // The control was added in ConfigureRules; here it only gets its visible banner. With no camera
  // control, null is passed in place of the moving transform.
  if (GoldenRushControl* banner = gameManager->gamePlayModule->goldenRushControl.Get())
    BuildGoldenRushBanner(world_, *banner, provider->cameraControl ? provider->cameraControl->moovingTransform : nullptr,
                          Tuning("GoldenRushBanner"));

  BuildOnboarding(world_, Root("Screens"), *provider, *gameManager->firstDateModule, Tuning("FirstDateModule"));

  // Waits until here because it writes to components that are created above, among them
  // pdCollector. The report on empty references follows as the last call, when this function has
  // no more fields to fill.
  SetAwakeOrder(*provider);
  provider->ReportEmptyReferences();
}

// Scene values of the game manager, the weapon objects and the touch surface.
void MainSceneBuilder::ConfigureGameManager(GameManager& gameManager) {
  // Missing numbers become 0 and the three adaptive ratios 1. This differs from the complexity and
  // onboarding settings, where a missing key keeps the value the object already has.
  const engine::Json& tuning = Tuning("GameManager");
  gameManager.shareNewRecordReward = tuning.value("shareNewRecordReward", 0);
  gameManager.onFocusDailyPrizeTime = tuning.value("onFocusDailyPrizeTime", 0);
  gameManager.onFocusCloudSaveCheckTime = tuning.value("onFocusCloudSaveCheckTime", 0);
  gameManager.treesAdaptiveRatio = tuning.value("treesAdaptiveRatio", 1.0f);
  gameManager.raceAdaptiveRatio = tuning.value("raceAdaptiveRatio", 1.0f);
  gameManager.boomAdaptiveRatio = tuning.value("boomAdaptiveRatio", 1.0f);
  gameManager.dailyQuestAutoOpenTime = tuning.value("dailyQuestAutoOpenTime", 0.0f);
  // Reads one list of names. Entries that aren't strings are dropped, so ["a", 3, "b"] gives "a"
  // and "b". A missing key, a value that isn't an array and a list with no strings all end in an
  // empty vector, which is logged as an error and still returned.
  auto names = [&tuning](const char* key) {
    std::vector<std::string> out;
    auto it = tuning.find(key);
    if (it != tuning.end() && it->is_array())
      for (const auto& name : *it)
        if (name.is_string()) out.push_back(name.get<std::string>());
    if (out.empty()) engine::Log::Error(std::string("[MainSceneBuilder] GameManager.") + key + " is empty");
    return out;
  };
  gameManager.goodSmiles = names("goodSmiles");
  gameManager.badSmiles = names("badSmiles");
  gameManager.veryBadSmiles = names("veryBadSmiles");

  const int weaponCount = tuning.value("weaponCount", 0);
  // The order of this list comes from the builder and is kept. A slot may be null, which is why
  // the loop below tests each weapon before adding particles to it.
  gameManager.weapons = WeaponBuilder(world_).BuildAll(Root("Weapons"), weaponCount);
  for (engine::Transform* weapon : gameManager.weapons)
    if (weapon) AddGoldenRushParticles(world_, weapon->GetGameObject(), particles_.value("goldenRush", engine::Json::object()));
  // The landing-data tools: the tuning tool on the weapons' parent, and the settings loader,
  // off unless the scene data turns it on.
  Root("Weapons")->GetGameObject().AddComponent<SetKnifeThrustParametrs>();
  const engine::Json& knifes = Tuning("KnifesJsonParametrs");
  auto* loader = Add<KnifesJsonParametrs>("Play", "KnifesJsonParametrs");
  loader->enabled = knifes.value("enabled", false);
  loader->serverAddress = knifes.value("serverAddress", std::string());

  // The touch surface: a full-screen, invisible interface target under its own canvas.
  engine::GameObject* clickDetector = BuildTouchSurface(world_, Root("Play"));
  gameManager.clickDetector = clickDetector;
}

// The systems play needs, the physics tuning, the test level, the adaptive difficulty and
// the weapon particles.
void MainSceneBuilder::ConfigurePlay(ClassProvider& provider, GameManager& gameManager) {
  // A world that already has an event or canvas system keeps it; adding one without the test could
  // leave two of the same kind.
  if (!world_.GetSystem<engine::EventSystem>()) world_.AddSystem<engine::EventSystem>(world_);
  if (!world_.GetSystem<engine::CanvasSystem>()) world_.AddSystem<engine::CanvasSystem>();
  const engine::Json& physics = Tuning("Physics");
  // Without a "gravity" entry bodies are pulled along negative Y at 9.81.
  engine::PhysicsWorld::Of(world_).SetGravity(data::Vec3(physics, "gravity", {0, -9.81f, 0}));

  const engine::Json& complexity = Tuning("ComplexityModule");
  if (ComplexityModule* module = gameManager.complexityModule.Get()) {
    // Each limit is read separately, so the data may change one and leave the other at the
    // module's own value.
    module->minComplexitySticks = complexity.value("minComplexitySticks", module->minComplexitySticks);
    module->maxComplexitySticks = complexity.value("maxComplexitySticks", module->maxComplexitySticks);
  }

  // The levels come first because the steps below use what this creates: the floor is passed to
  // the scenery, and the meditation level is read from its generator.
  engine::GameObject* floor = BuildModeLevels(provider);
  PropsBuilder(world_).BuildCoinPools(provider);
  BuildModesScreen(world_, Root("Screens"), provider);
  // Has to follow BuildModesScreen, because it searches the "Screens" root for the screen made
  // there.
  if (provider.guiManager) AttachModesScreen(*provider.guiManager);
  if (CameraControl* camera = provider.cameraControl.Get()) {
    ModeGeneration* meditation = provider.mediationGeneration.Get();
    // The scenery gets the floor and, if there is a meditation generator, its level object;
    // otherwise the last argument is null.
    CameraBuilder(world_).BuildScenery(*camera, Root("Level"), floor, meditation ? meditation->level.Get() : nullptr);
    // The points are attached to the camera's moving transform, so they exist only when there is a
    // camera control. Without one this field is left untouched.
    gameManager.gamePlayModule->pointsControl =
        BuildPoints(world_, Root("Play"), camera->moovingTransform, Tuning("PointsControl"));
  }
  // Meditation is built in two stages: BuildModeLevels has already made its row, and this adds the
  // mode's scene from its own level file.
  if (MediationGeneration* meditation = provider.mediationGeneration.Get())
    BuildMeditationScene(world_, LevelData("Levels/Meditation"), testLevel_, platformKinds_, *meditation);

  if (ParticlesManager* manager = provider.particlesManager.Get())
    BuildParticleEffects(world_, Root("Particles"), provider, *manager, particles_);
}

// The onboarding's road and the counts its steps wait for.
void MainSceneBuilder::ConfigureOnboarding(FirstDateModule& onboarding) {
  const engine::Json& tuning = Tuning("FirstDateModule");
  // A road given in the options wins over the data. With "Short" in the options and "Full" in the
  // file the result is "Short"; with no option the file decides, and with neither it is "Full".
  const std::string road = options_.firstDateRoad.empty() ? tuning.value("type", std::string("Full")) : options_.firstDateRoad;
  // Only the exact text "Short" selects the short road. Any other text, "short" in lower case
  // included, gives the full one.
  onboarding.type = road == "Short" ? FirstDateType::Short : FirstDateType::Full;
  // The counts from here on keep the module's own values when their keys are absent, so the data
  // needs to list only what it changes.
  onboarding.comboFreeGameThrustValue = tuning.value("comboFreeGameThrustValue", onboarding.comboFreeGameThrustValue);
  onboarding.comboShortFreeGameThrustValue =
      tuning.value("comboShortFreeGameThrustValue", onboarding.comboShortFreeGameThrustValue);
  onboarding.comboFreeGameFailValue = tuning.value("comboFreeGameFailValue", onboarding.comboFreeGameFailValue);
  onboarding.comboGoldenRushStartValue = tuning.value("comboGoldenRushStartValue", onboarding.comboGoldenRushStartValue);
  onboarding.arcadePlatformValue = tuning.value("arcadePlatformValue", onboarding.arcadePlatformValue);
  onboarding.dailyQuestsThrustConditionValue =
      tuning.value("dailyQuestsThrustConditionValue", onboarding.dailyQuestsThrustConditionValue);
  onboarding.waitGoldRushCongratsValue = tuning.value("waitGoldRushCongratsValue", onboarding.waitGoldRushCongratsValue);
}

// The rules of play: their scene values and the mode widgets they set.
void MainSceneBuilder::ConfigureRules(GamePlayModule& play) {
  const engine::Json& tuning = Tuning("GamePlayModule");
  play.treesMaxRowReviveCount = tuning.value("treesMaxRowReviveCount", play.treesMaxRowReviveCount);
  play.coordToHeightRatio = tuning.value("coordToHeightRatio", 1.0f);
  // Written as "not at least 1" instead of "below 1", so that a value that isn't a number fails
  // too, as every comparison with NaN is false. For example 0.5 is logged and becomes 1, while 1
  // and 2.5 pass unchanged.
  if (!(play.coordToHeightRatio >= 1)) {
    engine::Log::Error("[MainSceneBuilder] GamePlayModule.coordToHeightRatio " +
                       std::to_string(play.coordToHeightRatio) + " is below 1: 1 is used");
    play.coordToHeightRatio = 1;
  }
  BuildCounterBars(world_, Root("Screens"), play, Tuning("CounterBars"));
  // Only the control is created here; Build gives it its banner later and finds it through this
  // field.
  play.goldenRushControl = Add<GoldenRushControl>("Screens", "GoldenRushBanner");
  play.goldMaterial = engine::Material::Create({.name = "GoldenRush", .color = data::ColorOf(tuning, "goldColor",
                                                                                          {1.0f, 0.78f, 0.2f, 1.0f})});
}

// A level file of data/Levels; empty, with an error logged, when it is missing.
engine::Json MainSceneBuilder::LevelData(const std::string& path) const {
  // The parsed tree is moved out of the local result, so a large level file isn't copied on
  // return.
  if (auto loaded = engine::Resources::LoadJson(path); loaded && loaded->is_object()) return std::move(*loaded);
  engine::Log::Error("[MainSceneBuilder] " + path + " is missing");
  return engine::Json::object();
}

// The floor and the scenery every mode shares, and each mode's stand-in layout of
// "Scene/ModeLevels" (Meditation's row is the test level's).
engine::GameObject* MainSceneBuilder::BuildModeLevels(ClassProvider& provider) {
  LevelBuilder levels(world_);
  engine::GameObject* floor = levels.BuildFloor(Root("Level"), testLevel_);
  levels.BuildBackdrop(Root("Level"), testLevel_);
  engine::Json layouts = engine::Json::object();
  if (auto loaded = engine::Resources::LoadJson("Scene/ModeLevels"); loaded && loaded->is_object())
    layouts = std::move(*loaded);
  else
    engine::Log::Error("[MainSceneBuilder] Scene/ModeLevels is missing");
  // Each name has two uses: it is the key in the layouts and the start of the level object's name,
  // so "Meditation" gives "MeditationLevel". Pointers may be null here. Fight isn't in the table,
  // as Build creates its levels separately.
  const std::pair<const char*, ModeGeneration*> generations[] = {
      {"Endless", provider.endlessGeneration.Get()}, {"Meditation", provider.mediationGeneration.Get()},
      {"Trees", provider.treesGeneration.Get()},     {"Target", provider.targetGeneration.Get()},
      {"Race", provider.raceGeneration.Get()},       {"Boom", provider.boomGeneration.Get()}};
  // Loaded once and shared by the Endless and Race levels below.
  const engine::Json templates = LevelData("Levels/Templates");
  if (EndlessGeneration* endless = provider.endlessGeneration.Get())
    BuildEndlessLevel(world_, Root("Level"), templates, LevelData("Levels/Endless"), *endless);
  if (TargetGeneration* target = provider.targetGeneration.Get())
    BuildTargetLevel(world_, Root("Level"), LevelData("Levels/Target"), platformKinds_, *target);
  // The result is kept in a member because the race screens, built much later in Build, need it.
  if (RaceGeneration* race = provider.raceGeneration.Get())
    raceScissors_ = BuildRaceLevel(world_, Root("Level"), templates, LevelData("Levels/Race"), *race);
  for (const auto& [name, generation] : generations) {
    // Null has to be tested first: with no Boom and no Endless generator, for instance, the
    // comparison would match two nulls. Endless, Target and Race were built above, so only
    // Meditation, Trees and Boom get past this point.
    if (!generation || generation == provider.endlessGeneration.Get() || generation == provider.targetGeneration.Get() ||
        generation == provider.raceGeneration.Get())
      continue;
    // The pointer is known to be non-null here, since the test above has passed, so the generator
    // can be dereferenced. Trees has a builder of its own and uses no entry from the layouts; its
    // drone may be null.
    if (generation == provider.treesGeneration.Get()) {
      TreesLevelBuilder(world_).Build(Root("Level"), *provider.treesGeneration, provider.droneControl.Get());
      continue;
    }
    // Only Meditation and Boom reach this line. A mode without an entry gets an empty layout, for
    // which the test level's platforms are used.
    const engine::Json layout = layouts.value(name, engine::Json::object());
    // The name is a plain character pointer, so it must become a string before "Level" can be
    // appended.
    levels.BuildModeLevel(Root("Level"), std::string(name) + "Level", layout, testLevel_, platformKinds_, *generation);
  }
  if (BoomGeneration* boom = provider.boomGeneration.Get()) BuildBoom(world_, Root("Level"), Root("Screens"), *boom);
  return floor;
}

// The time limit falls back to 10 when the data has none.
void MainSceneBuilder::ConfigureSplashScreen(SplashScreenController& splash) {
  const engine::Json& tuning = Tuning("SplashScreenController");
  splash.maxSplashScreenTime = tuning.value("maxSplashScreenTime", 10.0f);
  // The controller gets an object in both cases. With the picture turned off it is an empty one of
  // the same role, so the field is never left unset.
  splash.splashScreenGo = options_.splashPicture ? BuildSplashPicture(world_, Root("Screens"))
                                                 : world_.CreateGameObject("SplashScreen", Root("Screens"));
}

// Awake order the game relies on: the mode generators and the generator front take their
// references before the player-data owner and the game manager load the records.
void MainSceneBuilder::SetAwakeOrder(ClassProvider& provider) {
  // The list's type is spelled out because the pointers are of different classes and have only the
  // base class in common. All seven are dereferenced, so each generator has to exist by now.
  for (engine::Component* generator :
       std::initializer_list<engine::Component*>{provider.endlessGeneration.Get(), provider.mediationGeneration.Get(),
                                                   provider.treesGeneration.Get(), provider.targetGeneration.Get(),
                                                   provider.raceGeneration.Get(), provider.fightGeneration.Get(),
                                                   provider.boomGeneration.Get()})
    generator->executionOrder = kModeGeneratorsOrder;
  // For the order described above, the constants for the generators and for this front must sort
  // before those for the player data and the game manager. Keep that relation when changing a
  // number.
  provider.generator->executionOrder = kGeneratorOrder;
  GameManager* gameManager = provider.gameManager.Get();
  // Reached through the game manager, so Build must have assigned pdCollector before this runs.
  gameManager->pdCollector->executionOrder = kPlayerDataOrder;
  gameManager->executionOrder = kGameManagerOrder;
}

}  // namespace thunk::scene
