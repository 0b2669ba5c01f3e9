// Rules of play: what a stick, a target hit and a loss are worth in each mode, the bests,
// the Race weapon ladder with its lives and checkpoint.
#include <algorithm>

#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/PlayerData.h"
#include "core/records/PlayerDataU2.h"
#include "core/records/PlayerDataU7.h"
#include "core/records/PlayerDataU9.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "modes/boom/BoomAttemptCounter.h"
#include "modes/boom/BoomGeneration.h"
#include "modes/race/RacLivesCounterControl.h"
#include "modes/race/RaceSaveKnifeControl.h"
#include "modes/target/TargetChestCounterControl.h"
#include "modes/endless/EndlessPrizeCounterControl.h"
#include "modes/fight/FightPositionCounter.h"
#include "modes/trees/TreesGeneration.h"
#include "play/ComplexityModule.h"
#include "play/Generator.h"
#include "play/ParticlesManager.h"
#include "play/PointsControl.h"
#include "engine/physics/Rigidbody.h"
#include "play/GamePlayModule.h"
#include "play/ModeTable.h"
#include "play/RecordShootCameraControl.h"
#include "progression/AchivmentsControl.h"
#include "progression/DailyQuestsControl.h"
#include "progression/ShopManager.h"
#include "screens/FirstDateModule.h"
#include "screens/GuiManager.h"
#include "services/AnalyticsEventsControl.h"
#include "screens/FirstDateGates.h"

namespace thunk {

namespace {
// Works out what sticks, target hits and losses earn in each mode, books the bests and moves the
// player along the Race weapon ladder. The current mode's table row names the steps, and an empty
// entry means the mode skips that step. KnifeTarget and SaveStats check for the game manager and
// player data before calling a step, because the steps use both unchecked. Points leave through
// ShowPoints, after which the Trees and Target steps compare the running score with the stored
// best; the best itself is written later, by SaveStats.
const ModeRow& Row(const GameManager* gm) { return ModeRowOf(gm ? gm->GetGeneratorMode() : GameMode::None); }
}  // namespace

void GamePlayModule::SendStickEvent() const {
  const ModeRow& row = Row(gameManager_);
  AnalyticsEventsControl* analytics = AnalyticsEventsControl::Instance();
  // The row holds a pointer to a member of the analytics class, so a mode without a stick event
  // sends nothing.
  if (analytics && row.stickEvent) (analytics->*row.stickEvent)();
}

void GamePlayModule::ShowPoints(int points, PoinsType type, engine::Vector3 position) {
  if (!gameManager_) return;
  if (pointsControl) {
    // Without a rigidbody the spin counts as zero.
    const float angular = curWeaponRig ? curWeaponRig->AngularVelocity().z : 0.0f;
    // For a Thrust both places are the given position. For other types the first is the weapon's
    // own position, or the given one when there is no weapon.
    pointsControl->SpawnText(type == PoinsType::Thrust ? position : WeaponPosition(position), position, angular,
                             points, type, gameManager_->GetGeneratorMode());
    return;
  }
  // No flying points in the scene: the points arrive at once.
  gameManager_->ApplySinglePoint(points);
  gameManager_->SetSinglePoint(points);
}

// --- bests ----------------------------------------------------------------------------------

int GamePlayModule::BestNumber() const {
  const ModeRow& row = Row(gameManager_);
  // A mode that keeps no best reads as 0, whereas SetStats leaves the read-out untouched for it.
  return row.best && gameManager_ ? row.best(*gameManager_) : 0;
}

void GamePlayModule::SetStats(bool anim) {
  const ModeRow& row = Row(gameManager_);
  if (!row.best || !gameManager_) return;
  if (GuiManager* gui = ServiceProvider::GuiManager()) gui->SetBestNumber(row.best(*gameManager_), anim);
}

void GamePlayModule::ShowBestAnimated() { SetStats(true); }
void GamePlayModule::ShowBest() { SetStats(false); }

void GamePlayModule::SaveStats() {
  const ModeRow& row = Row(gameManager_);
  // This check covers the per-mode save steps, which read player data without testing for it.
  if (row.saveStats && gameManager_ && gameManager_->pdCollector) (this->*row.saveStats)();
}

void GamePlayModule::NotifyNewRecord(int fromState) {
  // The state must be past fromState, not equal to it.
  if (OnboardingState() > fromState)
    if (GuiManager* gui = ServiceProvider::GuiManager()) gui->SetNewRecordNotify(true);
}

void GamePlayModule::SaveStatsTrees() {
  PlayerData& data = gameManager_->Data();
  // Equalling the best is no record: with a best of 12, a run of 12 changes nothing and a run of
  // 13 is stored.
  if (data.treesMaxHeight >= static_cast<float>(ActualCurrentNumberStat)) return;
  data.treesMaxHeight = static_cast<float>(ActualCurrentNumberStat);
  // Called only after the new best is written, so the flag step can rely on it.
  if (TreesGeneration* trees = ServiceProvider::TreesGeneration()) trees->SaveFlagPos();
  SetStats(true);
  NotifyNewRecord(first_date_gates::kGameOpenAbove);
}

void GamePlayModule::SaveStatsTarget() {
  PlayerData& data = gameManager_->Data();
  if (data.targetMaxCombo >= ActualCurrentNumberStat) return;
  data.targetMaxCombo = ActualCurrentNumberStat;
  SetStats(true);
  NotifyNewRecord(first_date_gates::kGameOpenAbove);
}

void GamePlayModule::SaveStatsRace() {
  PlayerDataU2& u2 = gameManager_->DataU2();
  // The index starts at 0 and the total is a count, so index 4 means 5 weapons. A record is booked
  // only when no lives are left, which is why LostRace saves before it touches lives or index.
  if (u2.raceTotalWeapons >= RaceWeaponIndex() + 1 || RaceLives() != 0) return;
  u2.raceTotalWeapons = RaceWeaponIndex() + 1;
  SetStats(false);
  if (takedPhoto) NotifyNewRecord(first_date_gates::kGameOpenAbove);
}

// --- counters with widgets ------------------------------------------------------------------

void GamePlayModule::SetTargetAttempt(int value) {
  // An unchanged value does not reach the widget, so setting the same count twice causes no second
  // update.
  if (value == targetAttempt) return;
  targetAttempt = value;
  if (targetChestCounterControl) targetChestCounterControl->SetChestCounter(value);
}

void GamePlayModule::SetBoomAttempt(int value) {
  // As with the target counter, only a change reaches the widget. Without player data the power
  // flag is passed as false.
  if (value == BoomAttempt) return;
  BoomAttempt = value;
  if (boomAttemptCounter && gameManager_)
    boomAttemptCounter->SetAttemptCounter(value, gameManager_->pdCollector && gameManager_->DataU7().attemptsPower);
}

// --- Endless, Fight -------------------------------------------------------------------------

const std::string& GamePlayModule::WeaponName() const {
  // The result is a reference, so the empty name must outlive the call; a local string would leave
  // it dangling.
  static const std::string kNone;
  return curWeapon ? curWeapon->GetGameObject().name : kNone;
}

engine::Vector3 GamePlayModule::WeaponPosition(engine::Vector3 fallback) const {
  return curWeapon ? curWeapon->Position() : fallback;
}

void GamePlayModule::ThrustedEndless(engine::Vector3 position, bool newPlatform) {
  ++gameManager_->DataU9().arcadeSuccesfullSticks;
  SendStickEvent();
  // Sticking again in the same platform counts as a stick in the statistics but earns no combo,
  // points or prize step.
  if (!newPlatform) return;
  ++arcadeCombo;
  DailyQuestsControl* quests = DailyQuestsControl::Instance();
  if (quests) quests->ArcadeComboThrust(arcadeCombo);
  Generator* generator = ServiceProvider::Generator();
  // Read once and used for the quest, the points and the total, so the three agree: a range of 2
  // gives 2 points and 2 objects. Without a generator it is 0.
  const int range = generator ? generator->GetEndlessThrustRange() : 0;
  if (quests) quests->ArcadePlatform(range);
  ShowPoints(range, PoinsType::Thrust, WeaponPosition(position));
  if (endlessPrizeCounterControl) endlessPrizeCounterControl->SetPrizeCounter(true);
  // Added before SaveStats, so the mode's save step already sees this platform.
  gameManager_->Data().endlessTotalObjects += range;
  SaveStats();
  gameManager_->SetSmile(false, false);
  gameManager_->GeneratorEndlessTVInit();
  if (FirstDateModule* onboarding = Onboarding()) onboarding->KnifeThrusted();
}

void GamePlayModule::LostEndless() { arcadeCombo = 0; }

void GamePlayModule::ThrustedFight(engine::Vector3 position, bool newPlatform) {
  ++gameManager_->DataU9().fightSuccesfullSticks;
  SendStickEvent();
  if (DailyQuestsControl* quests = DailyQuestsControl::Instance()) quests->FightPlatform();
  // From here on only a new platform counts, and its range serves both as points and as the step
  // passed to the position counter.
  if (!newPlatform) return;
  gameManager_->SetSmile(false, false);
  Generator* generator = ServiceProvider::Generator();
  const int range = generator ? generator->GetFightThrustRange() : 0;
  ShowPoints(range, PoinsType::Thrust, WeaponPosition(position));
  if (fightPositionCounter) fightPositionCounter->SetPlayerCounter(range);
}

// --- Trees ----------------------------------------------------------------------------------

int GamePlayModule::TreesHeight(float y) const {
  // The ratio loses its fraction, and anything below 1 becomes 1, which avoids a division by zero.
  // With a ratio of 3.5 the divisor is 3, so y = 7.6 rounds to 8 and gives height 2.
  const int ratio = static_cast<int>(coordToHeightRatio);
  return static_cast<int>(std::lround(y)) / (ratio >= 1 ? ratio : 1);
}

void GamePlayModule::ThrustedTrees(engine::Vector3 position, bool) {
  ++treesCombo;
  DailyQuestsControl* quests = DailyQuestsControl::Instance();
  if (quests) quests->ClimbComboThrust(treesCombo);
  ++gameManager_->DataU9().climbSuccesfullSticks;
  SendStickEvent();
  const int height = TreesHeight(position.y);
  // Only the difference is paid, so the score follows the height: at a score of 5, a stick at
  // height 8 pays 3. A lower stick gives a negative gain and pays nothing.
  const int gain = height - ActualCurrentNumberStat;
  if (quests) quests->ClimbThrowUp(gain);
  // The second test keeps a height already reached in this session from being paid again.
  if (gain >= 1 && sessionMaxHeight < height) {
    ShowPoints(gain, PoinsType::Thrust, curWeapon ? curWeapon->Position() : position);
    sessionMaxHeight = height;
    if (quests) quests->ClimbUp(height);
    // Runs after ShowPoints, so the running score already includes this gain even while its points
    // are still flying.
    if (gameManager_->Data().treesMaxHeight < static_cast<float>(ActualCurrentNumberStat)) {
      gameManager_->FullRecordTakeScreenshoot(ActualCurrentNumberStat);
      if (quests) quests->ClimbRecord();
    }
  }
  gameManager_->SetSmile(false, false);
  if (GuiManager* gui = ServiceProvider::GuiManager())
    gui->SetTreesArrowUp(static_cast<int>(gameManager_->Data().treesMaxHeight) - CurrentNumberStat);
  if (curWeapon) {
    // Kept on each stick, including those that pay nothing, so a revive returns to the latest pose
    // and not to the highest.
    lastKnifePos = curWeapon->Position();
    lastKnifeRot = curWeapon->Rotation();
  }
  if (FirstDateModule* onboarding = Onboarding()) onboarding->KnifeThrusted();
}

void GamePlayModule::LostTrees() {
  // A loss without any score does not count as a climbing attempt.
  if (ActualCurrentNumberStat > 0)
    if (DailyQuestsControl* quests = DailyQuestsControl::Instance()) quests->ClimbAttempts();
  SaveStats();
  treesCombo = 0;
}

// --- Target ---------------------------------------------------------------------------------

void GamePlayModule::KnifeTarget(int& points) {
  StopAntiBugRestart();
  if (gameManager_ && gameManager_->pdCollector) ++gameManager_->DataU9().allSuccesfullSticks;
  // The hit is already counted in the overall stick statistics, whether or not the mode has a
  // target step.
  const ModeRow& row = Row(gameManager_);
  if (row.targetHit && gameManager_ && gameManager_->pdCollector) (this->*row.targetHit)(points);
  if (gameManager_ && gameManager_->complexityModule) gameManager_->complexityModule->SetComplexity(true);
}

void GamePlayModule::TargetHit(int points) {
  ++gameManager_->DataU9().targetSuccesfullSticks;
  SendStickEvent();
  DailyQuestsControl* quests = DailyQuestsControl::Instance();
  if (quests) {
    if (points > 3) quests->TargetIdealThrust();
    quests->TargetThrust();
    quests->TargetDifferentKnives(WeaponName());
    if (ShopManager::IsAxeWeapon(curWeaponId)) quests->TargetAxeThrust();
  }
  // Clears the swipe mark, so TurnKnife ignores further turns of the weapon until a new swipe.
  afterRestartKnifeSwiped = false;
  // With a coinsMultiplier of 2, a hit of 3 and a club multiplier of 2, this shows 12.
  ShowPoints(coinsMultiplier * points * ClubMultiplier(), PoinsType::Thrust,
             curWeapon ? curWeapon->Position() : engine::Vector3{});
  gameManager_->SetSmile(false, false);
  // The counter goes up before the animation, which is given the new number.
  SetTargetAttempt(targetAttempt + 1);
  if (targetChestCounterControl) targetChestCounterControl->SetShootAnim(targetAttempt);
  if (gameManager_->Data().targetMaxCombo < ActualCurrentNumberStat) {
    gameManager_->FullRecordTakeScreenshoot(ActualCurrentNumberStat);
    if (quests) quests->TargetRecord();
  }
  // The test is for equality, so the box comes on the eighth hit and not again on the ninth.
  if (targetAttempt == 8) {
    gameManager_->SetSmile(true, false);
    if (quests) quests->TargetBox();
  }
  // A hit worth nothing ends the run. Otherwise a pending continue is replaced, so only one is
  // waiting.
  if (points != 0) {
    StopTargetContinue();
    targetContinueTask_ = StartTask(TargetContinue());
  } else {
    GameOver();
  }
  if (FirstDateModule* onboarding = Onboarding()) onboarding->KnifeThrusted();
}

void GamePlayModule::LostTarget() {
  // The best is taken from ActualCurrentNumberStat, so clearing the shown counter afterwards does
  // not affect it.
  SaveStats();
  CurrentNumberStat = 0;
}

// --- Race -----------------------------------------------------------------------------------

int GamePlayModule::RaceWeaponIndex() const {
  // Without player data the ladder reads as its first weapon.
  return gameManager_ && gameManager_->pdCollector ? gameManager_->DataU2().raceWeaponsIndex : 0;
}

void GamePlayModule::SetRaceWeaponIndex(int value) {
  if (!gameManager_ || !gameManager_->pdCollector) return;
  PlayerDataU2& u2 = gameManager_->DataU2();
  // A negative index is ignored rather than raised to the checkpoint.
  if (value < 0 || value == u2.raceWeaponsIndex) return;
  if (value < u2.raceWeaponsIndex) needEmitRaceDecreasePartices = true;
  const int last = std::max(0, gameManager_->GetAllWeaponsCount() - 1);
  // Keeps the index between the checkpoint and the last weapon. With 10 weapons and the checkpoint
  // at 4, asking for 12 gives 9 and asking for 2 gives 4. The inner min matters because std::clamp
  // needs its lower bound not to exceed the upper one.
  u2.raceWeaponsIndex = std::clamp(value, std::min(u2.raceWeaponSaveIndex, last), last);
}

int GamePlayModule::RaceLives() const {
  return gameManager_ && gameManager_->pdCollector ? gameManager_->DataU2().raceLives : 0;
}

void GamePlayModule::SetRaceLives(int value) {
  if (!gameManager_ || !gameManager_->pdCollector) return;
  // Lives are kept in the player data, not in this object. The value is stored as given, so
  // callers keep it from going below 0.
  gameManager_->DataU2().raceLives = value;
  if (racLivesCounterControl) racLivesCounterControl->SetLivesCounter(value);
}

int GamePlayModule::GetRaceWeaponSaveCost() const {
  const int index = RaceWeaponIndex();
  // The price grows with the square of the index, at 100 times that square: index 5 costs 2500,
  // index 10 costs 10000 and index 0 nothing.
  return static_cast<int>(static_cast<float>(index) * 0.1f * (static_cast<float>(index) * 1000.0f));
}

bool GamePlayModule::SaveRaceWeaponIndex() {
  if (!gameManager_ || !gameManager_->pdCollector) return false;
  // Spend first: a refused price buys nothing.
  const int cost = GetRaceWeaponSaveCost();
  // A refusal is recognised by an unchanged balance. A price of 0 also leaves it unchanged, hence
  // the test for a positive cost.
  const int before = gameManager_->Coins();
  gameManager_->SpendMoney(cost);
  if (cost > 0 && gameManager_->Coins() == before) return false;
  // From now on SetRaceWeaponIndex will not go below this weapon.
  gameManager_->DataU2().raceWeaponSaveIndex = RaceWeaponIndex();
  if (raceSaveKnifeControl) raceSaveKnifeControl->Hide(true);
  if (DailyQuestsControl* quests = DailyQuestsControl::Instance()) quests->RaceSave();
  return true;
}

void GamePlayModule::ThrustedRace(engine::Vector3 position, bool newPlatform) {
  ++gameManager_->DataU9().raceSuccesfullSticks;
  SendStickEvent();
  if (!newPlatform) return;
  Generator* generator = ServiceProvider::Generator();
  const int range = generator ? generator->GetRaceThrustRange() : 0;
  // The old index is kept because the next steps move the ladder, while the points and the finish
  // reward depend on the weapon that made this stick.
  const int old = RaceWeaponIndex();
  const int n = gameManager_->GetAllWeaponsCount();
  if (old < n - 1) ShowPoints(range, PoinsType::Thrust, WeaponPosition(position));
  // The clamp may shorten the step: with 10 weapons, index 8 and range 3 give index 9, though 3
  // points are shown and 3 objects added.
  SetRaceWeaponIndex(old + range);
  PlayerDataU2& u2 = gameManager_->DataU2();
  u2.raceTotalObjects += range;
  // The best is not raised here but in SaveStatsRace, so further steps past it count as records
  // again until a loss books them.
  if (u2.raceTotalWeapons < RaceWeaponIndex() + 1) {
    if (gameManager_->recordShootCameraControl) gameManager_->recordShootCameraControl->PrepareCamera();
    if (GuiManager* gui = ServiceProvider::GuiManager()) gui->SetRecordText(RaceWeaponIndex() + 1, true);
    needTakeScreenShot = true;
    if (DailyQuestsControl* quests = DailyQuestsControl::Instance()) quests->RaceRecord();
  }
  if (old + 1 < n) {
    // Stops a change still waiting from an earlier stick, so two sticks in quick succession lead
    // to one weapon change.
    StopRaceChangeWeapon();
    raceChangeTask_ = StartTask(RaceChangeWeapon());
  } else {
    // Every new platform reached with the last weapon pays the finish reward.
    gameManager_->SetMoney(100 * ClubMultiplier());
    // Withdraws the screenshot a record may have asked for above, as no weapon change follows on
    // the last weapon.
    needTakeScreenShot = false;
  }
  gameManager_->SetSmile(false, false);
  if (raceSaveKnifeControl) {
    if (RaceWeaponIndex() == 0 || RaceWeaponIndex() == 1)
      raceSaveKnifeControl->Show(true);
    else
      raceSaveKnifeControl->Hide(false);
  }
  if (AchivmentsControl* achievements = AchivmentsControl::Instance()) achievements->CheckSwitchWeapons();
  if (FirstDateModule* onboarding = Onboarding()) onboarding->KnifeThrusted();
}

engine::Task GamePlayModule::RaceChangeWeapon() {
  co_await engine::WaitForSeconds(0.5);
  // The index is read after the wait, so the change uses the ladder's position at that moment.
  EventManager::ChangeWeapon(RaceWeaponIndex(), CoinsRatio::None, Weight::None);
  SoundManager::Play("raceNextKnife");
  if (ParticlesManager* particles = ServiceProvider::ParticlesManager())
    particles->RaceUpParticles(WeaponPosition({}), true);
}

// Starting from 3 lives, three losses bring them to 0 at no cost to the ladder. The fourth finds
// none left, books the best and drops one weapon, but never below the checkpoint. Saving must come
// first, or the booked count would be one weapon short.
void GamePlayModule::LostRace() {
  SaveStats();
  if (RaceLives() > 0) {
    SetRaceLives(RaceLives() - 1);
    return;
  }
  PlayerDataU2& u2 = gameManager_->DataU2();
  if (u2.raceWeaponSaveIndex < RaceWeaponIndex()) {
    SetRaceWeaponIndex(RaceWeaponIndex() - 1);
    if (RaceWeaponIndex() == 0 || RaceWeaponIndex() == u2.raceWeaponSaveIndex)
      if (raceSaveKnifeControl) raceSaveKnifeControl->Hide(true);
  }
}

// --- Boom -----------------------------------------------------------------------------------

void GamePlayModule::ThrustedBoom(engine::Vector3, bool) {
  ++gameManager_->DataU9().boomSuccesfullSticks;
  SendStickEvent();
  // Each stick restarts the continue task, so its wait runs from the latest one.
  StopBoomContinue();
  boomContinueTask_ = StartTask(BoomContinue());
  ++boomCombo;
  if (DailyQuestsControl* quests = DailyQuestsControl::Instance()) quests->BoomComboThrust(boomCombo);
}

void GamePlayModule::LostBoom() {
  ++boomAttemptsSpent;
  if (BoomGeneration* boom = ServiceProvider::BoomGeneration()) boom->Attempted();
  // Only the combo is cleared here; the points scored so far are left alone.
  boomCombo = 0;
}

void GamePlayModule::BoomSpawnPoints(int points, engine::Vector3 position) {
  // A zero position stands for "at the weapon". If there is no weapon either, the points start at
  // the zero position itself.
  const engine::Vector3 at = position == engine::Vector3{} && curWeapon ? curWeapon->Position() : position;
  // The weapon's coinsMultiplier plays no part here: 5 points with a club multiplier of 2 show as
  // 10 with any weapon.
  ShowPoints(points * ClubMultiplier(), PoinsType::Thrust, at);
}

}  // namespace thunk
