#pragma once
// The rigid-body simulation of one World, an engine System. Each fixed step (after the
// fixed updates) it pushes transform writes and settings to the bodies, advances the
// simulation by dt, writes the moved bodies' transforms, and then delivers the contact and
// trigger callbacks gathered in that step, in a fixed order: exits of colliders removed since
// the last step first, then every touching pair by the creation order of its colliders. Each
// side of a pair is told on the collider's object, then on its body's object. Runs on one
// thread; the same scenario built in the same order gives bit-identical poses.
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/runtime/System.h"

namespace engine {

class Collider;
class Joint;
class Rigidbody;
class World;

struct PhysicsSettings {
  Vector3 gravity{0, -9.81f, 0};
  float defaultMaxAngularVelocity = 7;  // rad/s, for bodies that set none
  float sleepDelay = 0.4f;  // seconds a body's energy must stay under its threshold before it sleeps
  float friction = 0.6f;
  int solverIterations = 6;
  // Contact pairs whose collision algorithms and contact manifolds come from pools made up
  // front; a crowd beyond it takes recycled heap blocks instead. Sized for a level of a few
  // hundred touching bodies.
  int contactPairCapacity = 4096;
};

class PhysicsWorld final : public System {
 public:
  explicit PhysicsWorld(const PhysicsSettings& settings = {});
  ~PhysicsWorld() override;

  // The world's physics, added on first use.
  static PhysicsWorld& Of(World& world);

  void FixedStep(double dt) override;

  Vector3 Gravity() const { return settings_.gravity; }
  void SetGravity(const Vector3& g);
  const PhysicsSettings& Settings() const { return settings_; }

  // The collision matrix: colliders on layers a and b (0 to 31) pass through each other.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;

  // The nearest collider on a layer of the mask that the ray meets within maxDistance.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
               uint32_t layerMask = kDefaultRaycastLayers, bool hitTriggers = true);

  // Applies transform writes and changed settings now (each step and each query do it too).
  void SyncTransforms();

  int BodyCount() const;
  int ColliderCount() const;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class Joint;
  struct Impl;

  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void MarkColliderDirty(Collider& collider);
  Rigidbody* BodyOf(const Collider& collider) const;
  void AddJoint(Joint& joint);
  void RemoveJoint(Joint& joint);
  void MarkJointDirty(Joint& joint);

  PhysicsSettings settings_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
