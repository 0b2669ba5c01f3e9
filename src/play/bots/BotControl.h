#pragma once
// The opponent's weapon: the player's weapon without touch, bus events or open/close
// animation. BotsManager hands it the swipe (ThrowNow); it arms itself when its height
// trigger leaves a platform, judges its first contacts against the normal bounds of its
// landing windows (never blended with the player's difficulty), rests at depth 2 after a
// stick and reports sticks and losses to BotsManager alone.
//
// Expects on its object what KnifeControl expects: a Rigidbody, a direct child tagged
// "HeightTrigger" with a trigger collider, tagged contact parts, optionally a TrailRenderer.
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/base/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "play/Direction.h"
#include "play/ThrustParametrs.h"

namespace engine {
class Collider;
class Rigidbody;
class TrailRenderer;
class Transform;
}  // namespace engine

namespace thunk {

class BotsManager;
class GameManager;
class ParticlesManager;

class BotControl : public engine::Component {
 public:
  // The depth the opponent rests at, in front of the player's weapon at 0.
  static constexpr float kRestDepth = 2;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  // Back to the rest pose, kinematic (which stills the body), ready to throw.
  void Restart();
  // The impulse is force as given (no mass factor); direction <= 0 turns right.
  void ThrowNow(engine::Vector3 force, int direction, float distance);
  // Rest on tr at depth 2 with the rest rotation of rotZ, and show the bot there.
  void SpawnAtPlatform(engine::Transform* tr, float rotZ);
  void SetStartRot(float rot);
  void Freeze(engine::Collider* col, engine::Vector3 point, bool reset);
  void GameOver(engine::Collider* col, engine::Vector3 point);
  void OnKnifeForced(engine::Collider* col);

  bool knifeForced = false;
  bool canKnifeForce = true;
  bool gameOver = false;
  bool trailStoped = false;
  engine::Vector3 startPos;
  engine::Quaternion startRot;
  engine::Ref<engine::Collider> prevThrustCollider;
  float baseAngle = 0;
  float curveLenght = 0;
  int contactsCount = 0;
  engine::Rigidbody* thisRig = nullptr;
  engine::Transform* thisTransform = nullptr;
  engine::Collider* heightCollider = nullptr;
  ParticlesManager* particlesManager = nullptr;
  GameManager* gameManager = nullptr;
  BotsManager* botsManager = nullptr;
  engine::TrailRenderer* trail = nullptr;
  Direction turnDirection = Direction::Left;

  // Tuning, set per bot weapon in the data.
  float minTrailSwipe = 10;
  float torqueRatio = 1;
  std::vector<ThrustParametrs> thrustParametrs;  // entry 0 is the default
  int particlesAmount = 10;
  float addAngle = 0;
  bool vibrate = false;
  engine::AnimationCurve curve;
  float maxAngularVelocity = 0;
  bool alwaysTrail = false;

  engine::Vector3 vel;

 private:
  void Subscribe(bool on);
  void Judge(engine::Collider* own, engine::Collider* other, engine::Vector3 point);
  void Stick(engine::Collider* other, engine::Vector3 point, float platformAngle);
  engine::Task Vibrate();

  engine::TaskHandle vibrateTask_;
  bool subscribed_ = false;
};

}  // namespace thunk
