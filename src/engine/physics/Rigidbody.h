#pragma once
// A simulated body on a scene object; the colliders on the object and its children (down to
// the next body) are its parts. A dynamic body is moved by the physics world, which writes
// the object's transform after each step; a kinematic body follows its transform. Writing
// the transform of either teleports the body before the next step. Velocities read back what
// the last step left or what was last set; forces wait for the next step.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"
#include "engine/object/Component.h"

namespace engine {

class PhysicsWorld;
namespace detail {
struct BodyRecord;
}

struct RigidbodyDef {
  float mass = 1;
  float drag = 0;            // linear damping, 1/s
  float angularDrag = 0.05f;  // angular damping, 1/s
  bool useGravity = true;
  bool isKinematic = false;
  float maxAngularVelocity = 0;  // rad/s; 0 keeps the physics world's default
  float sleepThreshold = 0.005f;  // kinetic energy per unit mass (m²/s²) below which it sleeps
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
};

class Rigidbody final : public Component {
 public:
  explicit Rigidbody(const RigidbodyDef& def = {});
  ~Rigidbody() override;

  float Mass() const { return mass_; }
  void SetMass(float mass);
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  // Turning kinematic zeroes both velocities.
  bool IsKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  RigidbodyConstraints Constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);

  Vector3 Velocity() const { return velocity_; }  // m/s, world
  void SetVelocity(const Vector3& v);
  Vector3 AngularVelocity() const { return angularVelocity_; }  // rad/s, world
  void SetAngularVelocity(const Vector3& w);
  // 0 keeps the physics world's default.
  float MaxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float radPerSecond);

  float SleepThreshold() const { return sleepThreshold_; }
  void SetSleepThreshold(float energyPerMass);
  bool IsSleeping() const { return sleeping_; }
  void Sleep();   // zeroes the velocities and sleeps until touched, pushed or moved
  void WakeUp();

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  // Pushes the body away from the centre with a force that falls off linearly to zero at
  // the radius (a radius of 0 reaches everywhere at full force); the push direction is
  // taken from a centre lowered by upwardsModifier, which lifts bodies. Bodies farther than
  // the radius from the centre are left alone.
  void AddExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  // The object's pose; setting it teleports the body (same as writing the transform).
  Vector3 Position() const;
  void SetPosition(const Vector3& p);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 WorldCenterOfMass() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  void Awake() override;
  void Changed();  // settings to apply before the next step
  bool Simulated() const { return physics_ && record_; }

  PhysicsWorld* physics_ = nullptr;
  detail::BodyRecord* record_ = nullptr;

  float mass_;
  float drag_;
  float angularDrag_;
  bool useGravity_;
  bool isKinematic_;
  float maxAngularVelocity_;
  float sleepThreshold_;
  RigidbodyConstraints constraints_;

  Vector3 velocity_;
  Vector3 angularVelocity_;
  bool sleeping_ = false;
  Vector3 centerOfMass_;  // in the object's frame, unscaled

  // Waiting for the next step.
  bool settingsDirty_ = true;
  bool velocitySet_ = false;
  bool angularVelocitySet_ = false;
  bool sleepRequested_ = false;
  bool wakeRequested_ = false;
  Vector3 pendingForce_;          // N
  Vector3 pendingTorque_;         // N·m
  Vector3 pendingImpulse_;        // N·s
  Vector3 pendingTorqueImpulse_;  // N·m·s
  Vector3 pendingAngularDelta_;   // rad/s, inertia ignored
};

}  // namespace engine
