#pragma once
// What differs between the modes, one row per GameMode: the counters a mode keeps in the
// records, its adaptive pair, ambience, weapon particles and pose, throw and stick events, reactions,
// continue offer and place in the mode cycle. Code that varies by mode reads the current
// mode's row and tests no mode. The camera's rows are play/CameraRow.
#include <memory>
#include <span>

#include "core/types/GameMode.h"
#include "engine/math/Vector3.h"
#include "engine/base/Object.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
struct Sprite;
}  // namespace engine

namespace thunk {

class AnalyticsEventsControl;
class GameManager;
class GamePlayModule;
class GuiManager;
class ModeGeneration;
class ParticlesManager;
class PointsControl;
struct ParticlesEffects;
struct PlayerComplexity;
struct PlayerDataU9;

struct ModeRow {
  GameMode mode = GameMode::None;
  const char* name = "None";       // as the state dump writes it
  int card = -1;                   // index of the mode's card for SetNewMode(int); -1 for none
  GameMode next = GameMode::None;  // the mode arrows' cycle
  GameMode previous = GameMode::None;

  // One throw: its counter in PlayerDataU9 and its analytics event; null for none.
  int PlayerDataU9::*throws = nullptr;
  void (AnalyticsEventsControl::*throwEvent)() = nullptr;
  // A stick of the mode's weapon: its analytics event; null for none.
  void (AnalyticsEventsControl::*stickEvent)() = nullptr;
  // The two numbers of the mode-change attribution event; null for 0.
  int (*maxStage)(const GameManager&) = nullptr;
  int (*currentStage)(const GameManager&) = nullptr;

  // The adaptive pair in PlayerComplexity; null for none.
  float PlayerComplexity::*complexitySticks = nullptr;
  float PlayerComplexity::*complexityNotSticks = nullptr;
  bool wholeNotSticks = false;  // the miss value is held as a whole number from 0 to 255
  // The game manager's ratio of the swipe force; null for 1.
  float GameManager::*forceRatio = nullptr;

  // The mode's level generator from the registry; null for none.
  ModeGeneration* (*generation)() = nullptr;
  bool preparesPools = false;  // the generator builds pools at start

  const char* ambience = nullptr;  // looped ambience key; null for none
  // The weapon's stick and loss particles.
  ParticlesEffects ParticlesManager::*particles = nullptr;
  // The mode's container of level particles and its idle particles; null for none.
  engine::Ref<engine::GameObject> ParticlesManager::*container = nullptr;
  engine::Ref<engine::ParticleSystem> ParticlesManager::*idleParticles = nullptr;
  // Stick particles that replace the set's while the condition holds (the golden rush, the
  // last Race weapon); null for none.
  bool (*uniqueThrust)(const GameManager&) = nullptr;
  engine::Ref<engine::ParticleSystem> ParticlesManager::*uniqueThrustParticles = nullptr;
  // Where the mode's flying points fly to, the icon of a stick and of a flip (null for none).
  engine::Ref<engine::GameObject> PointsControl::*pointsTarget = nullptr;
  std::shared_ptr<engine::Sprite> PointsControl::*pointsThrustIcon = nullptr;
  std::shared_ptr<engine::Sprite> PointsControl::*pointsTurnIcon = nullptr;
  // The weapon wobbles about y and its particles turn sideways (else about x, unturned).
  bool turnsAboutY = false;
  float spawnAngle = 0;  // the weapon's z angle on its spawn platform

  // Points still count after a lost throw.
  bool pointsAfterLoss = false;
  // Emoji reactions: none at all without `reactions`; after a loss only the fifth and the
  // tenth loss in a row with `roundReactions`; a good one at every tenth point with
  // `counterReactions`.
  bool reactions = true;
  bool roundReactions = false;
  bool counterReactions = true;
  // Continues a lost round as the continue offer's yes button does; null for none.
  void (*continueRound)(GameManager&) = nullptr;

  // The rules of play. The mode's in-play read-outs; null for none.
  void (GuiManager::*prepareReadOuts)(bool) = nullptr;
  bool prepareTargetAttempt = false;  // the target-attempt read-out is set up at start and restart
  bool endlessTV = false;             // the Endless screen at the start of play
  // A weapon change keeps the score and the best (the level resumes where it was).
  bool keepsOnWeaponChange = false;
  // The mode lends its own weapons in play (the player's choice is kept for after).
  bool lendsWeapons = false;
  bool scoresFlips = false;  // a flip of the flying weapon scores
  bool spawnSavesStats = false;  // the spawn books the best
  bool offersRevive = false;     // a loss may open the rewarded revive instead of restarting
  // What a restart does to the score: nothing, keep it (per-throw values only), clear it.
  enum class RestartStats { None, Keep, Clear };
  RestartStats restartStats = RestartStats::None;
  void (GamePlayModule::*restarted)() = nullptr;
  // After the weapon was put on the spawn platform.
  void (GamePlayModule::*spawned)() = nullptr;
  void (GamePlayModule::*thrusted)(engine::Vector3, bool) = nullptr;
  void (GamePlayModule::*targetHit)(int) = nullptr;
  void (GamePlayModule::*lost)() = nullptr;
  void (GamePlayModule::*saveStats)() = nullptr;
  // The best number the read-out shows; null for none.
  int (*best)(const GameManager&) = nullptr;
  // Points shown are multiplied by the weapon's coin multiplier and the club's.
  bool weaponMultiplier = false;
  bool clubMultiplier = false;
};

// The row of a mode; None's row for a value outside the enumeration.
const ModeRow& ModeRowOf(GameMode mode);
// Every row, in the enumeration's order (None last).
std::span<const ModeRow> ModeRows();

}  // namespace thunk
