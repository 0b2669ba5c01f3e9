/*
 * Drops and moves bodies in a stepped physics world and checks which contact events are heard, by
 * whom and in what order. Recorder components write each event as a line into one shared log, with
 * the kind, the two colliders and, after the @, the object that heard it. Tests clear the log
 * between phases so that each comparison covers one phase only. Many loops step until something
 * happens, with a cap so that a missing event fails the test and does not hang it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixture.h"
#include "engine/log/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"

namespace {

using engine::Rigidbody;
using engine::Vector3;

class ContactTest : public test::PhysicsTest {};

int Count(const std::vector<std::string>& log, const std::string& line) {
  return static_cast<int>(std::count(log.begin(), log.end(), line));
}

TEST_F(ContactTest, CompoundBodyReportsWhichChildTouchedWithPointsOnTheFloor) {
  Floor();
  // A weapon: a body with a blade and a handle on child objects, tilted so the blade lands first.
  auto* weapon = world.CreateGameObject("Weapon");
  weapon->GetTransform().SetPosition({0, 2, 0});
  weapon->GetTransform().SetEulerAngles({0, 0, 30});
  Box("Blade", {0, -0.6f, 0}, {0.2f, 1, 0.2f}, &weapon->GetTransform())->tag = "Blade";
  Box("Handle", {0, 0.5f, 0}, {0.3f, 0.8f, 0.3f}, &weapon->GetTransform())->tag = "Handle";
  // Both recorders share the log, so it also shows which side was told first.
  auto* rec = weapon->AddComponent<test::ContactRecorder>(&log);
  auto* floorRec = world.Find("Floor")->AddComponent<test::ContactRecorder>(&log);
  Body(weapon);
  // Stops after the first step that logs anything, so the contacts read below are those of the
  // landing.
  for (int i = 0; i < 100 && log.empty(); ++i) Steps(1);
  ASSERT_FALSE(log.empty());
  // The floor was registered first, so its side hears first.
  EXPECT_EQ(log[0], "CollisionEnter Floor Blade @Floor");
  EXPECT_EQ(log[1], "CollisionEnter Blade Floor @Weapon");
  ASSERT_FALSE(rec->lastContacts.empty());
  for (const engine::ContactPoint& c : rec->lastContacts) {
    EXPECT_NEAR(c.point.y, 0, 0.02f);
    EXPECT_NEAR(c.normal.y, 1, 1e-3f);  // from the floor towards the weapon
    EXPECT_TRUE(c.thisCollider->CompareTag("Blade"));
    EXPECT_EQ(c.otherCollider->GetGameObject().name, "Floor");
  }
  ASSERT_FALSE(floorRec->lastContacts.empty());
  // Each side gets the normal pointing towards itself, so the floor's is the weapon's reversed.
  EXPECT_NEAR(floorRec->lastContacts[0].normal.y, -1, 1e-3f);
  // The body's parts never touch each other.
  for (const auto& line : log) EXPECT_EQ(line.find("Handle Blade"), std::string::npos) << line;
}

TEST_F(ContactTest, EnterStayExitPerColliderPairOnBothObjects) {
  Floor();
  auto* crate = Box("Crate", {0, 1, 0});
  crate->AddComponent<test::ContactRecorder>(&log)->withStay = true;
  Rigidbody* rb = Body(crate);
  for (int i = 0; i < 100 && log.empty(); ++i) Steps(1);
  // The step that brings the enter event brings no stay event. Stays follow from the next step on,
  // one per step, as the count of 3 shows.
  ASSERT_EQ(log, (std::vector<std::string>{"CollisionEnter Crate Floor @Crate"}));
  Steps(3);
  EXPECT_EQ(Count(log, "CollisionStay Crate Floor @Crate"), 3);
  log.clear();
  rb->SetVelocity({0, 8, 0});
  Steps(5);
  // The dash stands where the other events name this side's collider. Stay events may come first
  // while the crate is still touching, so only the last line is compared.
  EXPECT_EQ(log.back(), "CollisionExit - Floor @Crate");
  EXPECT_EQ(Count(log, "CollisionExit - Floor @Crate"), 1);
}

// A sleeping body's resting contacts go unheard until it parts from them.
TEST_F(ContactTest, SleepingBodyHearsNoStayAndStillHearsItsExit) {
  Floor();
  auto* crate = Box("Crate", {0, 0.6f, 0});
  crate->AddComponent<test::ContactRecorder>(&log)->withStay = true;
  // The threshold lets the crate fall asleep once it has settled, and the loop below waits for
  // that.
  Rigidbody* rb = Body(crate, {.sleepThreshold = 0.5f});
  for (int i = 0; i < 300 && !rb->IsSleeping(); ++i) Steps(1);
  ASSERT_TRUE(rb->IsSleeping());
  EXPECT_EQ(Count(log, "CollisionEnter Crate Floor @Crate"), 1);
  EXPECT_GT(Count(log, "CollisionStay Crate Floor @Crate"), 0);
  log.clear();
  Steps(10);
  EXPECT_TRUE(log.empty()) << log.front();
  rb->SetVelocity({0, 8, 0});  // awake again: it hears the touch until it leaves
  Steps(5);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "CollisionExit - Floor @Crate");
  EXPECT_EQ(Count(log, "CollisionExit - Floor @Crate"), 1);
  // The contact lasted through the sleep, so waking up does not count as a new touch.
  EXPECT_EQ(Count(log, "CollisionEnter Crate Floor @Crate"), 0);
}

// A body switched to kinematic where it rests no longer meets the static floor, and meets it
// again once dynamic, without moving; a second body beside it plays on undisturbed.
TEST_F(ContactTest, KinematicSwitchInPlacePartsFromAndMeetsTheFloorAgain) {
  Floor();
  // A unit box centred at 0.5 already rests on the floor, so the events below come from the switch
  // and not from a fall.
  auto* crate = Box("Crate", {0, 0.5f, 0});
  crate->AddComponent<test::ContactRecorder>(&log);
  Rigidbody* rb = Body(crate);
  auto* other = Box("Other", {3, 0.5f, 0});
  Rigidbody* otherBody = Body(other);
  Steps(5);
  ASSERT_EQ(log, (std::vector<std::string>{"CollisionEnter Crate Floor @Crate"}));
  log.clear();
  rb->SetIsKinematic(true);
  Steps(3);
  // A kinematic body and a static one make no contact pair, so the touch ends although nothing
  // moved.
  EXPECT_EQ(log, (std::vector<std::string>{"CollisionExit - Floor @Crate"}));
  log.clear();
  rb->SetIsKinematic(false);
  Steps(3);
  EXPECT_EQ(log, (std::vector<std::string>{"CollisionEnter Crate Floor @Crate"}));
  EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.02f);  // resting, not sunk through
  EXPECT_NEAR(other->GetTransform().Position().y, 0.5f, 0.02f);
  EXPECT_FALSE(otherBody->IsKinematic());
}

TEST_F(ContactTest, ColliderOnChildTellsBothTheChildAndTheBody) {
  Floor();
  auto* body = world.CreateGameObject("Body");
  body->GetTransform().SetPosition({0, 1, 0});
  // The collider sits on the child and the rigidbody on the parent. One touch is logged by both,
  // the child first, and both lines name the child's collider.
  auto* part = Box("Part", {0, 1, 0}, {1, 1, 1}, &body->GetTransform());
  part->AddComponent<test::ContactRecorder>(&log);
  body->AddComponent<test::ContactRecorder>(&log);
  Body(body);
  for (int i = 0; i < 100 && log.empty(); ++i) Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"CollisionEnter Part Floor @Part", "CollisionEnter Part Floor @Body"}));
}

TEST_F(ContactTest, ShapesOfEveryKindLandOnAStaticMesh) {
  // A level floor as a triangle mesh (two triangles, top at y = 0).
  auto* level = world.CreateGameObject("Level");
  // The order of the indices makes the triangles face up: for the first one the edges (40, 0, 40)
  // and (40, 0, 0) have the cross product (0, 1600, 0).
  level->AddComponent<engine::MeshCollider>(engine::MeshColliderDef{
      .vertices = {{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}}, .triangles = {0, 2, 1, 0, 3, 2}});
  auto* ball = world.CreateGameObject("Ball");
  ball->GetTransform().SetPosition({-4, 2, 0});
  ball->AddComponent<engine::SphereCollider>(engine::SphereColliderDef{.radius = 0.5f});
  auto* pill = world.CreateGameObject("Pill");
  pill->GetTransform().SetPosition({0, 2, 0});
  // The capsule lies along X, so it rests at its radius of 0.25 and not at half its height.
  pill->AddComponent<engine::CapsuleCollider>(
      engine::CapsuleColliderDef{.radius = 0.25f, .height = 2, .direction = engine::CapsuleDirection::X});
  auto* hull = world.CreateGameObject("Hull");
  hull->GetTransform().SetPosition({4, 2, 0});
  // A pyramid whose base lies at its own y = 0, so its position ends at floor level. It is convex
  // and needs no triangle list.
  hull->AddComponent<engine::MeshCollider>(engine::MeshColliderDef{
      .vertices = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 0.8f, 0}}, .convex = true});
  // The angular drag damps rolling and tipping, so all three have settled when the heights are
  // read.
  for (auto* g : {ball, pill, hull}) Body(g, {.angularDrag = 5});
  Steps(150);
  EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.02f);
  EXPECT_NEAR(pill->GetTransform().Position().y, 0.25f, 0.02f);
  EXPECT_NEAR(hull->GetTransform().Position().y, 0.0f, 0.03f);
}

TEST_F(ContactTest, BadMeshIsReportedAndLeftOut) {
  engine::LogCapture capture;
  auto* level = world.CreateGameObject("Broken");
  // Index 7 does not exist among three vertices. Leaving out this only triangle empties the mesh,
  // which is why both messages appear.
  level->AddComponent<engine::MeshCollider>(
      engine::MeshColliderDef{.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, .triangles = {0, 1, 7}});
  Steps(1);
  EXPECT_TRUE(capture.Contains("MeshCollider on Broken has triangles with bad vertex indices; they are left out"));
  EXPECT_TRUE(capture.Contains("MeshCollider on Broken has no triangles"));
}

TEST_F(ContactTest, IgnoredLayersPassThroughEachOther) {
  Floor();
  auto* a = Box("Player", {0, 0.5f, 0});
  a->layer = 11;
  Body(a);
  auto* b = Box("Opponent", {0, 3, 0});
  b->layer = 12;
  b->AddComponent<test::ContactRecorder>(&log);
  Body(b);
  // Set after both bodies exist but before the first step, so they never meet. The pair has no
  // order, as asking with the layers swapped shows.
  physics->IgnoreLayerCollision(11, 12);
  EXPECT_TRUE(physics->GetIgnoreLayerCollision(12, 11));
  Steps(150);
  // Had they collided, the opponent would have come to rest on top of the player at about 1.5.
  EXPECT_NEAR(b->GetTransform().Position().y, 0.5f, 0.03f);  // fell through onto the floor
  EXPECT_EQ(log, (std::vector<std::string>{"CollisionEnter Opponent Floor @Opponent"}));
}

}  // namespace
