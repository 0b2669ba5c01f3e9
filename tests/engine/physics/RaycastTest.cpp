/*
 * Checks that a ray query returns the nearest collider left after filtering by layer, distance and
 * trigger flag. Neither test steps the world, so the hits also show that new colliders and moved
 * transforms count without a simulation step.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace {

using engine::Ray;
using engine::RaycastHit;
using engine::Vector3;

class RaycastTest : public test::PhysicsTest {};

TEST_F(RaycastTest, HitsTheNearestColliderOnTheMaskedLayers) {
  auto* near = Box("Near", {0, 0, 5});
  auto* far = Box("Far", {0, 0, 10});
  far->layer = 5;
  auto* button = Box("Button", {0, 0, 2}, {1, 1, 1}, nullptr, true);
  RaycastHit hit;
  ASSERT_TRUE(physics->Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit));
  EXPECT_EQ(hit.collider->GetGameObject().name, "Button");
  // The unit box is centred at z = 2, so its near face is at 1.5.
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
  // The last argument leaves triggers out, so the ray passes through Button and reaches Near.
  ASSERT_TRUE(physics->Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, 100, engine::kDefaultRaycastLayers, false));
  EXPECT_EQ(hit.collider->GetGameObject().name, "Near");
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
  ASSERT_TRUE(physics->Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, 100, 1u << 5));
  EXPECT_EQ(hit.collider->GetGameObject().name, "Far");
  // Button is within reach but is a trigger, and Near's face at 4.5 lies beyond the limit of 4.
  EXPECT_FALSE(physics->Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, 4, engine::kAllLayers, false));
  EXPECT_FALSE(physics->Raycast(Ray{{0, 0, 0}, {0, 0, -1}}, hit));
  (void)near;
  (void)button;
}

TEST_F(RaycastTest, FindsTheChildColliderOfABodyAndFollowsTransformWrites) {
  auto* body = world.CreateGameObject("Body");
  Box("Left", {-1, 0, 0}, {1, 1, 1}, &body->GetTransform());
  Box("Right", {1, 0, 0}, {1, 1, 1}, &body->GetTransform());
  Body(body, {.isKinematic = true});
  RaycastHit hit;
  ASSERT_TRUE(physics->Raycast(Ray{{1, 0, -10}, {0, 0, 1}}, hit));
  EXPECT_EQ(hit.collider->GetGameObject().name, "Right");
  // The collider is on a child, yet the hit reports the body on its parent.
  EXPECT_EQ(hit.rigidbody, body->GetComponent<engine::Rigidbody>());
  ASSERT_TRUE(physics->Raycast(Ray{{-1, 0, -10}, {0, 0, 1}}, hit));
  EXPECT_EQ(hit.collider->GetGameObject().name, "Left");
  body->GetTransform().SetPosition({0, 5, 0});  // seen at once by the next query
  EXPECT_FALSE(physics->Raycast(Ray{{1, 0, -10}, {0, 0, 1}}, hit));
  ASSERT_TRUE(physics->Raycast(Ray{{1, 5, -10}, {0, 0, 1}}, hit));
  EXPECT_EQ(hit.collider->GetGameObject().name, "Right");
}

}  // namespace
