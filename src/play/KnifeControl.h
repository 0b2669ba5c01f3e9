#pragma once
// One throwable weapon: turns a press and a swipe of the touch surface into a launch
// (impulse and spin torque), arms itself once its height trigger leaves the platform it was
// thrown from, and judges its first contacts against its landing windows: a stick freezes
// it at the new spot and fires onNewThrust then onKnifeThrusted (onKnifeTarget on a target),
// a bad landing fires onGameOver. Restart, revive, mode switch and weapon change put it back
// at rest. Its operations live in KnifeControl.cpp (touch, throw, rest) and
// KnifeControlLanding.cpp (arming, contact test, stick and loss).
//
// Expects on its object a Rigidbody, a direct child tagged "HeightTrigger" with a trigger
// collider, contact colliders on its parts tagged "Blade", "NonHitBlade" or "Handle", and
// optionally a TrailRenderer among its children and an Animator.
#include <optional>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/base/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "play/Direction.h"
#include "core/types/GameMode.h"
#include "play/KnifeParametrs.h"
#include "play/ParticlesType.h"
#include "play/ThrowParametrs.h"
#include "play/ThrustParametrs.h"

namespace engine {
class Animator;
class Camera;
class Collider;
class GameObject;
class Rigidbody;
class TrailRenderer;
class Transform;
}  // namespace engine

namespace thunk {

class GameManager;
class ParticlesManager;
class ComplexityModule;

class KnifeControl : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  // --- touch and throw ---------------------------------------------------------------------
  // A press: arms a swipe while the weapon is at rest.
  void OnKnifeTouched();
  // The release of a swipe.
  void ThrowKnife();
  // A scripted throw (force before mass, spin sign, swipe length for the torque).
  void ThrowKnife(engine::Vector3 force, int direction, float distance);
  // The next swipe uses these instead of its own force, direction and length, once.
  void SetSpecificThrowParametrs(const ThrowParametrs& p);
  // The touch point in world units: the origin of the camera ray through touch 0, or of the
  // last ray kept when no touch is down.
  engine::Vector3 TouchPoint();

  // What a weapon control takes from its object at creation: its body, its trail and its
  // height trigger; a missing body or trigger is logged under `owner`.
  struct Parts {
    engine::Rigidbody* rig = nullptr;
    engine::TrailRenderer* trail = nullptr;
    engine::Collider* height = nullptr;
  };
  static Parts FindParts(engine::GameObject& weapon, const char* owner);

  // --- rest --------------------------------------------------------------------------------
  void SpawnAtPlatform(engine::Transform* platform, float rotZ);
  void SetStartPos(engine::Vector3 pos) { startPos = pos; }
  // Rest rotation: x kept, y -20 for an angle of exactly 0 (else 0), z = addAngle + angle.
  void SetStartRot(float rotZ);
  static engine::Quaternion RestRotation(const engine::Quaternion& current, float addAngle, float rotZ);
  void Restart();
  void Revive();
  void NeedFall();
  void SwitchMode(GameMode mode);

  // --- landing -----------------------------------------------------------------------------
  void OnKnifeForced(engine::Collider* col);
  void Freeze(engine::Collider* col, engine::Vector3 point, bool reset);
  void GameOver(engine::Collider* col, engine::Vector3 point);
  void EmitParticles(engine::Vector3 point, engine::Collider* col, ParticlesType type);
  int CalcTargetPoints(float contactY, float targetY) const;
  bool CheckThrustColliderPosition(engine::Transform* touched);
  // A stick on touched is on a new platform: not prev's, and further right.
  static bool IsNewPlatform(const engine::Collider* prev, engine::Transform* touched);

  // --- landing data ------------------------------------------------------------------------
  const std::vector<ThrustParametrs>& GetThrustParametrs() const { return thrustParametrs; }
  // Copies the angles entry by entry; a list of another length is refused with a warning.
  void SetThrustParametrs(const std::vector<ThrustParametrs>& list);
  KnifeParametrs GetParametrs() const;
  void SetParametrs(const KnifeParametrs& p);

  // --- tuning, set per weapon in the data ----------------------------------------------------
  engine::AnimationCurve distanceRatio = engine::AnimationCurve::Constant(0, 1, 1);
  float swipeForceDeadZone = 2;   // world units
  float minTrailSwipe = 10;       // world units
  float forceRatio = 1;
  float torqueRatio = 1;
  std::vector<ThrustParametrs> thrustParametrs;  // entry 0 is the default
  int particlesAmount = 10;
  float addAngle = 0;             // degrees
  bool vibrate = false;
  engine::AnimationCurve curve;   // wobble angle (degrees) over seconds
  float maxAngularVelocity = 0;   // rad/s; 0 keeps the engine's default
  bool animated = false;
  float animStep = 0;
  bool alwaysTrail = false;

  // --- run-time state ----------------------------------------------------------------------
  GameManager* gameManager = nullptr;
  ParticlesManager* particlesManager = nullptr;
  engine::Ref<engine::Camera> mainCamera;
  engine::Rigidbody* thisRig = nullptr;
  engine::Transform* thisTransform = nullptr;
  engine::TrailRenderer* trail = nullptr;
  engine::Animator* anim = nullptr;
  engine::Collider* heightCollider = nullptr;
  engine::Vector3 cursorStartPos, cursorEndPos;
  engine::Ray cursorPos;
  engine::Vector3 startPos;
  engine::Quaternion startRot;
  engine::Ref<engine::Collider> prevThrustCollider;
  ThrowParametrs specificThrowParametrs;
  bool needUseSpecificThrow = false;
  Direction turnDirection = Direction::Left;
  int contactsCount = 0;
  bool knifeTouched = false;
  bool knifeForced = false;
  bool canKnifeForce = true;
  bool gameOver = false;
  bool trailStoped = false;
  float curveLenght = 0;
  // When set, replaces the touch input as the touch point (the opponent, tests).
  std::optional<engine::Vector3> touchOverride;

 private:
  void ThrowNow(engine::Vector3 force, int direction, float distance);
  void Subscribe(bool on);
  void Judge(engine::Collider* own, engine::Collider* other, engine::Vector3 point);
  void Stick(engine::Collider* other, engine::Vector3 point, float baseAngle);
  float ComplexityRatio() const;
  engine::Task Vibrate();
  engine::Task AnimateOpenClose();
  bool OnboardingBlocksThrow() const;

  engine::TaskHandle vibrateTask_;
  engine::TaskHandle animationTask_;
  bool subscribed_ = false;
};

}  // namespace thunk
