#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"

namespace {

using engine::ForceMode;
using engine::Quaternion;
using engine::Rigidbody;
using engine::RigidbodyConstraints;
using engine::Vector3;

constexpr RigidbodyConstraints kPlanar =
    RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationY;

// Bodies that fly in the xy plane and spin only about z, as thrown weapons do.
class FrozenAxesTest : public test::PhysicsTest {
 protected:
  // A knife: a box blade and a capsule handle on a turned child, and a trigger.
  Rigidbody* Knife(const Vector3& handleTilt, const Vector3& rotation, bool kinematic) {
    knife = world.CreateGameObject("Knife");
    knife->GetTransform().SetPosition({0, 10, 0});
    knife->GetTransform().SetEulerAngles(rotation);
    Box("Blade", {0, 1.5f, 0}, {1.5f, 6, 0.3f}, &knife->GetTransform());
    engine::GameObject* handle = world.CreateGameObject("Handle", &knife->GetTransform());
    handle->GetTransform().SetLocalPosition({0, 7.2f, 0});
    handle->GetTransform().SetLocalEulerAngles(handleTilt);
    handle->AddComponent<engine::CapsuleCollider>(engine::CapsuleColliderDef{.radius = 0.55f, .height = 4.6f});
    Box("HeightTrigger", {0, 0, 0}, {0.8f, 0.8f, 0.8f}, &knife->GetTransform(), true);
    return Body(knife, {.isKinematic = kinematic, .maxAngularVelocity = 20, .constraints = kPlanar});
  }

  // Rotation since `from` that is not about the world z axis.
  static float OffPlane(const Quaternion& now, const Quaternion& from) {
    const Quaternion d = now * from.Inverse();
    return std::max(std::fabs(d.x), std::fabs(d.y));
  }

  engine::GameObject* knife = nullptr;
};

TEST_F(FrozenAxesTest, ThrownCompoundWithTurnedCapsuleStaysInItsPlaneAndLands) {
  struct Case {
    const char* name;
    Vector3 handleTilt;
    Vector3 rotation;
    bool fromKinematic;
  };
  const Case cases[] = {
      {"straight", {0, 0, 0}, {0, 0, 0}, false},
      {"yawed object", {0, 0, 0}, {0, -20, 30}, false},
      {"handle turned about x", {30, 0, 0}, {0, 0, 0}, false},
      {"handle turned every way", {20, 40, 10}, {0, 0, 30}, true},
      {"handle turned every way, yawed", {20, 40, 10}, {0, -20, 0}, true},
      {"handle across, yawed", {90, 0, 0}, {0, -20, 30}, true},
  };
  physics->SetGravity({0, -150, 0});
  Box("Platform", {0, -2, 0}, {200, 4, 6});
  for (const Case& c : cases) {
    Rigidbody* rb = Knife(c.handleTilt, c.rotation, c.fromKinematic);
    Steps(5);
    if (c.fromKinematic) rb->SetIsKinematic(false);
    rb->AddForce({4, 60, 0}, ForceMode::Impulse);
    rb->AddTorque({0, 0, -1500}, ForceMode::Force);  // one step's worth of spin
    const Quaternion start = knife->GetTransform().Rotation();
    const float z = knife->GetTransform().Position().z;
    float offPlane = 0, farthest = 0;
    for (int i = 0; i < 250; ++i) {
      Steps(1);
      const Vector3 p = knife->GetTransform().Position();
      farthest = std::max({farthest, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z - z)});
      offPlane = std::max(offPlane, OffPlane(knife->GetTransform().Rotation(), start));
    }
    EXPECT_LT(farthest, 100) << c.name;
    EXPECT_LT(offPlane, 1e-4f) << c.name;
    EXPECT_NEAR(knife->GetTransform().Position().z, z, 1e-3f) << c.name;
    // Down on the platform, not through it or bouncing.
    EXPECT_GT(knife->GetTransform().Position().y, -0.5f) << c.name;
    EXPECT_LT(rb->Velocity().Magnitude(), 1) << c.name;
    world.Destroy(knife);
    Steps(1);
  }
}

TEST_F(FrozenAxesTest, YawedBodySpinsByItsMomentAboutTheFreeAxis) {
  // A 3 x 1 x 0.2 box of mass 1 turned 30° about y: about the world z axis its moment is
  // sin²30°·Ixx + cos²30°·Izz with Ixx = (1 + 0.04)/12 and Izz = (9 + 1)/12.
  const float ixx = 1.04f / 12, izz = 10.0f / 12;
  const float moment = 0.25f * ixx + 0.75f * izz;
  for (bool turnedLater : {false, true}) {
    engine::GameObject* g = Box("Plank", {0, 5, 0}, {3, 1, 0.2f});
    if (!turnedLater) g->GetTransform().SetEulerAngles({0, 30, 0});
    Rigidbody* rb = Body(g, {.angularDrag = 0, .useGravity = false, .maxAngularVelocity = 100, .constraints = kPlanar});
    Steps(1);
    if (turnedLater) {  // moved there while dynamic
      g->GetTransform().SetEulerAngles({0, 30, 0});
      Steps(1);
    }
    rb->AddTorque({0, 0, 10}, ForceMode::Force);
    Steps(1);
    EXPECT_NEAR(rb->AngularVelocity().z, 10 * 0.02f / moment, 1e-3f) << turnedLater;
    EXPECT_NEAR(rb->AngularVelocity().x, 0, 1e-6f) << turnedLater;
    EXPECT_NEAR(rb->AngularVelocity().y, 0, 1e-6f) << turnedLater;
    world.Destroy(g);
    Steps(1);
  }
}

}  // namespace
