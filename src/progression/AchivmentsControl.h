#pragma once
// The achievement counters: play, the shop, the prize sources and the screens report facts
// here; the counters live in the player records and an achievement unlocks (through the
// achievements manager) once its counter is at least its target. Also opens the modes that
// the owned weapons and the Endless platforms pay for. Nothing counts up to onboarding
// state 30. Every check may run any number of times: an unlocked achievement stays as it is.
#include <optional>

#include "core/Singleton.h"
#include "engine/object/Component.h"
#include "engine/tasks/Task.h"
#include "engine/time/DateTime.h"

namespace engine {
class Collider;
struct Vector3;
}  // namespace engine

namespace thunk {

class AchivmentsManager;

class AchivmentsControl : public engine::Component, public Singleton<AchivmentsControl> {
 public:
  // Achievement indexes the checks name.
  static constexpr int kFirstBoomStage = 56;
  static constexpr int kLastBoomStage = 59;
  static constexpr int kVisits = 17;
  // Weapon-reward counts that open 20, 21 and 22.
  static constexpr int kWeaponRewardCounts[3] = {3, 8, 11};
  // A resume this long (seconds) after the pause counts a new visit.
  static constexpr double kVisitPause = 300;
  static constexpr double kVisitDelay = 10;

  std::string TypeName() const override { return "AchivmentsControl"; }
  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;

  // The landing check, one frame after each landing event.
  void CheckThrows();
  // Checks the coin achievements against the earned-coins total.
  virtual void CheckMoney();
  // Checks the weapon-switch achievements after a Race step up.
  virtual void CheckSwitchWeapons();
  // Counts a shared record.
  virtual void ShareAchievement();
  // Checks the drone achievements against the drones knocked down (already counted).
  virtual void CheckDroneKicked();
  // A stick after a drone was knocked down.
  virtual void CheckAfterKickDroneThrust();
  // Checks the Endless range achievement against the platforms one landing advanced.
  virtual void CheckEndlessThrustRange(int range);
  // Checks the golden-bag achievements against the bags collected.
  virtual void CheckGoldenBag();
  // Unlocks the Boom stage achievements whose target the saved Boom level has reached.
  virtual void CheckBoomStages();
  // Checks the prize-chest achievement against the chests opened (already counted).
  virtual void CheckGachaCount();
  // A weapon number became owned: the weapon achievements, the owned lists (once, never
  // number 1) and the modes the owned count now opens.
  virtual void CheckWeapon(int number);
  // The weapon-reward achievements by the weapon rewards taken.
  void CheckAhievementWeapons();
  // A weapon was won from a prize source.
  virtual void WinWeapon();
  // The collection's pages were turned from the second last to the last.
  virtual void CheckAllCollectionsPages();
  // The rating and social-page achievements, granted when their page is opened.
  virtual void Rate();
  virtual void FaceBook();
  virtual void Twitter();
  virtual void Instagram();
  // Unlocks one achievement.
  virtual void SetAchievment(int index);
  // Unlocks every achievement in index order, with or without their notices (the developer
  // console).
  virtual void SetTestAhivments(bool showNotification);

  // The steps of the landing check.
  void MediationThrows();
  void EndlessThrows();
  void TargetThrows();
  void TreesThrows();
  void SwitchThrows();

 private:
  void OnKnifeThrusted(engine::Vector3 position, bool newThrust);
  void OnKnifeTarget(int& points);
  void OnGameOver(engine::Collider* collider);
  engine::Task CheckThrowsNextFrame();
  engine::Task VisitTask();
  void StartVisit();
  // Unlocks index when value is at least its target.
  void Reach(int index, int value);
  void Unlock(int index);
  // Counting waits for onboarding state 31.
  bool Counting() const;

  AchivmentsManager* manager_ = nullptr;
  engine::TaskHandle visitTask_;
  bool visitStarted_ = false;
  engine::DateTime pauseTime;
};

}  // namespace thunk
