// Rules of play: a run's life cycle, its timers, the current weapon.
#include "play/GamePlayModule.h"

#include "core/EventManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/SoundManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/PlayerData.h"
#include "core/records/PlayerDataU2.h"
#include "core/records/PlayerDataU9.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "play/CameraControl.h"
#include "play/ComplexityModule.h"
#include "play/Generator.h"
#include "play/KnifeControl.h"
#include "play/ModeTable.h"
#include "play/ParticlesManager.h"
#include "play/PointsControl.h"
#include "modes/fight/FightPositionCounter.h"
#include "play/SoundController.h"
#include "screens/FirstDateModule.h"
#include "screens/GuiManager.h"
#include "progression/DailyQuestsControl.h"
#include "services/AdsModule.h"
#include "services/GameOverInterstitialModule.h"
#include "services/GameplayKnifeRewardedControl.h"
#include "services/RemoteConfigPropertiesCollectorModule.h"
#include "services/ScreenShooter.h"
#include "screens/FirstDateGates.h"

namespace thunk {

namespace {
// A missing game manager reads as GameMode::None, so callers always get a row to test.
const ModeRow& Row(const GameManager* gm) { return ModeRowOf(gm ? gm->GetGeneratorMode() : GameMode::None); }
}  // namespace

void GamePlayModule::Awake() { gameManager_ = ServiceProvider::GameManager(); }

FirstDateModule* GamePlayModule::Onboarding() const {
  return gameManager_ ? gameManager_->firstDateModule.Get() : nullptr;
}

// Without a manager the state is 0, and the multiplier below is 1, which leaves coin amounts as
// they are.
int GamePlayModule::OnboardingState() const { return gameManager_ ? gameManager_->FirstDateState() : 0; }
int GamePlayModule::ClubMultiplier() const {
  return gameManager_ ? gameManager_->GetProfessionalClubCoinsMultiplier() : 1;
}

// --- counters with side effects -------------------------------------------------------------

void GamePlayModule::SetCurrentNumberStat(int value) {
  // Compared before the store. The GUI is called for an equal value too, with `changed` false.
  const bool changed = value != CurrentNumberStat;
  CurrentNumberStat = value;
  if (GuiManager* gui = ServiceProvider::GuiManager()) gui->SetCurrentNumber(value, changed);
}

// --- start, menu, mode switch ---------------------------------------------------------------

void GamePlayModule::GameStart() {
  ++gameStarts;
  GuiManager* gui = ServiceProvider::GuiManager();
  // The game state is set only together with the GUI switch; if the GUI already shows GamePlay,
  // both stay as they are.
  if (gui && gui->GetCurrentGuiState() != GuiState::GamePlay) {
    gui->ChangeState(GuiState::GamePlay);
    if (gameManager_) gameManager_->SetGameState(::thunk::GameState::GamePlay);
  }
  // Sent after the GUI switch, because ChangeWeapon treats a weapon as lent only while the GUI
  // state is GamePlay; otherwise it would overwrite curWeaponId. None for both ratio and weight
  // keeps the coin multiplier and the damage.
  if (Row(gameManager_).lendsWeapons)
    EventManager::ChangeWeapon(RaceWeaponIndex(), CoinsRatio::None, Weight::None);
  SetModeParams();
  if (CameraControl* camera = ServiceProvider::CameraControl()) camera->SetParametrs(true);
  if (ParticlesManager* particles = ServiceProvider::ParticlesManager()) {
    const GameMode mode = gameManager_ ? gameManager_->GetGeneratorMode() : GameMode::None;
    particles->SetContainers(mode);
    particles->EmitModeParticles(mode, false);
  }
  ResetStats(true);
  SetStats(false);
  if (Generator* generator = ServiceProvider::Generator()) generator->GenerateStart();
  StopGoldenRush();
  StopBoomContinue();
  CheckWeaponMaterial();
  if (gameManager_) {
    gameManager_->SetClickDetector(true);
    gameManager_->StartFirstDate();
  }
}

void GamePlayModule::SetModeParams() {
  const GameMode mode = gameManager_ ? gameManager_->GetGeneratorMode() : GameMode::None;
  if (ParticlesManager* particles = ServiceProvider::ParticlesManager()) particles->SetContainers(mode);
  GuiManager* gui = ServiceProvider::GuiManager();
  if (!gui) return;
  gui->SetBestColor(mode);
  gui->SetBestText(mode);
  gui->ResetTargetAttempt();
  // The off pass covers the current mode's row as well, so it has to come before the on call
  // below; run later, it would undo it.
  for (const ModeRow& row : ModeRows())
    if (row.prepareReadOuts) (gui->*row.prepareReadOuts)(false);
  const ModeRow& row = ModeRowOf(mode);
  if (row.prepareTargetAttempt) gui->PrepareTargetAttemt();
  if (row.prepareReadOuts) (gui->*row.prepareReadOuts)(true);
  if (row.endlessTV && gameManager_) gameManager_->GeneratorEndlessTVInit();
}

void GamePlayModule::ResetStats(bool resetCurrentNumberStat) {
  // Passing false keeps the current number and the target attempt, and clears only the turn count,
  // the session height, the quests' temporary data and, where allowed, the combo.
  knifeTurn = 0;
  const int state = OnboardingState();
  // The combo outlives a reset in the onboarding states that keep it and during a zen combo.
  if (!first_date_gates::KeepsComboAcrossRestarts(state) && !InZenCombo) {
    SetComboBars(0);
    comboRatio = 1;
  }
  sessionMaxHeight = 0;
  if (DailyQuestsControl* quests = DailyQuestsControl::Instance()) quests->ResetTemporyData();
  if (resetCurrentNumberStat) {
    // Zeroed directly first, so the setter finds no difference and passes `changed` as false: a
    // drop from 12 to 0 on a reset is not reported as a change.
    CurrentNumberStat = 0;
    SetCurrentNumberStat(0);
    lastCurrentNumberStat = 0;
    ActualCurrentNumberStat = 0;
    SetTargetAttempt(0);
  }
}

void GamePlayModule::Menu() {
  if (gameManager_) gameManager_->SetClickDetector(false);
  // Comes before StopSetPoints, so a combo still waiting on its timer is dealt with before that
  // timer is cancelled.
  BankPendingCombo();
  // Every timer of the run stops: none of them may act on the menu.
  StopAntiBugRestart();
  StopRaceChangeWeapon();
  StopBoomContinue();
  StopTargetContinue();
  StopGoldenRush();
  StopSetPoints();
  if (SoundController* sound = ServiceProvider::SoundController()) sound->PlayFightTheme(false, false);
  if (GuiManager* gui = ServiceProvider::GuiManager()) gui->ChangeState(GuiState::Menu);
  // In the Menu state Restart stops the run's tasks and then returns, and ChangeWeapon takes a
  // weapon without showing it.
  if (gameManager_) gameManager_->SetGameState(::thunk::GameState::Menu);
  if (curWeapon) curWeapon->GetGameObject().SetActive(false);
  if (ParticlesManager* particles = ServiceProvider::ParticlesManager()) particles->SetContainers(GameMode::None);
  if (gameManager_) {
    gameManager_->IsNeedNewVersionPopUp();
    // Saving comes last, so it takes in whatever the steps above changed in the player's data.
    if (gameManager_->pdCollector) gameManager_->pdCollector->SavePlayerData();
  }
}

void GamePlayModule::SwitchMode(GameMode mode) {
  // `mode` only picks the weapon at the end. The set-up, stats and restart steps read the mode
  // from the game manager, so the manager must already hold the new mode when this is called.
  BankPendingCombo();
  if (GuiManager* gui = ServiceProvider::GuiManager()) {
    gui->ResetSmile();
    gui->SetNewRecordNotify(false);
  }
  if (CameraControl* camera = ServiceProvider::CameraControl()) camera->SetParametrs(true);
  SetModeParams();
  ResetStats(true);
  Restart();
  SetStats(false);
  StopGoldenRush();
  StopSetPoints();
  CheckWeaponMaterial();
  if (gameManager_) {
    gameManager_->CheckNeedOpenDailyQuests();
    if (gameManager_->pdCollector) gameManager_->pdCollector->SavePlayerData();
  }
  // Entering a lending mode takes the lent weapon; any other mode goes back to curWeaponId, which
  // lent weapons leave untouched during play.
  EventManager::ChangeWeapon(ModeRowOf(mode).lendsWeapons ? RaceWeaponIndex() : curWeaponId, CoinsRatio::None,
                             Weight::None);
  if (SoundController* sound = ServiceProvider::SoundController()) sound->PlayFightTheme(false, false);
}

// --- the weapon -----------------------------------------------------------------------------

bool GamePlayModule::TakeWeapon(int index) {
  // Finds the weapon and caches its transform, rigidbody, renderer and control together, so the
  // curWeapon fields always describe one object. If neither the index nor the first weapon works,
  // it returns false and leaves the cached fields as they were.
  if (!gameManager_) return false;
  const auto& weapons = gameManager_->GetAllWeapons();
  // Gives null alike for an index out of range, an empty slot and an object without a
  // KnifeControl; with 30 weapons, both -1 and 30 end here.
  auto knifeAt = [&weapons](int i) -> KnifeControl* {
    if (i < 0 || i >= static_cast<int>(weapons.size()) || !weapons[static_cast<size_t>(i)]) return nullptr;
    return weapons[static_cast<size_t>(i)]->GetGameObject().GetComponent<KnifeControl>();
  };
  KnifeControl* knife = knifeAt(index);
  if (!knife) {
    engine::Log::Warning("[GamePlayModule] no weapon at index " + std::to_string(index) + ": the first one is used");
    // The index moves along with the control, since the transform below is read through it.
    index = 0;
    knife = knifeAt(0);
  }
  if (!knife) return false;
  curWeapon = weapons[static_cast<size_t>(index)];
  curWeaponRig = curWeapon->GetGameObject().GetComponent<engine::Rigidbody>();
  curWeaponRender = curWeapon->GetGameObject().GetComponentInChildren<engine::Renderer>(true);
  curWeaponKnifecontrol = knife;
  // Child 5 is the sixth child, hence the test for more than 5; a weapon with fewer has no golden
  // rush object and the pointer is null.
  curGoldenRushParticlesGo =
      curWeapon->ChildCount() > 5 ? &curWeapon->GetChild(5)->GetGameObject() : nullptr;
  // The weapon's own look is its normal material.
  standartMaterial = curWeaponRender ? curWeaponRender->SharedMaterial() : nullptr;
  return true;
}

void GamePlayModule::SetCurWeaponMaterial(const std::shared_ptr<engine::Material>& material) {
  // A null material keeps the present look, so a weapon without a stored normal material is left
  // alone.
  if (curWeaponRender && material) curWeaponRender->SetSharedMaterial(material);
}

void GamePlayModule::CheckWeaponMaterial() { SetCurWeaponMaterial(standartMaterial); }

void GamePlayModule::ChangeWeapon(int index, CoinsRatio ratio, Weight weight) {
  // A weapon lent during race play must not replace the player's own choice in curWeaponId, which
  // SwitchMode and PrepareWeapon use later.
  const bool racePlay = gameManager_ && Row(gameManager_).lendsWeapons &&
                        gameManager_->GetGuiState() == GuiState::GamePlay;
  if (!racePlay) curWeaponId = index;
  // The enumerator's number plus one is stored, so value 0 gives 1 and value 2 gives 3. The damage
  // below works the same way.
  if (ratio != CoinsRatio::None) coinsMultiplier = static_cast<int>(ratio) + 1;
  if (weight != Weight::None) weightDamage = static_cast<int>(weight) + 1;
  if (curWeapon) {
    // The old weapon gets its normal material back while curWeaponRender and standartMaterial
    // still belong to it; TakeWeapon replaces both.
    CheckWeaponMaterial();
    curWeapon->GetGameObject().SetActive(false);
  }
  if (!TakeWeapon(index)) return;
  if (gameManager_ && gameManager_->GameState() != ::thunk::GameState::Menu) {
    curWeapon->GetGameObject().SetActive(true);
    EventManager::SetWeapon();
  }
  // A one-time request: the flag is cleared even when there is no screen shooter, so it does not
  // carry over to the next weapon.
  if (needTakeScreenShot) {
    if (gameManager_ && gameManager_->screenShooter) gameManager_->screenShooter->TakeScreenshoot(true);
    needTakeScreenShot = false;
    takedPhoto = true;
  }
}

void GamePlayModule::SetWeapon() {
  BankPendingCombo();
  StopRunTasks();
  StopGoldenRush();
  CheckWeaponMaterial();
  // Stats are saved before they are reset; the other way round, the cleared values would be saved.
  if (!Row(gameManager_).keepsOnWeaponChange) {
    SaveStats();
    ResetStats(true);
  }
  if (Generator* generator = ServiceProvider::Generator()) generator->RespawnGenerator();
  if (Row(gameManager_).prepareTargetAttempt)
    if (GuiManager* gui = ServiceProvider::GuiManager()) gui->PrepareTargetAttemt();
  if (gameManager_) gameManager_->SetGameState(::thunk::GameState::GamePlay);
}

void GamePlayModule::PrepareWeapon(engine::Transform* spawn) {
  // Before the first weapon change nothing is cached, so the weapon of curWeaponId is taken here.
  // If none can be taken, nothing is spawned.
  if (!curWeapon && !TakeWeapon(curWeaponId)) return;
  curWeapon->GetGameObject().SetActive(true);
  const ModeRow& row = Row(gameManager_);
  curWeaponKnifecontrol->SpawnAtPlatform(spawn, row.spawnAngle);
  // Saving comes before the mode's own handler, because a handler may clear the numbers, as
  // SpawnedFight does.
  if (row.spawnSavesStats) SaveStats();
  if (row.spawned) (this->*row.spawned)();
  StopGoldenRush();
  CheckWeaponMaterial();
}

// --- a throw --------------------------------------------------------------------------------

void GamePlayModule::OnKnifeSwiped(float&) {
  StartAntiBugRestart();
  StopSetPoints();
  afterRestartKnifeSwiped = true;
  // Remembers the number as it stood before this throw.
  lastCurrentNumberStat = ActualCurrentNumberStat;
  if (gameManager_) {
    if (gameManager_->pdCollector) gameManager_->Data().firstSwipeKnife = false;
    gameManager_->SetThrows();
  }
  if (FirstDateModule* onboarding = Onboarding()) onboarding->KnifeSwiped();
}

void GamePlayModule::StartAntiBugRestart() {
  if (curWeaponRig) curWeaponRig->SetSleepThreshold(0.5f);
  // Each swipe starts the wait afresh, so a timer from an earlier throw cannot end this one.
  StopAntiBugRestart();
  antiBugTask_ = StartTask(AntiBugRestart());
}

engine::Task GamePlayModule::AntiBugRestart() {
  // Ends a throw that came to rest without a result. The first second gives the weapon time to
  // leave its rest, so the sleep test does not pass at once. A stick or a loss cancels the task
  // before it fires.
  co_await engine::WaitForSeconds(1);
  // A missing rigidbody counts as asleep, so the wait cannot hang.
  co_await engine::WaitUntil([this] { return !curWeaponRig || curWeaponRig->IsSleeping(); });
  // No surface was hit, so the shared empty collider stands in for one.
  EventManager::GameOver(&engine::Collider::Empty());
}

void GamePlayModule::KnifeThrusted(engine::Vector3 position, bool newPlatform) {
  StopAntiBugRestart();
  if (gameManager_ && gameManager_->pdCollector) ++gameManager_->DataU9().allSuccesfullSticks;
  const ModeRow& row = Row(gameManager_);
  if (row.thrusted) (this->*row.thrusted)(position, newPlatform);
  // Reset only after the mode's handler, which can still read the turns of this throw.
  knifeTurn = 0;
  if (gameManager_ && gameManager_->complexityModule) gameManager_->complexityModule->SetComplexity(true);
}

void GamePlayModule::GameOver() {
  // One life can be lost once: further contacts find the GameOver state and return, so the miss,
  // the offer and the interstitial count are not repeated until the state changes again.
  if (!gameManager_ || gameManager_->GameState() == ::thunk::GameState::GameOver) return;
  // A Boom stick holds for the second its continuation waits.
  if (IsBoomContinuePending()) return;
  // Set before the handlers below, so a loss raised from inside one of them returns at the guard
  // above.
  gameManager_->SetGameState(::thunk::GameState::GameOver);
  gameManager_->SetSmile(false, false);
  const ModeRow& row = Row(gameManager_);
  if (row.lost) (this->*row.lost)();
  knifeTurn = 0;
  StopRaceChangeWeapon();
  StopAntiBugRestart();
  StopAutoRestart();
  autoRestartTask_ = StartTask(AutoRestart());
  if (gameManager_->complexityModule) gameManager_->complexityModule->SetComplexity(false);
  if (GameplayKnifeRewardedControl* offer = gameManager_->gameplayKnifeRewardedControl.Get()) offer->GameOver();
  if (GameOverInterstitialModule* pacing = gameManager_->gameOverInterstitialModule.Get()) pacing->GameOver();
  if (FirstDateModule* onboarding = Onboarding()) onboarding->KnifeFailed();
}

engine::Task GamePlayModule::AutoRestart() {
  // The row is read after this wait, so a mode change in that half second is taken into account.
  co_await engine::WaitForSeconds(0.5);
  const ModeRow& row = Row(gameManager_);
  if (row.offersRevive && gameManager_) {
    // The least height for a revive offer, 10 without remote properties: a number of 9 restarts,
    // while 10 can be offered a revive if revives are left and a rewarded video is loaded.
    const int height =
        gameManager_->rcPropertiesCollector ? gameManager_->rcPropertiesCollector->ClimbReviveAvailableHeight() : 10;
    if (CurrentNumberStat >= height && reviveCount < treesMaxRowReviveCount && gameManager_->adsModule &&
        gameManager_->adsModule->IsRewardedVideoLoaded()) {
      gameManager_->ReviveToReward();
      // The offer takes the place of the restart, so no Restart event is sent from here.
      co_return;
    }
  }
  EventManager::Restart();
}

void GamePlayModule::ReviveReward() {
  if (GuiManager* gui = ServiceProvider::GuiManager()) gui->SetPopUpRevive(false);
  // The weapon is put back before the event, so listeners that read its position find the restored
  // pose.
  if (curWeapon) curWeapon->SetPositionAndRotation(lastKnifePos, lastKnifeRot);
  EventManager::KnifeRevive();
  // Counts towards the limit tested in AutoRestart; Restart sets it back to 0.
  ++reviveCount;
}

void GamePlayModule::Restart() {
  // Runs ahead of the state test, so pending timers are cancelled even when the restart itself is
  // refused in the menu.
  StopRunTasks();
  if (!gameManager_ || gameManager_->GameState() == ::thunk::GameState::Menu) return;
  gameManager_->SetGameState(::thunk::GameState::GamePlay);
  afterRestartKnifeSwiped = false;
  reviveCount = 0;
  const ModeRow& row = Row(gameManager_);
  // None leaves the stats alone, Clear zeroes the current number as well, and any other value
  // resets the rest but keeps the number.
  if (row.restartStats != ModeRow::RestartStats::None) ResetStats(row.restartStats == ModeRow::RestartStats::Clear);
  if (row.restarted) (this->*row.restarted)();
  if (gameManager_->pdCollector) gameManager_->pdCollector->AutoSave();
}

void GamePlayModule::RestartTrees() {
  // Passes the distance left to the best height: with a best of 37.8 and a number of 0 the cast
  // drops the fraction and the arrow gets 37.
  if (GuiManager* gui = ServiceProvider::GuiManager())
    gui->SetTreesArrowUp(static_cast<int>(gameManager_->Data().treesMaxHeight) - CurrentNumberStat);
}

void GamePlayModule::RestartTarget() {
  if (GuiManager* gui = ServiceProvider::GuiManager()) gui->PrepareTargetAttemt();
}

void GamePlayModule::SpawnedFight() {
  // Every fight spawn starts from zero: the stats, the position counter, the points and the theme
  // are all set back.
  ResetStats(true);
  if (fightPositionCounter) fightPositionCounter->Restart();
  if (pointsControl) pointsControl->ResetPoints(false);
  if (SoundController* sound = ServiceProvider::SoundController()) sound->PlayFightTheme(false, false);
}

void GamePlayModule::RestartBoom() {
  // With no attempt left the weapon is hidden; ClickDetector ignores a release in the same state.
  if (BoomAttempt == 0 && curWeapon) curWeapon->GetGameObject().SetActive(false);
}

void GamePlayModule::RestartRace() {
  // Changed first, so the particles below appear at the position of the weapon now in hand.
  EventManager::ChangeWeapon(RaceWeaponIndex(), CoinsRatio::None, Weight::None);
  if (needEmitRaceDecreasePartices) {
    SoundManager::Play("racePrevKnife");
    if (ParticlesManager* particles = ServiceProvider::ParticlesManager())
      particles->RaceUpParticles(curWeapon ? curWeapon->Position() : engine::Vector3{}, false);
    needEmitRaceDecreasePartices = false;
  }
  // The shown number counts from one, so weapon index 0 shows as 1. The reset that follows passes
  // false, or it would wipe this number.
  SetCurrentNumberStat(RaceWeaponIndex() + 1);
  ResetStats(false);
  PlayerDataU2& u2 = gameManager_->DataU2();
  if (u2.raceTutor) {
    if (GuiManager* gui = ServiceProvider::GuiManager()) gui->SetRaceTutor();
    // Cleared through the reference into the player's data, so the tutorial is asked for on one
    // restart only.
    u2.raceTutor = false;
  }
}

// --- continuations --------------------------------------------------------------------------

engine::Task GamePlayModule::TargetContinue() {
  co_await engine::WaitForSeconds(1);
  EventManager::ContinueTarget();
}

void GamePlayModule::CalcTargetStats() {
  // Eight attempts make a full round: at 8 the count returns to 0, and any lower count goes on.
  // The current number is kept either way.
  if (targetAttempt == 8) SetTargetAttempt(0);
  ResetStats(false);
}

engine::Task GamePlayModule::BoomContinue() {
  co_await engine::WaitForSeconds(1);
  // The handle is dropped before the event, so handlers no longer see a pending continuation:
  // GameOver is accepted again, and StopBoomContinue does not stop the task that is sending the
  // event.
  boomContinueTask_ = {};
  EventManager::ContinueBoom();
}

// --- task stops -----------------------------------------------------------------------------

void GamePlayModule::StopRunTasks() {
  // The golden rush is not among these tasks; callers that must end it, such as SetWeapon, call
  // StopGoldenRush themselves.
  StopAntiBugRestart();
  StopBoomContinue();
  StopTargetContinue();
  StopRaceChangeWeapon();
  StopSetPoints();
  StopAutoRestart();
}

// The stops are called freely all over this class, without first asking whether the task runs.
void GamePlayModule::StopAntiBugRestart() { StopTask(antiBugTask_); }
void GamePlayModule::StopAutoRestart() { StopTask(autoRestartTask_); }
void GamePlayModule::StopRaceChangeWeapon() { StopTask(raceChangeTask_); }
void GamePlayModule::StopBoomContinue() { StopTask(boomContinueTask_); }
void GamePlayModule::StopTargetContinue() { StopTask(targetContinueTask_); }
bool GamePlayModule::IsAutoRestartPending() const { return autoRestartTask_.IsRunning(); }
// GameOver relies on this to hold off a loss while a Boom stick waits for its continuation.
bool GamePlayModule::IsBoomContinuePending() const { return boomContinueTask_.IsRunning(); }
bool GamePlayModule::IsRaceChangePending() const { return raceChangeTask_.IsRunning(); }
bool GamePlayModule::IsBankingPending() const { return setPointsTask_.IsRunning(); }

// Without a weapon the position and the speed read as 0, so callers need no null test.
float GamePlayModule::GetKnifePositionX() const { return curWeapon ? curWeapon->Position().x : 0.0f; }
float GamePlayModule::GetKnifePositionY() const { return curWeapon ? curWeapon->Position().y : 0.0f; }
float GamePlayModule::GetKnifeVelocityY() const { return curWeaponRig ? curWeaponRig->Velocity().y : 0.0f; }

}  // namespace thunk
