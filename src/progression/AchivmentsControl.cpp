/*
 * Turns game events and reported facts into achievement unlocks and newly opened modes. Landing
 * events lead, one frame later, to CheckThrows, which updates the saved counters and then compares
 * them with their targets through Reach; facts without a counter go straight to Unlock. A separate
 * delayed task counts visits at the start and after a long pause. The onboarding state holds back
 * only the landing count and the visit's analytics event, not the visit count itself.
 */
#include "progression/AchivmentsControl.h"

#include "core/EventManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/PlayerDataU2.h"
#include "core/records/PlayerDataU7.h"
#include "core/types/GameMode.h"
#include "engine/time/Clock.h"
#include "play/ModesManager.h"
#include "progression/AchivmentsManager.h"
#include "progression/ShopManager.h"
#include "progression/ShopRecords.h"
#include "services/AnalyticsEventsControl.h"
#include "screens/FirstDateGates.h"

namespace thunk {
namespace {

// From this onboarding state on landings count; above 32 the visit sends its analytics event.
constexpr int kCountingAfterState = first_date_gates::kGameOpenAbove, kVisitEventAfterState = first_date_gates::kPastSkipAbove;
// Weapon numbers with achievements of their own, and the range that opens 55.
constexpr int kWeapon27 = 27, kWeapon28 = 28, kWeapon30 = 30;
constexpr int kBasicWeaponsCount = 11;
constexpr int kRangeAbove = 3;

// Gives null also when the manager exists but its pdCollector is not set, so callers need one test
// before they touch the records.
GameManager* Manager() {
  GameManager* gameManager = ServiceProvider::GameManager();
  return gameManager && gameManager->pdCollector ? gameManager : nullptr;
}

}  // namespace

void AchivmentsControl::Awake() {
  // If this is null, Reach and Unlock do nothing, while the counters in the records still advance.
  manager_ = ServiceProvider::AchivmentsManager();
  EventManager::onKnifeThrusted.Add(this, &AchivmentsControl::OnKnifeThrusted);
  EventManager::onKnifeTarget.Add(this, &AchivmentsControl::OnKnifeTarget);
  EventManager::onGameOver.Add(this, &AchivmentsControl::OnGameOver);
}

// The visit task, and the weapon-reward and visit achievements of a profile that already
// has them (a restored one among them).
void AchivmentsControl::Start() {
  StartVisit();
  CheckAhievementWeapons();
  // This compares the visits saved so far; the current one is added only when VisitTask has
  // finished its wait.
  if (GameManager* gameManager = Manager()) Reach(kVisits, gameManager->Data().gameVisit);
}

void AchivmentsControl::OnKnifeThrusted(engine::Vector3, bool) { StartTask(CheckThrowsNextFrame()); }
void AchivmentsControl::OnKnifeTarget(int&) { StartTask(CheckThrowsNextFrame()); }

void AchivmentsControl::OnGameOver(engine::Collider*) {
  // A loss ends the row, so achievement 16 needs its landings without a loss between them.
  if (GameManager* gameManager = Manager()) gameManager->Data().rowThrows = 0;
}

engine::Task AchivmentsControl::CheckThrowsNextFrame() {
  co_await engine::NextFrame();
  CheckThrows();
}

bool AchivmentsControl::Counting() const {
  GameManager* gameManager = Manager();
  return gameManager && gameManager->FirstDateState() > kCountingAfterState;
}

// An index without a target is ignored. Reaching the target exactly is enough: with a target of
// 100, 99 does nothing and 100 unlocks.
void AchivmentsControl::Reach(int index, int value) {
  if (!manager_) return;
  if (const std::optional<int> target = manager_->Target(index); target && value >= *target)
    manager_->NewAchivment(index, AchivmentsManager::kNotify);
}

void AchivmentsControl::Unlock(int index) {
  if (manager_) manager_->NewAchivment(index, AchivmentsManager::kNotify);
}

// Each call adds one landing to throws and rowThrows, so it must run once per landing. The
// counters are updated before the checks below, which lets the landing that reaches a target
// unlock at once.
void AchivmentsControl::CheckThrows() {
  if (!Counting()) return;
  GameManager* gameManager = Manager();
  PlayerData& data = gameManager->Data();
  ++data.throws;
  ++data.rowThrows;
  // The mode counters are overwritten with the current figure, not added to: a Trees figure of 7
  // makes treesThrows 7. The other modes' counters keep their last values, so their checks below
  // compare those again.
  switch (gameManager->GetGeneratorMode()) {
    case GameMode::Endless: data.endleesThrows = data.endlessTotalObjects; break;
    case GameMode::Meditation: data.meditationThrows = gameManager->GetActualNumberStat(); break;
    case GameMode::Trees: data.treesThrows = gameManager->GetActualNumberStat(); break;
    case GameMode::Target: data.targetThrows = gameManager->GetActualNumberStat(); break;
    default: break;
  }
  Reach(0, data.throws);
  Reach(1, data.throws);
  // Index 2 is written out instead of using Reach because reaching its target must also set a flag
  // in the records.
  if (const std::optional<int> target = manager_ ? manager_->Target(2) : std::nullopt; target && data.throws >= *target) {
    gameManager->DataU7().isMarrowindReceived = true;
    Unlock(2);
  }
  Reach(3, data.throws);
  MediationThrows();
  EndlessThrows();
  TargetThrows();
  TreesThrows();
  SwitchThrows();
  Reach(16, data.rowThrows);
}

void AchivmentsControl::MediationThrows() {
  if (GameManager* gameManager = Manager())
    for (int index : {8, 23, 24, 25}) Reach(index, gameManager->Data().meditationThrows);
}

void AchivmentsControl::EndlessThrows() {
  GameManager* gameManager = Manager();
  if (!gameManager) return;
  const int platforms = gameManager->Data().endleesThrows;
  for (int index : {10, 26, 27, 28}) Reach(index, platforms);
  // The same platform count also pays for Race, whose price is asked of the modes manager rather
  // than fixed here.
  if (ModesManager* modes = ServiceProvider::ModesManager(); modes && platforms >= modes->RacePrice()) modes->UnlockRaceMode();
}

void AchivmentsControl::TargetThrows() {
  if (GameManager* gameManager = Manager())
    for (int index : {11, 32, 33}) Reach(index, gameManager->Data().targetThrows);
}

void AchivmentsControl::TreesThrows() {
  if (GameManager* gameManager = Manager())
    for (int index : {9, 38, 39, 40}) Reach(index, gameManager->Data().treesThrows);
}

void AchivmentsControl::SwitchThrows() {
  // Race progress comes from its own total in the records, which CheckThrows reads but does not
  // change.
  if (GameManager* gameManager = Manager())
    for (int index : {46, 47, 48, 49}) Reach(index, gameManager->DataU2().raceTotalObjects);
}

void AchivmentsControl::CheckMoney() {
  if (GameManager* gameManager = Manager())
    for (int index : {42, 43, 44, 45}) Reach(index, gameManager->DataU2().allEarnedCoins);
}

void AchivmentsControl::CheckSwitchWeapons() {
  if (GameManager* gameManager = Manager())
    for (int index : {50, 51, 52}) Reach(index, gameManager->DataU2().raceTotalWeapons);
}

void AchivmentsControl::CheckDroneKicked() {
  if (GameManager* gameManager = Manager())
    for (int index : {29, 30, 31}) Reach(index, gameManager->DataU2().droneKickedCount);
}

void AchivmentsControl::CheckGoldenBag() {
  if (GameManager* gameManager = Manager())
    for (int index : {35, 36, 37}) Reach(index, gameManager->DataU2().goldenBagCount);
}

void AchivmentsControl::CheckGachaCount() {
  if (GameManager* gameManager = Manager()) Reach(53, gameManager->Data().gachaOpenCount);
}

void AchivmentsControl::CheckBoomStages() {
  if (GameManager* gameManager = ServiceProvider::GameManager())
    for (int index = kFirstBoomStage; index <= kLastBoomStage; ++index) Reach(index, gameManager->DataU7().boomLevel);
}

void AchivmentsControl::CheckAfterKickDroneThrust() { Unlock(41); }
void AchivmentsControl::CheckEndlessThrustRange(int range) {
  // The bound is exclusive: a landing that advanced 3 platforms does nothing, one that advanced 4
  // unlocks.
  if (range > kRangeAbove) Unlock(55);
}
void AchivmentsControl::ShareAchievement() { Unlock(34); }
void AchivmentsControl::WinWeapon() { Unlock(18); }
void AchivmentsControl::CheckAllCollectionsPages() { Unlock(54); }
void AchivmentsControl::Rate() { Unlock(4); }
void AchivmentsControl::FaceBook() { Unlock(5); }
void AchivmentsControl::Twitter() { Unlock(6); }
void AchivmentsControl::Instagram() { Unlock(7); }
void AchivmentsControl::SetAchievment(int index) { Unlock(index); }

void AchivmentsControl::SetTestAhivments(bool showNotification) {
  if (!manager_) return;
  for (int index = 0; index < manager_->GetAchievementsCount(); ++index) manager_->NewAchivment(index, showNotification);
}

// Counts "at least": a profile restored past a count, or owning more than the basic set,
// still gets the achievement.
void AchivmentsControl::CheckWeapon(int number) {
  // These three come before the records are looked at, so they are granted even when the weapon is
  // already listed as owned or there are no records.
  if (number == kWeapon27) Unlock(15);
  if (number == kWeapon28) Unlock(13);
  if (number == kWeapon30) Unlock(12);
  GameManager* gameManager = Manager();
  if (!gameManager) return;
  PlayerData& data = gameManager->Data();
  // When the number was not added, the owned count has not changed, so the count checks and the
  // mode prices are skipped.
  if (!ShopRecords::AddOwned(data, number)) return;
  if (number <= ShopRecords::kBasicMaxNumber && static_cast<int>(data.basicWeapons.size()) >= kBasicWeaponsCount) Unlock(14);
  // The 1 stands for weapon number 1, which the lists never hold: 9 listed weapons make 10 owned.
  const int owned = static_cast<int>(data.allWeapons.size()) + 1;
  // Without the test for a count above 0, an empty shop would satisfy the comparison and grant the
  // achievement.
  if (ShopManager* shop = ServiceProvider::ShopManager(); shop && shop->AllWeaponsCount() > 0 && owned >= shop->AllWeaponsCount())
    Unlock(19);
  ModesManager* modes = ServiceProvider::ModesManager();
  if (!modes) return;
  if (owned >= modes->ClimbPrice()) modes->UnlockClimbMode();
  if (owned >= modes->TargetPrice()) modes->UnlockTargetMode();
  if (owned >= modes->ArcadePrice()) modes->UnlockArcadeMode();
  // The price checks are independent, so one new weapon can open several modes when their prices
  // are met together.
  if (owned >= modes->FightPrice()) modes->UnlockFightMode();
}

void AchivmentsControl::CheckAhievementWeapons() {
  if (!manager_) return;
  const int taken = manager_->GetAchievementOpenWeaponsCount();
  // The loop does not stop at the first match: 8 rewards taken unlock both 20 and 21, while 22
  // waits for 11.
  for (int i = 0; i < 3; ++i)
    if (taken >= kWeaponRewardCounts[i]) Unlock(20 + i);
}

void AchivmentsControl::StartVisit() {
  // A visit still waiting is dropped before a new one starts, so two quick starts count as one
  // visit.
  StopTask(visitTask_);
  visitTask_ = StartTask(VisitTask());
  visitStarted_ = true;
}

engine::Task AchivmentsControl::VisitTask() {
  co_await engine::WaitForSeconds(kVisitDelay);
  // The manager is fetched after the wait, not before it, so the task works with whatever is
  // present at that moment.
  GameManager* gameManager = Manager();
  if (!gameManager) co_return;
  ++gameManager->Data().gameVisit;
  Reach(kVisits, gameManager->Data().gameVisit);
  if (gameManager->FirstDateState() > kVisitEventAfterState)
    if (AnalyticsEventsControl* analytics = AnalyticsEventsControl::Instance()) analytics->UnlokedKnifeNumber();
}

// The pause is measured between instants, so a change of time zone neither counts a visit
// nor hides one.
void AchivmentsControl::OnApplicationPause(bool paused) {
  const engine::DateTime now = engine::Clock::Main().UtcNow();
  if (paused) {
    pauseTime = now;
    return;
  }
  // The bound is exclusive: a pause of exactly 300 s is no new visit, 301 s is. Before Start has
  // begun the first visit, a resume does not begin one.
  if (engine::DateTime::SecondsBetween(pauseTime, now) > kVisitPause && visitStarted_) {
    StartVisit();
    return;
  }
  pauseTime = now;
}

}  // namespace thunk
