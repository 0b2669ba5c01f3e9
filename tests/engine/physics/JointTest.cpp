/*
 * Builds small scenes with hinge and fixed joints, steps them and reads the transforms back to see
 * that the joint holds and, in two tests, that it lets go. The body on the far side is made first
 * because the joint definition takes its pointer; leaving it out ties the joint to the world
 * instead. Anchors are in the local space of the object that carries the joint. The position
 * tolerances leave the solver a little drift.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixture.h"
#include "engine/log/Log.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"

namespace {

using engine::Rigidbody;
using engine::Vector3;

class JointTest : public test::PhysicsTest {};

TEST_F(JointTest, HingedBodySwingsStaysAttachedAndFallsWhenTheHingeGoes) {
  // A chest hanging from a kinematic holder by a hinge about z, pushed sideways.
  auto* holder = Box("Holder", {0, 10, 0}, {0.2f, 0.2f, 0.2f});
  Rigidbody* holderBody = Body(holder, {.isKinematic = true});
  auto* chest = Box("Chest", {0, 8, 0});
  Rigidbody* rb = Body(chest, {.angularDrag = 0});
  // The chest is at y = 8, so a local anchor of (0, 2, 0) lands on the holder's centre at y = 10
  // and the swing has radius 2.
  auto* hinge = chest->AddComponent<engine::HingeJoint>(
      engine::JointDef{.connectedBody = holderBody, .anchor = {0, 2, 0}, .axis = {0, 0, 1}});
  Steps(1);
  // A point mass at speed 4 climbs about 16 / (2 · 9.81) = 0.8, less than the radius, so the chest
  // swings out to about x = 1.6 without looping over.
  rb->SetVelocity({4, 0, 0});
  float maxX = 0;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    const Vector3 p = chest->GetTransform().Position();
    maxX = std::max(maxX, p.x);
    EXPECT_NEAR(Vector3::Distance(p, {0, 10, 0}), 2, 0.05f) << i;  // stays on its circle
    EXPECT_NEAR(p.z, 0, 1e-3f);
  }
  EXPECT_GT(maxX, 1);
  world.Destroy(hinge);
  Steps(1);
  const float y = chest->GetTransform().Position().y;
  // Free fall covers about 7 units in these 1.2 s; asking for 3 allows for upward speed left from
  // the swing.
  Steps(60);
  EXPECT_LT(chest->GetTransform().Position().y, y - 3);
}

TEST_F(JointTest, HingeToTheWorldHoldsItsAnchorPoint) {
  auto* door = Box("Door", {1, 5, 0}, {2, 0.2f, 0.2f});
  Body(door);
  door->AddComponent<engine::HingeJoint>(engine::JointDef{.anchor = {-1, 0, 0}, .axis = {0, 0, 1}});
  // It swings down about the anchor at (0, 5, 0).
  const auto& t = door->GetTransform();
  float lowest = 5;
  for (int i = 0; i < 60; ++i) {
    Steps(1);
    lowest = std::min(lowest, t.Position().y);
    EXPECT_NEAR(Vector3::Distance(t.TransformPoint({-1, 0, 0}), {0, 5, 0}), 0, 0.05f) << i;
  }
  // The centre is 1 away from the anchor, so 4 is as low as it can hang.
  EXPECT_LT(lowest, 4.1f);
}

TEST_F(JointTest, FixedJointHoldsTwoBodiesTogetherUntilRemoved) {
  Floor();
  auto* rope = Box("Rope", {0, 6, 0}, {0.2f, 0.2f, 0.2f});
  Rigidbody* ropeBody = Body(rope, {.isKinematic = true});
  auto* load = Box("Load", {0, 5, 0});
  Body(load);
  auto* fixed = load->AddComponent<engine::FixedJoint>(engine::JointDef{.connectedBody = ropeBody});
  Steps(50);
  EXPECT_NEAR(load->GetTransform().Position().y, 5, 0.05f);
  // Moving the held end carries the load along.
  rope->GetTransform().SetPosition({2, 6, 0});
  Steps(50);
  EXPECT_NEAR(load->GetTransform().Position().x, 2, 0.1f);
  EXPECT_NEAR(load->GetTransform().Position().y, 5, 0.1f);
  fixed->SetEnabled(false);
  Steps(100);
  EXPECT_NEAR(load->GetTransform().Position().y, 0.5f, 0.03f);
}

TEST_F(JointTest, FixedJointBetweenTwoDynamicBodiesFallsAsOne) {
  Floor();
  auto* a = Box("A", {0, 3, 0});
  auto* b = Box("B", {1.5f, 3, 0});
  Body(a);
  Rigidbody* bodyB = Body(b);
  a->AddComponent<engine::FixedJoint>(engine::JointDef{.connectedBody = bodyB});
  for (int i = 0; i < 80; ++i) {
    Steps(1);
    EXPECT_NEAR(Vector3::Distance(a->GetTransform().Position(), b->GetTransform().Position()), 1.5f, 0.05f);
  }
  EXPECT_NEAR(a->GetTransform().Position().y, 0.5f, 0.05f);
}

TEST_F(JointTest, JointWithoutABodyIsReported) {
  // The capture has to exist before the component is added, or an early message would be missed. A
  // count of 1 after two steps means the report is not repeated every step.
  engine::LogCapture capture;
  auto* g = world.CreateGameObject("Loose");
  g->AddComponent<engine::HingeJoint>();
  Steps(2);
  EXPECT_EQ(capture.Count("Joint on Loose needs a Rigidbody on its object"), 1);
}

}  // namespace
