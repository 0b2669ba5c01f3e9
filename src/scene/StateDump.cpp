/*
 * Collects the state of a running game into one JSON object for checking after a run.
 * DumpGameState first writes what the world alone can tell, then finds the scene's ClassProvider
 * and reaches the managers through it. Without a provider or a game manager it returns early, so a
 * reader has to treat the later keys as optional. Most sections are written when their object
 * exists, which makes an absent key mean an absent object rather than zero or false. PlayCounters
 * and DumpModes fill two of the nested objects, and the scene's other dump functions fill more.
 */
#include "scene/StateDump.h"

#include <iterator>

#include "core/hub/ClassProvider.h"
#include "core/hub/GameManager.h"
#include "core/hub/SplashScreenController.h"
#include "core/PlayerDataCollectorModule.h"
#include "engine/audio/AudioSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Time.h"
#include "engine/time/Clock.h"
#include "engine/object/GameObject.h"
#include "play/CameraControl.h"
#include "play/GamePlayModule.h"
#include "play/KnifeControl.h"
#include "play/weapons/GlassSwordControl.h"
#include "core/SoundEntity.h"
#include "core/SoundManager.h"
#include "play/ModeTable.h"
#include "screens/FirstDateModule.h"
#include "scene/CameraDump.h"
#include "scene/LevelRowDump.h"
#include "scene/TreesDump.h"
#include "screens/CheatController.h"
#include "screens/GuiManager.h"
#include "engine/json/Json.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "core/hub/ServiceProvider.h"
#include "play/ModeScroll.h"
#include "play/ModesManager.h"
#include "modes/fight/FightGeneration.h"
#include "modes/fight/FightPositionCounter.h"
#include "play/bots/BotControl.h"
#include "play/bots/BotsManager.h"
#include "modes/boom/BoomGeneration.h"
#include "scene/BoomDump.h"

namespace thunk::scene {
namespace {

// The enum value serves as an index into ModeRows, so the rows have to stay in enum order for the
// names to be right. Casting to size_t turns a negative value into a huge one, so the single
// comparison catches both ends and gives "?".
const char* ModeName(GameMode mode) {
  const auto i = static_cast<size_t>(mode);
  return i < ModeRows().size() ? ModeRows()[i].name : "?";
}

}  // namespace

namespace {

// The rules of play's counters and every mode's best.
engine::Json PlayCounters(const GameManager& gameManager, const GamePlayModule& play) {
  engine::Json out = engine::Json::object();
  out["score"] = play.CurrentNumberStat;
  out["actualScore"] = play.ActualCurrentNumberStat;
  out["comboBars"] = play.ComboBars;
  out["goldenRush"] = play.InZenCombo;
  out["flips"] = play.flipsCounted;
  out["targetAttempt"] = play.TargetAttempt();
  out["boomAttempt"] = play.BoomAttempt;
  out["coinsMultiplier"] = play.coinsMultiplier;
  out["weaponId"] = play.curWeaponId;
  // Records are tested apart from the collector itself. Without them the race values and the bests
  // are left out, not written as zeros that would look like real results.
  if (gameManager.pdCollector && gameManager.pdCollector->HasRecords()) {
    out["raceWeaponIndex"] = play.RaceWeaponIndex();
    out["raceLives"] = play.RaceLives();
    engine::Json bests = engine::Json::object();
    // A row may have no best function; such a mode gets no entry instead of a call through null.
    for (const ModeRow& row : ModeRows())
      if (row.best) bests[row.name] = row.best(gameManager);
    out["bests"] = bests;
  }
  return out;
}

}  // namespace

// The cards, the controls shown under the card in focus and the carousel's strip.
engine::Json DumpModes(const ModesManager& modes, const ModeScroll* scroll) {
  // The arrays are filled as separate values and put into the result when complete, so the cards
  // and controls keys exist even when empty.
  engine::Json out = engine::Json::object();
  out["currentIndex"] = modes.CurrentIndex();
  engine::Json cards = engine::Json::array();
  for (const ModeData& card : modes.Items()) {
    engine::Json c = {{"mode", ModeName(card.mode)}, {"unlocked", card.unlocked}};
    // A card without an animator gets no lock key. The key reports the animator's current state,
    // which is read separately from the unlocked flag and can be compared with it.
    if (card.animator) c["lock"] = std::string(card.animator->CurrentStateName());
    cards.push_back(c);
  }
  out["cards"] = cards;
  engine::Json shown = engine::Json::array();
  // The table points at the Ref fields themselves, so nothing is copied and each one is resolved
  // in the loop below. Its order is the order of the names in the output.
  const std::pair<const char*, const engine::Ref<engine::GameObject>*> controls[] = {
      {"play", &modes.playButtonGo}, {"buy", &modes.buyButtonGo}, {"price", &modes.priceLabelGo},
      {"quest", &modes.questLabelGo}, {"unlock", &modes.unlockButtonGo}};
  // ActiveInHierarchy also takes the parents into account: a buy button that is active itself
  // under an inactive panel is not listed. With just play and quest visible the result is ["play",
  // "quest"].
  for (const auto& [name, go] : controls)
    if (go->Get() && go->Get()->ActiveInHierarchy()) shown.push_back(name);
  out["controls"] = shown;
  // A missing text comes out as an empty string, so the four keys below are present in either
  // case.
  auto text = [](const engine::Text* t) { return t ? t->GetText() : std::string(); };
  out["name"] = text(modes.modeNameText);
  out["questProgress"] = text(modes.questProgressText);
  out["lockedPrice"] = text(modes.lockedPriceText);
  out["buyPrice"] = text(modes.buyPriceText);
  // Without a carousel its three keys are left out. A carousel without content still reports
  // contentX as 0, the same as a strip resting at 0.
  if (scroll) {
    out["curItemIndex"] = scroll->CurItemIndex();
    out["contentX"] = scroll->content ? scroll->content->AnchoredPosition().x : 0.0f;
    out["snapping"] = scroll->Snapping();
  }
  return out;
}

engine::Json DumpGameState(engine::World& world) {
  engine::Json dump = engine::Json::object();
  dump["frame"] = world.GetTime().frameCount;
  dump["scene"] = world.ActiveSceneName();
  dump["localTime"] = engine::Clock::Main().LocalNow().ToIso8601();
  // Read the scene's own provider: a dump must not create one.
  ClassProvider* provider = world.FindObjectOfType<ClassProvider>(true);
  GameManager* gameManager = provider ? provider->gameManager.Get() : nullptr;
  // Past this point provider is known to be non-null, because gameManager was obtained through it.
  // The code below relies on that and uses provider without testing it again.
  if (!gameManager) return dump;
  // The state is written as its number, unlike the mode, which goes out by name.
  dump["gameState"] = static_cast<int>(gameManager->GameState());
  dump["mode"] = ModeName(gameManager->GetGeneratorMode());
  if (GuiManager* gui = provider->guiManager.Get()) {
    dump["screen"] = GuiStateName(gui->GetCurrentGuiState());
    dump["previousScreen"] = GuiStateName(gui->GetPreviousGuiState());
    dump["consentWindowWaiting"] = gui->ConsentWindowShown();
    dump["popUps"] = gui->OpenPopUpNames();
    dump["fadeStatus"] = gui->FadeStatus();
    dump["dimAlpha"] = gui->FadeAlpha();
  }
  if (SplashScreenController* splash = provider->splashScreenController.Get()) {
    dump["splashCompleted"] = splash->Completed();
    engine::GameObject* picture = splash->splashScreenGo.Get();
    // The chain yields a plain boolean: the picture has to exist, be active along with its parents
    // and carry a Canvas. A picture without a Canvas therefore counts as not shown.
    dump["splashShown"] = picture && picture->ActiveInHierarchy() && picture->GetComponent<engine::Canvas>();
  }
  PlayerDataCollectorModule* store = gameManager->pdCollector.Get();
  if (store && store->HasRecords()) {
    dump["coins"] = store->playerData.coins;
    dump["language"] = store->playerData.language;
    // The live onboarding state once the module has it, else the stored one.
    FirstDateModule* firstDate = gameManager->firstDateModule.Get();
    // The cast gives the live state the same numeric form as the stored one, so the key reads
    // alike from either source.
    dump["firstDateState"] = firstDate && firstDate->IsStateKnown() ? static_cast<int>(firstDate->State())
                                                                    : store->playerDataU11.firstDateState;
  }
  dump["dragThreshold"] = gameManager->dragThreshold;
  if (CameraControl* camera = provider->cameraControl.Get()) dump["camera"] = DumpCamera(*camera);
  if (GamePlayModule* play = gameManager->gamePlayModule.Get()) dump["play"] = PlayCounters(*gameManager, *play);
  if (GamePlayModule* play = gameManager->gamePlayModule.Get())
    if (KnifeControl* knife = play->GetCurrentKnifeControl()) {
      // Vectors are written as three-element arrays, so {1, 2, 0} becomes [1, 2, 0].
      auto vec = [](engine::Vector3 v) { return engine::Json::array({v.x, v.y, v.z}); };
      engine::Json weapon = engine::Json::object();
      weapon["name"] = knife->GetGameObject().name;
      weapon["position"] = vec(knife->GetTransform().Position());
      weapon["angleZ"] = knife->GetTransform().EulerAngles().z;
      // A weapon without a rigidbody gets no velocity key, which keeps it distinct from one at
      // rest with [0, 0, 0].
      if (knife->thisRig) weapon["velocity"] = vec(knife->thisRig->Velocity());
      if (knife->trail) {
        weapon["trailPosition"] = vec(knife->trail->GetTransform().Position());
        weapon["trailVisible"] = knife->trail->IsVisible();
      }
      weapon["knifeForced"] = knife->knifeForced;
      weapon["gameOver"] = knife->gameOver;
      // The key appears just for weapons that have a GlassSwordControl, so its absence does not
      // mean false.
      if (auto* sword = knife->GetGameObject().GetComponentInChildren<GlassSwordControl>(true))
        weapon["shattered"] = sword->Shattered();
      dump["weapon"] = weapon;
    }
  // The clips of the sound player's looping sources, as many times as each plays.
  engine::Json loops = engine::Json::array();
  // Entries marked ready are passed over even if their source still holds a looping clip. The
  // source is tested before Loop and Clip, and the clip before Name, since each is dereferenced in
  // turn.
  for (const auto& entry : SoundManager::SourceList())
    if (!entry->ready && entry->audioSource && entry->audioSource->Loop() && entry->audioSource->Clip())
      loops.push_back(entry->audioSource->Clip()->Name());
  dump["loops"] = loops;
  // The plays the headless host's null device recorded (clip, device seconds), oldest first.
  engine::Json played = engine::Json::array();
  // Without an audio system or a null device the list stays empty but is still written, so an
  // empty list does not prove that nothing was played. Records of other kinds are dropped; a kept
  // one looks like ["hit", 1.25].
  if (auto* audio = world.GetSystem<engine::AudioSystem>())
    if (engine::NullAudioDevice* device = audio->Null())
      for (const engine::AudioRecord& r : device->Records())
        if (r.kind == engine::AudioRecord::Kind::Play) played.push_back(engine::Json::array({std::string(r.clip), r.time}));
  dump["played"] = played;
  // These three are asked for whatever the current mode is, and take the provider by reference,
  // which the early return above makes possible.
  dump["trees"] = DumpTrees(*provider);
  dump["endless"] = DumpEndless(*provider);
  dump["race"] = DumpRace(*provider);
  if (FightGeneration* fight = gameManager->fightGeneration.Get()) {
    // This looks at the window's own active flag, not at its parents as DumpModes does, so a
    // window switched on under an inactive parent still counts as shown.
    auto shown = [](const engine::Ref<engine::GameObject>& g) { return g && g->ActiveSelf(); };
    engine::Json f = engine::Json::object();
    f["curPlatformIndex"] = fight->curPlatformIndex;
    f["roundsWon"] = fight->roundsWon;
    f["roundsLost"] = fight->roundsLost;
    f["loseRoundCalls"] = fight->loseRoundCalls;
    f["timersStarted"] = fight->timersStarted;
    f["wonWindow"] = shown(fight->winRoundWindow);
    f["lostWindow"] = shown(fight->loseRoundWindow);
    f["lostTimer"] = fight->gameOverTimer ? fight->gameOverTimer->GetText() : "";
    f["fightLevel"] = gameManager->DataU4().fightLevel;
    f["maxFightLevel"] = gameManager->DataU4().maxFightLevel;
    f["roundText"] = fight->roundText ? fight->roundText->GetText() : "";
    f["rewardCount"] = fight->rewardCount ? fight->rewardCount->GetText() : "";
    f["adsRewardCount"] = fight->adsRewardCount ? fight->adsRewardCount->GetText() : "";
    f["prizeWindow"] = shown(fight->winBattleWindow);
    f["yesShown"] = shown(fight->buttonYes);
    f["yesAdsShown"] = shown(fight->buttonYesAds);
    if (GuiManager* gui = ServiceProvider::GuiManager()) f["recordNotice"] = gui->newRecordNotifyShown;
    if (BotsManager* bots = fight->botsManager.Get()) {
      // The marks need both a bots manager and its position counter; if either is missing the two
      // keys are left out.
      if (FightPositionCounter* counter = bots->fightPositionCounter.Get()) {
        f["playerMarks"] = counter->curPlayer;
        f["enemyMarks"] = counter->curEnemy;
      }
      engine::Json b = engine::Json::object();
      b["curPlatform"] = bots->curPlatform;
      b["curLevel"] = bots->curLevel;
      b["throws"] = bots->throwsCount;
      b["sticks"] = bots->sticksCount;
      b["fails"] = bots->failsCount;
      // With no current bot, shown is false and position is missing; the manager's own counters
      // are written all the same.
      b["shown"] = bots->curBotControl && bots->curBotControl->GetGameObject().ActiveSelf();
      if (bots->curBotControl) {
        const engine::Vector3 p = bots->curBotControl->GetTransform().Position();
        b["position"] = engine::Json::array({p.x, p.y, p.z});
      }
      f["bot"] = b;
    }
    dump["fight"] = f;
  }
  if (BoomGeneration* boom = gameManager->boomGeneration.Get()) dump["boom"] = DumpBoom(*boom, *gameManager);
  // The developer console, where the build placed one: open and admin mode, never its text.
  if (CheatController* console = world.FindObjectOfType<CheatController>(true))
    dump["console"] = {{"open", console->cheatGo && console->cheatGo->ActiveSelf()}, {"admin", console->isAdmin}};
  // The carousel is looked up on its own and may be null, which DumpModes accepts.
  if (ModesManager* modes = ServiceProvider::ModesManager())
    dump["modes"] = DumpModes(*modes, world.FindObjectOfType<ModeScroll>(true));
  return dump;
}

}  // namespace thunk::scene
