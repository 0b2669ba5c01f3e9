#pragma once
// The Trees mode's drone: it starts rising at the first touch, follows the weapon up after
// every stick along one of three rise curves chosen by height, and drops rows of coins as it
// climbs. Once the weapon is past a first height the drone and its chest turn solid: a hit on
// the drone knocks it down and opens the chest, a hit on the chest only opens it; the open
// chest pays a prize, and a new drone comes a few sticks after a knock-down. It lives on the
// Trees level and acts while the level is shown.
#include <array>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Component.h"
#include "props/CoinPool.h"

namespace engine {
class Animator;
class AudioSource;
class BoxCollider;
class Collider;
class GameObject;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace engine

namespace thunk {

class GameManager;
class ParticlesManager;

class DroneControl : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Every press of the touch surface in Trees: starts the rise; the first also hides the hint
  // and switches the engine sound on.
  void DroneStart();
  // A hit reported by a relay with its own collider: "Drone" knocks the drone down,
  // "DroneChest" opens the chest.
  void SetCollision(engine::Collider* col);
  // A drone coin that has paid: off the placed list, back to the free list, hidden.
  void RemoveCoin(engine::Transform*& coin);
  // A new drone without clearing the coins or the heights.
  void SpawnNewDrone() { ResetDrone(false); }

  void Thrust(engine::Vector3 pos, bool newThrust);
  void Restart() { ResetDrone(true); }

  bool IsRising() const { return moveTask_.IsRunning(); }
  // The rise curve the last rise took (0 low, 1 middle, 2 high).
  int lastCurve = -1;

  // --- set in the scene ---------------------------------------------------------------
  engine::Transform* droneTransform = nullptr;
  engine::Transform* chestTransform = nullptr;
  engine::Transform* coinSpawnPoint = nullptr;
  engine::Transform* coinsContainerTransfrom = nullptr;
  std::array<engine::AnimationCurve, 3> curveUp;
  float offsetY = 14;
  float height1 = 30;
  float height2 = 150;
  std::vector<engine::ParticleSystem*> particles;
  engine::Color baseDroneColorParticles = engine::Color::White();
  engine::GameObject* coinsParticlesGo = nullptr;
  engine::GameObject* chestParticlesGo = nullptr;
  engine::GameObject* droneFallParticlesGo = nullptr;
  engine::GameObject* droneMessage = nullptr;
  int chestCost = 25;
  float coinsSpawnRatio = 40;
  float coinsXYoffset = 6;
  float coinsResetDistance = 48;

  // --- the run ------------------------------------------------------------------------
  std::vector<engine::Transform*> activeCoinsPool;
  CoinPool freeCoinsPool;
  float heightOffset = 0;
  float lastCoinsPosY = 0;
  bool canKick = false;
  bool kickedDrone = false;
  bool kickedChest = false;
  bool autoMove = false;
  int thrustAfterKick = 0;
  // Coins that paid in this launch, for the dump.
  int coinsTaken = 0;

 private:
  void ResetDrone(bool full);
  void Rise();
  engine::Task Move(int curve, float from, float to);
  void PlaceCoinRow(float h);
  void PlaceCoin(engine::Vector3 position);
  void RecycleCoins();
  void Kick(bool drone);
  void SetParticlesColor(const engine::Color& color);
  void SetSolid(bool solid);
  float KnifeY() const;

  GameManager* gameManager = nullptr;
  ParticlesManager* particlesManager = nullptr;
  engine::Animator* chestAnimator = nullptr;
  std::array<float, 3> curveLength{};
  engine::Vector3 droneLocalPosition, chestLocalPosition;
  engine::Quaternion droneLocalRotation, chestLocalRotation;
  engine::Rigidbody* droneRig = nullptr;
  engine::Rigidbody* chestRig = nullptr;
  engine::BoxCollider* droneCollider = nullptr;
  engine::BoxCollider* chestCollider = nullptr;
  engine::AudioSource* engineSound = nullptr;
  engine::Transform* chestParent = nullptr;
  engine::Transform* flightParent = nullptr;
  engine::TaskHandle moveTask_;
};

}  // namespace thunk
