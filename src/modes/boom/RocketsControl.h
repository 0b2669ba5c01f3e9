#pragma once
// The Boom rocket rack and its button: a stocked rocket (the highest shown) or the free one
// (the last of the rack) climbs, turns toward the level at the attack pose, flies until it
// touches something and blows up: every breakable takes a bullet hit and every body a push.
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/tasks/Task.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class Animator;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace thunk {

class BoomGeneration;
class GameManager;

class RocketsControl : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  struct Rocket {
    engine::Transform* rocketTr = nullptr;
    engine::ParticleSystem* rocketParticles = nullptr;
    engine::Vector3 defaultPos;
  };
  static constexpr int deltaTimeFix = 70;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnTriggerEnter(engine::Collider& other) override;

  void EnableRockets();
  void LaunchFreeRocket();
  // The saved stock, never above the rack.
  int RocketCount() const;
  void SetRocketCount(int value);
  bool Available() const { return available; }
  // Rockets shown in the rack now.
  int ShownRockets() const;

  // Set in the scene.
  engine::Animator* buttonAnimator = nullptr;
  engine::Transform* rocketAttackPositionTr = nullptr;
  engine::ParticleSystem* explosionParticles = nullptr;
  std::vector<Rocket> rockets;
  engine::AnimationCurve rocketLaunchCurve;
  float explosionForce = 700;
  float explosionRadius = 25;
  float explosionUpwardsModifier = 1;
  float rocketAttackSpeed = 0.6f;

  bool activated = false;
  bool available = true;
  // The rocket flying now; -1 when none.
  int flying = -1;

 private:
  engine::Task Launch(bool free);
  void Start(bool free);

  engine::Animator* rocketAnimator = nullptr;
  float rocketLaunchCurveLength = 0;
  GameManager* gameManager = nullptr;
  BoomGeneration* boomGeneration = nullptr;
  engine::TaskHandle launchTask_;
};

// On a rocket of the rack (with its kinematic body and trigger): hands its contacts to the rack.
class RocketTriggerRelay : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override {
    if (rack) rack->OnTriggerEnter(other);
  }
  RocketsControl* rack = nullptr;
};

}  // namespace thunk
