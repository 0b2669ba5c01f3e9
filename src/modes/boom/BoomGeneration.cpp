/*
 * Runs a Boom round from showing its level to the result windows. Awake parses the level tree into
 * lists, and GenerateBoom shows the saved level and fires the spawn event. Once the attempts are
 * gone, WaitResult polls the bodies until they rest and calls LoseRound; a dynamite blast calls
 * WinRound instead, and havedResult lets only the first decision count. The next round, continue
 * and restart choices lead back to GenerateBoom, which opens the decision again. Running tasks are
 * held in fields so that leaving the mode can stop them.
 */
#include "modes/boom/BoomGeneration.h"

#include <algorithm>
#include <cmath>

#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/PlayerDataU1.h"
#include "core/records/PlayerDataU7.h"
#include "engine/animation/Animator.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "modes/boom/IBoomCrashedObjects.h"
#include "modes/boom/MachineGunControl.h"
#include "modes/boom/RocketsControl.h"
#include "modes/boom/UILevelCompletedControl.h"
#include "platform/Platform.h"
#include "play/GamePlayModule.h"
#include "progression/AchivmentsControl.h"
#include "progression/DailyQuestsControl.h"
#include "progression/PrizeParams.h"
#include "progression/RewardWindow.h"
#include "progression/ShopManager.h"
#include "screens/FirstDateModule.h"
#include "screens/GuiManager.h"
#include "services/AdsModule.h"
#include "services/AnalyticsEventsControl.h"
#include "screens/FirstDateGates.h"

namespace thunk {

// The getters return references, so the case without a level needs empty lists that outlive the
// call.
const std::vector<IBoomCrashedObjects*> BoomGeneration::kNoCrashed;
const std::vector<BoomObject> BoomGeneration::kNoObjects;

void BoomGeneration::Awake() {
  boomInterstitialData = {};
  // There are five windows and CloseWindow adds one only while it is not in the list yet, so the
  // list never outgrows this.
  closing_.reserve(5);
  gameManager = ServiceProvider::GameManager();
  EventManager::onContinueBoom.Add(this, &BoomGeneration::ContinueBoom);
  EventManager::OnRemoteConfigFetched.Add(this, &BoomGeneration::UpdateBoomInterstitialData);
  ParseLevels();
  if (uiLevelCompletedControl) uiLevelCompletedControl->Init();
}

void BoomGeneration::OnDestroy() {
  // Mirrors the two subscriptions in Awake; left in place, the events would call into a destroyed
  // component.
  EventManager::onContinueBoom.Remove(this, &BoomGeneration::ContinueBoom);
  EventManager::OnRemoteConfigFetched.Remove(this, &BoomGeneration::UpdateBoomInterstitialData);
}

void BoomGeneration::ParseLevels() {
  // levels and boomLevelsData grow together, one entry per child of levelsTr, so one index serves
  // both and is the number Curlevel returns.
  levels.clear();
  boomLevelsData.clear();
  if (!levelsTr) return;
  for (engine::Transform* level : levelsTr->Children()) {
    levels.push_back(&level->GetGameObject());
    // This reference holds only until the next emplace_back on the list, so it must not be kept
    // beyond this turn of the loop.
    BoomLevelsData& data = boomLevelsData.emplace_back();
    for (engine::Transform* child : level->Children()) {
      BoomObject& object = data.boomObjects.emplace_back();
      object.transform = child;
      child->GetGameObject().GetComponentsInChildren(object.rigidbodys, true);
      // AllAsleep waits for these bodies to sleep, so this threshold affects how soon a round
      // without a blast is decided.
      for (engine::Rigidbody* body : object.rigidbodys) body->SetSleepThreshold(0.5f);
      engine::GameObject& go = child->GetGameObject();
      if (go.name == "BoomDynamite") {
        // The first child is both the blast's centre and the part BlowUp hides; the parent object
        // itself stays active.
        data.explosionTransform = child->ChildCount() > 0 ? child->GetChild(0) : nullptr;
        if (data.explosionTransform)
          data.dynamiteAnimator = data.explosionTransform->GetGameObject().GetComponentInChildren<engine::Animator>(true);
      } else if (go.name == "ShadowPlane") {
        data.shadowPlaneGo = &go;
      }
      if (auto* crashed = go.GetComponent<IBoomCrashedObjects>()) data.crashedObjects.push_back(crashed);
    }
  }
  engine::Log::Info("ParseObjectsCompleted");
}

// --- the front's steps ------------------------------------------------------------------------

void BoomGeneration::GenerateStart() {
  ++starts;
  if (engine::GameObject* root = boomRootGo.Get()) root->SetActive(true);
  if (engine::GameObject* root = level.Get()) root->SetActive(true);
  SetAttempts(0);
  GenerateBoom();
  if (engine::GameObject* light = boomLightGo.Get()) light->SetActive(true);
}

void BoomGeneration::ResetGenerator() {
  ++resets;
  if (engine::GameObject* root = boomRootGo.Get()) root->SetActive(false);
  if (engine::GameObject* root = level.Get()) root->SetActive(false);
  if (engine::GameObject* light = boomLightGo.Get()) light->SetActive(false);
  // A task left running would act after the mode is left: refuse the continue, open a win window
  // or blow up a hidden level.
  StopTask(countdownTask_);
  StopTask(calculateResultTask_);
  StopTask(waitExplosionTask_);
  StopWaitResult();
  // Leaving the mode ends the salute and closes what was open.
  StopSalute();
  // With the canvas hidden no exit animation would run: the windows hide at once.
  for (engine::GameObject* window : {winRoundWindow.Get(), loseRoundWindow.Get(), winBattleWindow.Get(),
                                     gameOverWindow.Get(), freeRocketWindowGo.Get()})
    if (window && window->ActiveSelf()) {
      // A window already on its way out had its fade lifted by CloseWindow, so only an open one
      // lifts it here.
      if (Open(window))
        if (GuiManager* gui = ServiceProvider::GuiManager()) gui->FadeScreen(false);
      HideWindow(window);
    }
  DisableAllLevels();
}

void BoomGeneration::SetAmbientColor() { engine::RenderSettings::Main().ambientLight = boomColor; }

engine::GameObject* BoomGeneration::SpawnPlatform() const {
  // The mode's own spawn object goes before the base layout's. If neither exists, SpawnTransform
  // gives null and FirstGeneration fires nothing.
  if (engine::GameObject* spawn = spawnPlatformGo.Get()) return spawn;
  return ModeGeneration::SpawnPlatform();
}

engine::Transform* BoomGeneration::SpawnTransform() const {
  engine::GameObject* spawn = SpawnPlatform();
  return spawn ? &spawn->GetTransform() : nullptr;
}

void BoomGeneration::FirstGeneration(engine::Transform* tr) {
  if (tr) EventManager::FirstGeneration(tr);
}

void BoomGeneration::CheckAttempts() {
  const GamePlayModule* play = gameManager ? gameManager->gamePlayModule.Get() : nullptr;
  // Only a count of zero or less starts the wait; with attempts left the round simply goes on.
  if (play && play->BoomAttempt <= 0) StartWaitResult();
}

void BoomGeneration::ContinueBoom() {
  CheckAttempts();
  FirstGeneration(SpawnTransform());
}

void BoomGeneration::Attempted() {
  // Once the round is decided, a late throw costs no attempt.
  if (havedResult || !gameManager) return;
  if (GamePlayModule* play = gameManager->gamePlayModule.Get()) play->SetBoomAttempt(play->BoomAttempt - 1);
  if (gameManager->IsNoAdsPurchased()) return;
  // Loads an interstitial ahead of time, because ShowInterstitial shows one only if it is already
  // loaded.
  if (AdsModule* ads = gameManager->adsModule.Get(); ads && !ads->IsInterstitialLoaded()) ads->CacheInterstitial();
}

void BoomGeneration::SetAttempts(int count) {
  // 0 asks for the full set: 6 with the attempts upgrade, 3 without. Any other count is taken as
  // it is, so the 3 that Continue passes stays 3 even with the upgrade.
  if (count == 0) count = gameManager && gameManager->DataU7().attemptsPower ? 6 : 3;
  if (gameManager && gameManager->gamePlayModule) gameManager->gamePlayModule->SetBoomAttempt(count);
}

// --- levels ----------------------------------------------------------------------------------

int BoomGeneration::Curlevel() const {
  // The result is 0 even when the level list is empty, which is why callers compare it with
  // LevelCount before they index.
  if (!gameManager) return 0;
  const int level = gameManager->DataU7().boomLevel;
  // A saved level outside the list (fewer levels than when it was saved, a broken record).
  return level >= 0 && level < LevelCount() ? level : 0;
}

void BoomGeneration::SetCurlevel(int value) {
  if (!gameManager) return;
  // An index outside the list is stored as 0: with 20 levels, both 20 and -1 give 0.
  gameManager->DataU7().boomLevel = value >= 0 && value < LevelCount() ? value : 0;
}

void BoomGeneration::GenerateBoom() {
  // Clearing this lets Attempted, WinRound and LoseRound act again for the coming round.
  havedResult = false;
  freeRocketFlown_ = false;
  if (engine::GameObject* skip = skipButtonGo.Get()) skip->SetActive(false);
  // A result still waiting from the last round would otherwise open its window over the new one.
  StopTask(calculateResultTask_);
  const int current = Curlevel();
  if (current < LevelCount()) levels[static_cast<size_t>(current)]->SetActive(true);
  FirstGeneration(SpawnTransform());
  // LoseRound sets this flag and the next generation uses it up. When a record notice is due as
  // well, it waits for a later generation, as it does while the first date state is not finished.
  if (needSetFirstDateState) {
    if (gameManager && gameManager->firstDateModule) gameManager->firstDateModule->BoomLoseRoundCondition();
    needSetFirstDateState = false;
  } else if (needSetRecordNotify && gameManager && gameManager->FirstDateState() == first_date_gates::kFinished) {
    if (GuiManager* gui = ServiceProvider::GuiManager()) gui->SetNewRecordNotify(true);
    needSetRecordNotify = false;
  }
}

const std::vector<IBoomCrashedObjects*>& BoomGeneration::GetCurrentCrashedObjects() const {
  const int current = Curlevel();
  return current < LevelCount() ? boomLevelsData[static_cast<size_t>(current)].crashedObjects : kNoCrashed;
}

const std::vector<BoomObject>& BoomGeneration::GetCurrentBoomObjects() const {
  const int current = Curlevel();
  return current < LevelCount() ? boomLevelsData[static_cast<size_t>(current)].boomObjects : kNoObjects;
}

void BoomGeneration::ResetObjects(int index) {
  if (index < 0 || index >= LevelCount()) return;
  BoomLevelsData& data = boomLevelsData[static_cast<size_t>(index)];
  // Undoes what BlowUp hid: the dynamite part and the shadow plane.
  if (data.explosionTransform) data.explosionTransform->GetGameObject().SetActive(true);
  if (data.shadowPlaneGo) data.shadowPlaneGo->SetActive(true);
  for (BoomObject& object : data.boomObjects) {
    for (engine::Rigidbody* body : object.rigidbodys) {
      // Speeds are cleared and the body put to sleep, so that a reset piece carries no motion into
      // the level's next showing.
      body->SetVelocity({});
      body->SetAngularVelocity({});
      body->Sleep();
    }
    // Direct children go back to zero position and no rotation under their object. A piece placed
    // with an offset of its own would lose it here, so the offset belongs on the object above.
    for (engine::Transform* child : object.transform->Children()) {
      child->SetLocalPosition({});
      child->SetLocalRotation(engine::Quaternion::Identity());
    }
  }
  for (IBoomCrashedObjects* crashed : data.crashedObjects) crashed->Restart();
  // Lets Explosion light the dynamite again.
  alreadyExploded = false;
}

void BoomGeneration::DisableCurrentLevel() {
  // The level may offer its continue once more. Continue does not come through here, so a second
  // loss after it goes straight to the game over window.
  alreadyLosed = false;
  // A burst ends with its level: it must not break the reset objects or score in the next.
  if (machineGunControl) machineGunControl->StopShooting();
  if (engine::GameObject* blast = particlesGo.Get()) blast->SetActive(false);
  // Works on the saved index, so callers that move to another level must call this before
  // SetCurlevel; otherwise the new level would be reset and the old one stay visible.
  const int current = Curlevel();
  ResetObjects(current);
  if (current < LevelCount()) levels[static_cast<size_t>(current)]->SetActive(false);
}

void BoomGeneration::DisableAllLevels() {
  alreadyLosed = false;
  if (machineGunControl) machineGunControl->StopShooting();
  if (engine::GameObject* blast = particlesGo.Get()) blast->SetActive(false);
  // Goes through the whole list, not just the saved level, so no level stays visible whatever the
  // record says.
  for (int i = 0; i < LevelCount(); ++i) {
    ResetObjects(i);
    levels[static_cast<size_t>(i)]->SetActive(false);
  }
}

// --- the wait for rest -----------------------------------------------------------------------

void BoomGeneration::StartWaitResult() {
  ++resultWaits;
  // Only one wait runs at a time; a new one starts its count of seconds from zero.
  StopTask(waitResultTask_);
  waitResultTask_ = StartTask(WaitResult());
}

void BoomGeneration::StopWaitResult() {
  StopTask(waitResultTask_);
  if (engine::GameObject* skip = skipButtonGo.Get()) skip->SetActive(false);
}

bool BoomGeneration::AllAsleep() const {
  // A level without bodies counts as at rest, so WaitResult then decides at its first check.
  for (const BoomObject& object : GetCurrentBoomObjects())
    for (const engine::Rigidbody* body : object.rigidbodys)
      // A hidden piece's body does not move: it counts as at rest.
      if (body->GetGameObject().ActiveInHierarchy() && !body->IsKinematic() && !body->IsSleeping()) return false;
  return true;
}

engine::Task BoomGeneration::WaitResult() {
  // Counts whole seconds of waiting. The checks below are strict: with calculateResultTimer at 5
  // the skip button appears after the 6th second, and with maxCalculateResultTimer at 10 the round
  // is lost after the 11th even if something still moves.
  int i = 0;
  while (true) {
    if (AllAsleep()) {
      // Emptied before LoseRound, because LoseRound calls StopWaitResult, which would otherwise
      // stop the very task that is running it.
      waitResultTask_ = {};
      LoseRound();
      co_return;
    }
    co_await engine::WaitForSeconds(1);
    ++i;
    if (i > calculateResultTimer)
      if (engine::GameObject* skip = skipButtonGo.Get()) skip->SetActive(true);
    if (i > maxCalculateResultTimer) {
      waitResultTask_ = {};
      LoseRound();
      co_return;
    }
  }
}

void BoomGeneration::ButtonSkipResult() {
  // The player settles the round early: the wait ends first, so it cannot report a second loss.
  StopWaitResult();
  LoseRound();
}

// --- the blast -------------------------------------------------------------------------------

void BoomGeneration::Explosion() {
  // Stays set through the one second fuse and until ResetObjects, so further hits on the dynamite
  // start no second blast.
  if (alreadyExploded) return;
  alreadyExploded = true;
  waitExplosionTask_ = StartTask(WaitExplosion());
}

engine::Task BoomGeneration::WaitExplosion() {
  const int current = Curlevel();
  if (current < LevelCount())
    if (engine::Animator* animator = boomLevelsData[static_cast<size_t>(current)].dynamiteAnimator)
      animator->SetTrigger("Action");
  SoundManager::Play("tntStart");
  co_await engine::WaitForSeconds(1);
  waitExplosionTask_ = {};
  BlowUp();
  if (DailyQuestsControl* quests = DailyQuestsControl::Instance()) quests->BoomTnt();
}

void BoomGeneration::ApplyExplosion(engine::Vector3 centre) {
  // Hidden pieces get no push, by the same rule that lets AllAsleep pass over them.
  for (const BoomObject& object : GetCurrentBoomObjects())
    for (engine::Rigidbody* body : object.rigidbodys)
      if (body->GetGameObject().ActiveInHierarchy())
        body->AddExplosionForce(explosionForce, centre, explosionRadius, explosionUpwardsModifier);
}

void BoomGeneration::BlowUp() {
  const int current = Curlevel();
  if (current >= LevelCount()) return;
  BoomLevelsData& data = boomLevelsData[static_cast<size_t>(current)];
  // Read before the part is hidden; a level without one has its blast centred on the origin.
  const engine::Vector3 centre = data.explosionTransform ? data.explosionTransform->Position() : engine::Vector3{};
  if (data.explosionTransform) data.explosionTransform->GetGameObject().SetActive(false);
  // The push comes before the breaks and so reaches the models active at the moment of the blast;
  // Break then swaps or hides them.
  ApplyExplosion(centre);
  // The null collider tells each object that no weapon stuck in it; the weapon's own fall is
  // called for below.
  for (IBoomCrashedObjects* crashed : data.crashedObjects) crashed->Break(kBlastDamage, nullptr);
  if (engine::GameObject* blast = particlesGo.Get()) {
    blast->GetTransform().SetPosition(centre);
    blast->SetActive(true);
  }
  if (data.shadowPlaneGo) data.shadowPlaneGo->SetActive(false);
  EventManager::KnifeNeedFall();
  // The weapon comes from the play module and not from the level's body lists, so it gets the same
  // push separately.
  if (gameManager && gameManager->gamePlayModule)
    if (engine::Rigidbody* knife = gameManager->gamePlayModule->GetCurrentKnifeRig())
      knife->AddExplosionForce(explosionForce, centre, explosionRadius, explosionUpwardsModifier);
  SoundManager::Play("tntExplosion");
  BoomEffects();
  WinRound();
}

void BoomGeneration::BoomEffects() {
  if (gameManager) gameManager->CameraShake();
  if (GuiManager* gui = ServiceProvider::GuiManager()) gui->FlashLight();
}

// --- the decision ----------------------------------------------------------------------------

void BoomGeneration::WinRound() {
  if (havedResult) return;
  StopWaitResult();
  const int current = Curlevel();
  // The record is counted from 1 while levels are indexed from 0: winning index 4 compares with 5
  // and stores 5. The notice itself waits for the next GenerateBoom.
  if (gameManager && gameManager->DataU7().maxBoomLevel < current + 1) {
    gameManager->FullRecordTakeScreenshoot(current + 1);
    gameManager->DataU7().maxBoomLevel = current + 1;
    needSetRecordNotify = true;
  }
  selected = false;
  havedResult = true;
  StopTask(calculateResultTask_);
  calculateResultTask_ = StartTask(CalculateResult());
  // Losses are counted per level until a win, for the free rocket offer in LoseRound.
  curLevelAttempts = 0;
}

void BoomGeneration::LoseRound() {
  if (havedResult) return;
  const int rockets = gameManager ? gameManager->DataU7().boomRocketsCount : 0;
  // Read and cleared in one go: the loss right after a free rocket skips the offer, a later one
  // may get it again.
  const bool afterFreeRocket = freeRocketFlown_;
  freeRocketFlown_ = false;
  // freeRocketLevel counts from 1, so 3 means index 2. The current loss is not counted yet: with
  // freeRocketAfterAttempts at 2, the third loss in a row brings the offer, provided the player
  // has no rockets.
  if (!afterFreeRocket && rockets == 0 && freeRocketLevel == Curlevel() + 1 &&
      curLevelAttempts >= freeRocketAfterAttempts) {
    // Leaves with havedResult still false, so the rocket can still win the round; FreeRocketFlown
    // takes up the decision if it does not.
    SetFreeRocketWindow();
    return;
  }
  needSetFirstDateState = true;
  selected = false;
  havedResult = true;
  StopWaitResult();
  AdsModule* ads = gameManager ? gameManager->adsModule.Get() : nullptr;
  // The continue is offered once per showing of the level and only with a video ready; otherwise
  // the game is over.
  if (alreadyLosed || !ads || !ads->IsRewardedVideoLoaded()) {
    OpenWindow(gameOverWindow.Get());
  } else {
    if (engine::GameObject* yes = buttonYes.Get()) yes->SetActive(false);
    if (engine::GameObject* yes = buttonYesAds.Get()) yes->SetActive(true);
    OpenWindow(loseRoundWindow.Get());
    StopTask(countdownTask_);
    countdownTask_ = StartTask(Countdown());
    alreadyLosed = true;
  }
  ++curLevelAttempts;
}

// --- windows ---------------------------------------------------------------------------------

bool BoomGeneration::Open(const engine::GameObject* window) const {
  // A window playing its exit animation is still active but no longer counts as open, so its
  // buttons do nothing meanwhile.
  return window && window->ActiveSelf() && std::find(closing_.begin(), closing_.end(), window) == closing_.end();
}

bool BoomGeneration::Shown(const engine::Ref<engine::GameObject>& window) const { return Open(window.Get()); }

void BoomGeneration::OpenWindow(engine::GameObject* window) {
  if (!window || Open(window)) return;
  if (GuiManager* gui = ServiceProvider::GuiManager()) {
    gui->ButtonCloseDailyQuests();
    gui->ButtonCloseSettings();
    gui->FadeScreen(true);
  }
  // A window shown again must accept a choice; the old mark would make its buttons ignore the tap.
  if (choiceMade_ == window) choiceMade_ = nullptr;
  // Opened again while leaving: start over from its entry.
  HideWindow(window);
  window->SetActive(true);
}

void BoomGeneration::CloseWindow(engine::GameObject* window) {
  // Closing twice is harmless: the second call finds the window leaving or hidden and does not
  // lift the fade again.
  if (!Open(window)) return;
  if (GuiManager* gui = ServiceProvider::GuiManager()) gui->FadeScreen(false);
  if (auto* animator = window->GetComponent<engine::Animator>()) {
    // Its exit animation hides it.
    closing_.push_back(window);
    animator->SetTrigger("exit");
  } else {
    window->SetActive(false);
  }
}

void BoomGeneration::HideWindow(engine::GameObject* window) {
  if (!window) return;
  // Takes the window out of the leaving list, so it can be opened again. The fade is left to the
  // caller.
  std::erase(closing_, window);
  window->SetActive(false);
}

int BoomGeneration::GetRewardCount(bool ads) const {
  const int points = gameManager ? gameManager->GetActualNumberStat() : 0;
  // 12 points pay 12 coins, or 60 with the video.
  return ads ? points * 5 : points;
}

engine::Task BoomGeneration::CalculateResult() {
  co_await engine::WaitForSeconds(3);
  calculateResultTask_ = {};
  SoundManager::Play("levelUpWindow");
  const int current = Curlevel();
  // After the last level there is no next round: with 20 levels, winning index 19 goes to the
  // battle window.
  if (current + 1 >= LevelCount()) {
    WinBattle();
    co_return;
  }
  if (rewardCount) rewardCount->SetText(std::to_string(GetRewardCount(false)));
  if (adsRewardCount) adsRewardCount->SetText(std::to_string(GetRewardCount(true)));
  AdsModule* ads = gameManager ? gameManager->adsModule.Get() : nullptr;
  const bool video = ads && ads->IsRewardedVideoLoaded();
  if (nextRoundAdsButton) nextRoundAdsButton->SetInteractable(video);
  if (engine::GameObject* particles = nextRoundButtonParticlesGo.Get()) particles->SetActive(video);
  if (uiLevelCompletedControl) uiLevelCompletedControl->UpdateState(current);
  // Ties the window to the level it was shown for; ButtonNextRound refuses once the saved level
  // differs.
  winWindowLevel_ = current;
  OpenWindow(winRoundWindow.Get());
}

void BoomGeneration::ButtonNextRound(bool withAds) {
  // One choice per shown window: a second tap (or the video's late answer) does nothing.
  engine::GameObject* window = winRoundWindow.Get();
  if (!Open(window) || choiceMade_ == window || winWindowLevel_ != Curlevel()) return;
  choiceMade_ = window;
  AdsModule* ads = gameManager ? gameManager->adsModule.Get() : nullptr;
  if (withAds && ads && ads->IsRewardedVideoLoaded()) {
    // The video answers later, so the level is captured now; if the level has changed or the
    // window has closed by then, nothing is paid.
    const int level = Curlevel();
    ads->ShowRewardedVideo(
        [this, level] {
          if (level != Curlevel() || !Shown(winRoundWindow)) return;
          skipAdsRewardCount = 0;
          // Paid before NextRound, which resets the stats the reward is counted from.
          if (gameManager) gameManager->SetMoney(GetRewardCount(true));
          NextRound();
        },
        "BoomReward");
    // Not watched to the end: the window stays and can be chosen again.
    choiceMade_ = nullptr;
  } else {
    if (gameManager) gameManager->SetMoney(GetRewardCount(false));
    NextRound();
    ++skipAdsRewardCount;
    // Counts rounds taken without the video. With a value of 3 the third one shows an interstitial
    // and the count starts over, as it does after a watched video. A value of 0 never matches,
    // because the count was just raised.
    if (skipAdsRewardCount == boomInterstitialData.skipAdsRewardCountValue) {
      skipAdsRewardCount = 0;
      ShowInterstitial("BoomLevelComplete");
    }
  }
  SoundManager::Play("guiTap");
}

void BoomGeneration::ShowInterstitial(const char* placement) {
  if (!gameManager || gameManager->IsNoAdsPurchased()) return;
  if (AdsModule* ads = gameManager->adsModule.Get(); ads && ads->IsInterstitialLoaded()) ads->ShowInterstitial(placement);
}

void BoomGeneration::ResetStats() {
  if (!gameManager || !gameManager->gamePlayModule) return;
  // Only a run with points counts for the quest, so the check must come before the reset below.
  if (gameManager->GetActualNumberStat() > 0)
    if (DailyQuestsControl* quests = DailyQuestsControl::Instance()) quests->BoomAttempts();
  gameManager->gamePlayModule->ResetStats(true);
}

void BoomGeneration::NextRound() {
  CloseWindow(winRoundWindow.Get());
  winWindowLevel_ = -1;
  // The won level is reset while it is still the current one; only then does the index move on.
  DisableCurrentLevel();
  SetCurlevel(Curlevel() + 1);
  SetAttempts(0);
  GenerateBoom();
  ResetStats();
  if (gameManager && gameManager->firstDateModule) gameManager->firstDateModule->BoomNextRoundCondition();
  // The index has already moved, so it equals the won level's number counted from 1: after winning
  // index 4 it reports 5.
  if (AnalyticsEventsControl* analytics = AnalyticsEventsControl::Instance()) analytics->BoomModeWinLevel(Curlevel());
  if (AchivmentsControl* achievements = AchivmentsControl::Instance()) achievements->CheckBoomStages();
}

void BoomGeneration::WinBattle() {
  if (gameManager && gameManager->DataU1().sound) soundLinkSalut = SoundManager::PlayLooped("giftSalut");
  OpenWindow(winBattleWindow.Get());
}

void BoomGeneration::StopSalute() {
  if (!soundLinkSalut) return;
  SoundManager::Stop(soundLinkSalut);
  // Dropping the link makes a repeated call harmless; both the reward button and ResetGenerator
  // come here.
  soundLinkSalut.reset();
}

void BoomGeneration::ButtonTakeReward() {
  engine::GameObject* window = winBattleWindow.Get();
  if (!Open(window) || choiceMade_ == window) return;
  choiceMade_ = window;
  PrizeParams prize;
  ShopManager* shop = ServiceProvider::ShopManager();
  // A weapon is the prize while the shop still has one to give; otherwise it is coins.
  if (shop && shop->IsAvailableAnyRewardWeapons()) {
    prize.prizeType = PrizeType::Knife;
    prize.knifeIndex = shop->TakeBoomRewardIndex();
  } else {
    prize.prizeType = PrizeType::Money;
    prize.coinsAmount = coinsRewardAmount;
  }
  CloseWindow(window);
  StopSalute();
  DisableCurrentLevel();
  SetCurlevel(0);
  if (RewardWindow* reward = ServiceProvider::RewardWindow()) reward->ButtonCollectGift(prize, nullptr);
  SoundManager::Play("guiTap");
}

engine::Task BoomGeneration::Countdown() {
  // At least 1, since the fill below divides by it.
  const float total = static_cast<float>(std::max(1, cooldownTimer));
  float t = total;
  int shown = cooldownTimer;
  while (true) {
    if (t <= 0) {
      // Emptied first, because ButtonContinueNo stops this task and would otherwise stop its own
      // caller.
      countdownTask_ = {};
      ButtonContinueNo();
      co_return;
    }
    const int whole = static_cast<int>(t);
    // Writes each number once, as the time drops below it. From 5, the first frame gives 5 >= 6
    // and writes nothing; at 4.98 it is 5 >= 5, so "5" appears and shown becomes 4; at 3.99 "4"
    // follows, down to "1".
    if (shown >= whole + 1) {
      if (gameOverTimer) gameOverTimer->SetText(std::to_string(shown));
      shown = whole;
      SoundManager::Play("continueWindowTimer");
    }
    if (cooldownImage) cooldownImage->SetFillAmount(t / total);
    t -= static_cast<float>(engine::Time::DeltaTime());
    co_await engine::NextFrame();
  }
}

void BoomGeneration::ButtonContinueYesADS() {
  engine::GameObject* window = loseRoundWindow.Get();
  if (!Open(window) || choiceMade_ == window) return;
  // The time must not run out and refuse the continue while the video plays.
  StopTask(countdownTask_);
  AdsModule* ads = gameManager ? gameManager->adsModule.Get() : nullptr;
  if (!ads) return;
  ads->ShowRewardedVideo([this] { Continue(); }, "BoomContinue");
}

void BoomGeneration::ButtonContinueYes() {
  ++continues;
  if (!Shown(loseRoundWindow)) return;
  Continue();
  SoundManager::Play("guiTap");
}

void BoomGeneration::Continue() {
  // Both the plain button and the video's answer end here; selected and the open window let only
  // one of them through.
  if (selected || !Shown(loseRoundWindow)) return;
  selected = true;
  choiceMade_ = loseRoundWindow.Get();
  StopTask(countdownTask_);
  CloseWindow(loseRoundWindow.Get());
  // The level is not reset: pieces stay as the lost round left them, and the player gets 3 more
  // attempts at them.
  SetAttempts(3);
  GenerateBoom();
  skipContinueCount = 0;
}

void BoomGeneration::ButtonContinueNo() {
  engine::GameObject* window = loseRoundWindow.Get();
  if (!Open(window) || choiceMade_ == window) return;
  choiceMade_ = window;
  // Unlike Continue, a refusal restores the level and starts it afresh. The countdown takes this
  // same path when it reaches zero.
  DisableCurrentLevel();
  StopTask(countdownTask_);
  CloseWindow(window);
  SetAttempts(0);
  GenerateBoom();
  ResetStats();
  SoundManager::Play("guiTap");
  ++skipContinueCount;
  // With a value of 2, the second refusal without a continue in between shows an interstitial; 0
  // never matches.
  if (skipContinueCount == boomInterstitialData.skipContinueCountValue) {
    skipContinueCount = 0;
    ShowInterstitial("BoomContinueReject");
  }
}

void BoomGeneration::ButtonGameOverRestart() {
  engine::GameObject* window = gameOverWindow.Get();
  if (!Open(window) || choiceMade_ == window) return;
  choiceMade_ = window;
  // Starts the level afresh as a refusal does, but does not count towards an interstitial.
  DisableCurrentLevel();
  CloseWindow(window);
  SetAttempts(0);
  GenerateBoom();
  ResetStats();
  SoundManager::Play("guiTap");
}

void BoomGeneration::SetFreeRocketWindow() {
  // With the wait stopped, no loss can be decided while the offer is on screen.
  StopWaitResult();
  OpenWindow(freeRocketWindowGo.Get());
}

void BoomGeneration::ButtonGetFreeRocket() {
  engine::GameObject* window = freeRocketWindowGo.Get();
  if (!Open(window) || choiceMade_ == window) return;
  choiceMade_ = window;
  CloseWindow(window);
  if (rocketsControl) rocketsControl->LaunchFreeRocket();
  SoundManager::Play("guiTap");
}

void BoomGeneration::UpdateBoomInterstitialData() {
  const auto text = platform::Platform::Current().RemoteConfig().Value("BoomInterstitialData");
  // A missing, unreadable or non-object value leaves the earlier settings in force.
  if (!text) return;
  std::string error;
  const auto parsed = engine::ParseJson(*text, &error);
  if (!parsed) {
    engine::Log::Error("[BoomGeneration] " + error);
    return;
  }
  if (parsed->is_null()) return;
  if (!parsed->is_object()) {
    engine::Log::Error("[BoomGeneration] BoomInterstitialData is not an object");
    return;
  }
  BoomInterstitialData data;
  // A missing key reads as 0, which switches that interstitial off.
  data.skipContinueCountValue = parsed->value("skipContinueCountValue", 0);
  data.skipAdsRewardCountValue = parsed->value("skipAdsRewardCountValue", 0);
  boomInterstitialData = data;
}

// --- grants ----------------------------------------------------------------------------------

void BoomGeneration::AttemptsUpgradeGranted() {
  // SetAttempts reads the upgrade from the player's data, so the grant must be recorded there
  // before this call to give 6.
  SetAttempts(0);
  if (DailyQuestsControl* quests = DailyQuestsControl::Instance()) quests->BoomAmmo();
}

void BoomGeneration::FullAttemptsGranted() {
  CloseWindow(gameOverWindow.Get());
  // Full attempts on the level as it stands: nothing is reset, so what was already broken stays
  // broken.
  SetAttempts(0);
  GenerateBoom();
}

void BoomGeneration::FreeRocketFlown() {
  if (havedResult) return;
  // Set before CheckAttempts, because the wait started there can end in LoseRound, which reads the
  // flag to avoid offering the rocket twice in a row.
  freeRocketFlown_ = true;
  CheckAttempts();
}

void BoomGeneration::RocketsGranted() {
  if (rocketsControl) rocketsControl->EnableRockets();
}

}  // namespace thunk
