/*
 * Keeps a body's settings, velocities and forces between physics steps. Setters change the local
 * copy at once and raise flags or add to the pending sums, which wait for the physics world. Awake
 * finds that world and must run before OnEnable, since enabling without it registers nothing.
 * Sleeping and waking are requests too, and the latest one replaces the other.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/World.h"
#include "engine/object/GameObject.h"

namespace engine {

Rigidbody::Rigidbody(const RigidbodyDef& def)
    : mass_(def.mass > 0 ? def.mass : 1),
      drag_(def.drag),
      angularDrag_(def.angularDrag),
      useGravity_(def.useGravity),
      isKinematic_(def.isKinematic),
      maxAngularVelocity_(def.maxAngularVelocity),
      sleepThreshold_(def.sleepThreshold),
      constraints_(def.constraints) {}

Rigidbody::~Rigidbody() {
  // A body that was never added, or has no record left, is skipped here, as in OnDisable.
  if (Simulated()) physics_->RemoveBody(*this);
}

void Rigidbody::Awake() { physics_ = &PhysicsWorld::Of(GetWorld()); }

void Rigidbody::OnEnable() {
  if (physics_) physics_->AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (Simulated()) physics_->RemoveBody(*this);
}

void Rigidbody::Changed() { settingsDirty_ = true; }

void Rigidbody::SetMass(float mass) {
  // Zero and negative masses are ignored and the old mass stays, so the mass is above zero from
  // the constructor on.
  if (mass <= 0 || mass == mass_) return;
  mass_ = mass;
  Changed();
}

void Rigidbody::SetDrag(float drag) {
  drag_ = std::max(0.0f, drag);
  Changed();
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(0.0f, drag);
  Changed();
}

void Rigidbody::SetUseGravity(bool use) {
  if (use == useGravity_) return;
  useGravity_ = use;
  Changed();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  velocity_ = angularVelocity_ = Vector3::Zero();
  // Flagged even though the values are zero, so the step can tell a deliberate stop from no
  // request. Only the change to dynamic also asks for a wake-up.
  velocitySet_ = angularVelocitySet_ = true;
  if (!kinematic) wakeRequested_ = true;
  Changed();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  Changed();
}

void Rigidbody::SetVelocity(const Vector3& v) {
  if (isKinematic_) return;
  velocity_ = v;
  velocitySet_ = true;
  wakeRequested_ = true;
  sleeping_ = false;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  if (isKinematic_) return;
  angularVelocity_ = w;
  angularVelocitySet_ = true;
  wakeRequested_ = true;
  sleeping_ = false;
}

void Rigidbody::SetMaxAngularVelocity(float radPerSecond) { maxAngularVelocity_ = std::max(0.0f, radPerSecond); }

void Rigidbody::SetSleepThreshold(float energyPerMass) { sleepThreshold_ = std::max(0.0f, energyPerMass); }

void Rigidbody::Sleep() {
  velocity_ = angularVelocity_ = Vector3::Zero();
  velocitySet_ = angularVelocitySet_ = true;
  // Pushes gathered earlier in the frame are dropped, so they cannot move a body that was just put
  // to sleep.
  pendingForce_ = pendingTorque_ = pendingImpulse_ = pendingTorqueImpulse_ = pendingAngularDelta_ = Vector3::Zero();
  sleepRequested_ = true;
  wakeRequested_ = false;
  // Set now rather than after the step, so IsSleeping answers true at once; a kinematic body does
  // not report sleep.
  sleeping_ = !isKinematic_;
}

void Rigidbody::WakeUp() {
  wakeRequested_ = true;
  sleepRequested_ = false;
  sleeping_ = false;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (isKinematic_) return;
  switch (mode) {
    case ForceMode::Force: pendingForce_ += force; break;
    // The mass is applied at the time of the call: 10 m/s² on 2 kg adds 20 N, and a later SetMass
    // does not rescale it. VelocityChange does the same with impulses.
    case ForceMode::Acceleration: pendingForce_ += force * mass_; break;
    case ForceMode::Impulse: pendingImpulse_ += force; break;
    case ForceMode::VelocityChange: pendingImpulse_ += force * mass_; break;
  }
  WakeUp();
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (isKinematic_) return;
  const float dt = static_cast<float>(GetWorld().GetTime().fixedDeltaTime);
  switch (mode) {
    case ForceMode::Force: pendingTorque_ += torque; break;
    // Unlike forces, this mode skips the inertia by going straight to a change of spin: 10 rad/s²
    // with a fixed step of 0.02 s adds 0.2 rad/s.
    case ForceMode::Acceleration: pendingAngularDelta_ += torque * dt; break;
    case ForceMode::Impulse: pendingTorqueImpulse_ += torque; break;
    case ForceMode::VelocityChange: pendingAngularDelta_ += torque; break;
  }
  WakeUp();
}

void Rigidbody::AddExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (isKinematic_) return;
  const Vector3 com = WorldCenterOfMass();
  const float distance = Vector3::Distance(com, centre);
  if (radius > 0 && distance > radius) return;
  // Distance is measured from the real centre, not the lowered one: at 4 units with a radius of
  // 10, 0.6 of the force remains.
  const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
  Vector3 direction = (com - (centre - Vector3{0, upwardsModifier, 0})).Normalized();
  // A body exactly on the lowered centre has no direction of its own, so it is pushed up.
  if (direction == Vector3::Zero()) direction = Vector3::Up();
  AddForce(direction * (force * falloff), mode);
}

Vector3 Rigidbody::Position() const { return GetTransform().Position(); }
void Rigidbody::SetPosition(const Vector3& p) { GetTransform().SetPosition(p); }
Quaternion Rigidbody::Rotation() const { return GetTransform().Rotation(); }
void Rigidbody::SetRotation(const Quaternion& q) { GetTransform().SetRotation(q); }

Vector3 Rigidbody::WorldCenterOfMass() const {
  const Transform& t = GetTransform();
  return t.Position() + t.Rotation() * centerOfMass_;
}

}  // namespace engine
