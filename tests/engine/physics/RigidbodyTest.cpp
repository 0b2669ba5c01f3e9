/*
 * Checks how rigid bodies answer pushes, spin, frozen axes, kinematic switching, sleep, explosions
 * and deactivation. A test sets up a body, pushes it, runs a known number of 0.02 s steps and
 * compares the result with a value worked out by hand. Gravity or drag is turned off where it
 * would blur that value. Two further checks stand apart: one throw is simulated twice and must
 * repeat exactly, and a large pile of crates must fall asleep and stay so.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/base/Statics.h"
#include "engine/math/Mathf.h"

namespace {

using engine::ForceMode;
using engine::Rigidbody;
using engine::RigidbodyDef;
using engine::Vector3;

class RigidbodyTest : public test::PhysicsTest {};

TEST_F(RigidbodyTest, ImpulseOfVelocityTimesMassLeavesWithThatVelocity) {
  for (float mass : {0.5f, 1.0f, 7.0f}) {
    auto* g = Box("Thrown", {0, 10, 0});
    Rigidbody* rb = Body(g, {.mass = mass, .drag = 0, .useGravity = false});
    Steps(1);
    const Vector3 v{3, 12, 0};
    // An impulse changes velocity by impulse / mass, so multiplying by the mass cancels it and the
    // light and heavy bodies leave alike.
    rb->AddForce(v * mass, ForceMode::Impulse);
    Steps(1);
    EXPECT_NEAR(rb->Velocity().x, 3, 1e-4f) << mass;
    EXPECT_NEAR(rb->Velocity().y, 12, 1e-4f) << mass;
    // The new velocity already moves the body within the step that applies it: 3 · 0.02 = 0.06.
    EXPECT_NEAR(g->GetTransform().Position().x, 3 * 0.02f, 1e-4f) << mass;
    world.Destroy(g);
    Steps(1);
  }
}

TEST_F(RigidbodyTest, ForceModesMatchTheirDefinitions) {
  struct Case {
    ForceMode mode;
    float expectedVx;  // after one step, body of mass 2 pushed with 10 along x
  };
  // Force and Acceleration are spread over the step, Force and Impulse are divided by mass. For a
  // push of 10 on mass 2 that gives 0.1, 0.2, 5 and 10.
  const Case cases[] = {{ForceMode::Force, 10 / 2.0f * 0.02f},
                        {ForceMode::Acceleration, 10 * 0.02f},
                        {ForceMode::Impulse, 10 / 2.0f},
                        {ForceMode::VelocityChange, 10}};
  for (const Case& c : cases) {
    auto* g = Box("Pushed", {0, 5, 0});
    Rigidbody* rb = Body(g, {.mass = 2, .useGravity = false});
    Steps(1);
    rb->AddForce({10, 0, 0}, c.mode);
    Steps(1);
    EXPECT_NEAR(rb->Velocity().x, c.expectedVx, 1e-4f) << static_cast<int>(c.mode);
    Steps(3);  // a force acts over one step only
    EXPECT_NEAR(rb->Velocity().x, c.expectedVx, 1e-4f) << static_cast<int>(c.mode);
    world.Destroy(g);
    Steps(1);
  }
}

TEST_F(RigidbodyTest, TorqueInForceModeSpinsForOneStepOnly) {
  // A sphere of mass 2 and radius 0.5: I = 2/5 m r² = 0.2.
  auto* g = world.CreateGameObject("Ball");
  g->GetTransform().SetPosition({0, 5, 0});
  g->AddComponent<engine::SphereCollider>(engine::SphereColliderDef{.radius = 0.5f});
  // With no angular drag and a high spin limit, the torque alone decides the spin.
  Rigidbody* rb = Body(g, {.mass = 2, .angularDrag = 0, .useGravity = false, .maxAngularVelocity = 100});
  Steps(1);
  rb->AddTorque({0, 0, 50}, ForceMode::Force);
  Steps(1);
  const float expected = 50 / 0.2f * 0.02f;  // 5 rad/s
  EXPECT_NEAR(rb->AngularVelocity().z, expected, 1e-3f);
  // With the step that took the torque this makes 0.22 s at 5 rad/s, or 1.1 rad (about 63°), short
  // of the half turn where Euler angles could wrap.
  Steps(10);
  EXPECT_NEAR(rb->AngularVelocity().z, expected, 1e-3f);
  EXPECT_NEAR(rb->AngularVelocity().x, 0, 1e-5f);
  // It turned about z by ω·t over those 11 steps.
  EXPECT_NEAR(g->GetTransform().EulerAngles().z, expected * 11 * 0.02f * engine::Mathf::Rad2Deg, 0.05f);
}

TEST_F(RigidbodyTest, MaximumAngularVelocityClampsTheSpin) {
  auto* a = Box("Capped", {0, 5, 0});
  auto* b = Box("Default", {5, 5, 0});
  Rigidbody* capped = Body(a, {.angularDrag = 0, .useGravity = false, .maxAngularVelocity = 20});
  Rigidbody* plain = Body(b, {.angularDrag = 0, .useGravity = false});
  Steps(1);
  // A kick of 100 rad/s is meant to exceed both limits, so what remains is the limit itself: 20
  // from the definition, or the world's default where none was given.
  capped->AddTorque({0, 0, 100}, ForceMode::VelocityChange);
  plain->AddTorque({0, 0, 100}, ForceMode::VelocityChange);
  Steps(2);
  EXPECT_NEAR(capped->AngularVelocity().Magnitude(), 20, 1e-3f);
  EXPECT_NEAR(plain->AngularVelocity().Magnitude(), physics->Settings().defaultMaxAngularVelocity, 1e-3f);
  // The body is spinning at 20, and another 100 would make 120, so the new limit of 50 is what
  // shows.
  capped->SetMaxAngularVelocity(50);
  capped->AddTorque({0, 0, 100}, ForceMode::VelocityChange);
  Steps(1);
  EXPECT_NEAR(capped->AngularVelocity().Magnitude(), 50, 1e-3f);
}

TEST_F(RigidbodyTest, KinematicSwitchZeroesVelocityAndFollowsItsTransform) {
  Floor();
  auto* g = Box("Weapon", {0, 3, 0});
  Rigidbody* rb = Body(g);
  rb->SetVelocity({4, 4, 0});
  Steps(5);
  rb->SetIsKinematic(true);
  // Both velocities must read zero right after the switch, before another step runs.
  EXPECT_EQ(rb->Velocity(), Vector3::Zero());
  EXPECT_EQ(rb->AngularVelocity(), Vector3::Zero());
  const Vector3 held = g->GetTransform().Position();
  Steps(20);
  EXPECT_EQ(g->GetTransform().Position(), held);  // no gravity on a kinematic body
  rb->AddForce({0, 1000, 0}, ForceMode::Impulse);  // ignored while kinematic
  g->GetTransform().SetPosition({2, 6, 0});
  Steps(3);
  EXPECT_EQ(g->GetTransform().Position(), (Vector3{2, 6, 0}));
  rb->SetIsKinematic(false);
  // Had the impulse of 1000 been stored while kinematic, it would show up in this step. Only the 5
  // and one step of gravity may remain: 5 - 0.196 = 4.804.
  rb->AddForce({0, 5, 0}, ForceMode::VelocityChange);
  Steps(1);
  EXPECT_NEAR(rb->Velocity().y, 5 - 9.81f * 0.02f, 1e-3f);
  EXPECT_GT(g->GetTransform().Position().y, 6);
}

TEST_F(RigidbodyTest, FrozenAxesStayPut) {
  auto* g = Box("Flat", {0, 5, 0});
  Rigidbody* rb = Body(g, {.constraints = engine::RigidbodyConstraints::FreezePositionZ |
                                          engine::RigidbodyConstraints::FreezeRotationX |
                                          engine::RigidbodyConstraints::FreezeRotationY});
  // The push and the torque act on free and frozen axes alike. In 0.2 s the free x axis moves
  // about 1 · 0.2 = 0.2; the spin about z starts at 4, and the bound of 3 leaves room for angular
  // drag.
  rb->AddForce({1, 0, 3}, ForceMode::VelocityChange);
  rb->AddTorque({4, 4, 4}, ForceMode::VelocityChange);
  Steps(10);
  EXPECT_NEAR(g->GetTransform().Position().z, 0, 1e-6f);
  EXPECT_GT(g->GetTransform().Position().x, 0.1f);
  EXPECT_NEAR(rb->AngularVelocity().x, 0, 1e-6f);
  EXPECT_NEAR(rb->AngularVelocity().y, 0, 1e-6f);
  EXPECT_GT(rb->AngularVelocity().z, 3);
}

TEST_F(RigidbodyTest, DroppedBoxRestsAtItsHalfHeightAndSleeps) {
  Floor();
  auto* g = Box("Crate", {0, 2, 0}, {1, 0.6f, 1});
  Rigidbody* rb = Body(g);
  int sleptAt = -1;
  // Stops at the first step that finds the crate asleep; if 400 steps (8 s) are not enough,
  // sleptAt stays -1 and the assertion below fails.
  for (int i = 0; i < 400 && sleptAt < 0; ++i) {
    Steps(1);
    if (rb->IsSleeping()) sleptAt = i;
  }
  ASSERT_GE(sleptAt, 0);
  EXPECT_NEAR(g->GetTransform().Position().y, 0.3f, 0.02f);
  EXPECT_EQ(rb->Velocity(), Vector3::Zero());
  const Vector3 rest = g->GetTransform().Position();
  Steps(50);
  EXPECT_TRUE(rb->IsSleeping());
  // Compared exactly, since a sleeping body must not creep even by a rounding error.
  EXPECT_EQ(g->GetTransform().Position(), rest);
}

TEST_F(RigidbodyTest, LowerSleepThresholdKeepsABodyAwakeLonger) {
  Floor(200);
  // Returns the index of the step on which the crate was first asleep, or 1000 if it stayed awake
  // throughout.
  auto stepsToSleep = [&](float threshold, float x) {
    auto* g = Box("Crate", {x, 1, 0});
    Rigidbody* rb = Body(g, {.sleepThreshold = threshold});
    rb->SetVelocity({3, 0, 0});  // slides and slows on the floor
    for (int i = 0; i < 1000; ++i) {
      Steps(1);
      if (rb->IsSleeping()) return i;
    }
    return 1000;
  };
  // The crates are left in the world, so they start 50 apart on the wide floor to keep out of each
  // other's way.
  const int eager = stepsToSleep(0.5f, -50);
  const int normal = stepsToSleep(0.005f, 0);
  // With a threshold of 0 even a crate that has come to a stop must stay awake.
  const int never = stepsToSleep(0.0f, 50);
  EXPECT_LT(eager, normal);
  EXPECT_LT(normal, 1000);
  EXPECT_EQ(never, 1000);
}

TEST_F(RigidbodyTest, SleepAndWakeOnRequestAndOnTouch) {
  Floor();
  auto* g = Box("Crate", {0, 3, 0});
  Rigidbody* rb = Body(g);
  Steps(2);
  rb->Sleep();
  EXPECT_TRUE(rb->IsSleeping());
  const float y = g->GetTransform().Position().y;
  Steps(20);
  EXPECT_EQ(g->GetTransform().Position().y, y);  // asleep in mid-air: no gravity
  EXPECT_TRUE(rb->IsSleeping());
  // A falling box lands on it and wakes it.
  auto* hammer = Box("Hammer", {0, 6, 0});
  Body(hammer);
  // The hammer has about 2 units to fall to the crate, some 32 steps; the loop ends at the touch
  // that wakes it, and the limit of 100 ends it if none does.
  for (int i = 0; i < 100 && rb->IsSleeping(); ++i) Steps(1);
  EXPECT_FALSE(rb->IsSleeping());
  Steps(10);
  EXPECT_LT(g->GetTransform().Position().y, y);
  rb->Sleep();
  // A wake straight after a sleep has to win, with the body still awake once a step has run.
  rb->WakeUp();
  Steps(1);
  EXPECT_FALSE(rb->IsSleeping());
}

TEST_F(RigidbodyTest, ExplosionPushesNearerBodiesHarderAndLeavesFarOnesAlone) {
  auto make = [&](const char* name, Vector3 p) {
    auto* g = Box(name, p);
    return Body(g, {.useGravity = false});
  };
  Rigidbody* near = make("Near", {2, 0, 0});
  Rigidbody* far = make("Far", {0, 0, 6});
  Rigidbody* outside = make("Outside", {-12, 0, 0});
  Steps(1);
  for (Rigidbody* rb : {near, far, outside}) rb->AddExplosionForce(100, {0, 0, 0}, 10, 0, ForceMode::Impulse);
  Steps(1);
  EXPECT_GT(near->Velocity().x, 0);
  // The push fades linearly with distance over the radius of 10: 80 at distance 2 and 40 at
  // distance 6. Distance runs to the body's centre; the near face at 1.5 would give 85.
  EXPECT_NEAR(near->Velocity().x, 100 * (1 - 2 / 10.0f), 1e-3f);
  EXPECT_NEAR(far->Velocity().z, 100 * (1 - 6 / 10.0f), 1e-3f);
  EXPECT_GT(near->Velocity().Magnitude(), far->Velocity().Magnitude());
  EXPECT_NEAR(near->Velocity().y, 0, 1e-4f);
  // At 12 units it is beyond the radius, so it must get exactly nothing, not a small or negative
  // push.
  EXPECT_EQ(outside->Velocity(), Vector3::Zero());
  EXPECT_EQ(outside->GetTransform().Position(), (Vector3{-12, 0, 0}));

  // The upwards modifier lowers the centre the push comes from, so the body also rises.
  Rigidbody* lifted = make("Lifted", {3, 20, 0});
  Steps(1);
  // A modifier of 2 puts the source at y = 18, so the direction to the body is (3, 2) / 3.6 and
  // over half of the push goes upwards.
  lifted->AddExplosionForce(100, {0, 20, 0}, 10, 2, ForceMode::Impulse);
  Steps(1);
  EXPECT_GT(lifted->Velocity().y, 10);
  EXPECT_GT(lifted->Velocity().x, 0);
}

TEST_F(RigidbodyTest, DeactivatedBodyStopsAndResumesWhereItWas) {
  auto* g = Box("Crate", {0, 10, 0});
  Rigidbody* rb = Body(g);
  Steps(5);
  g->SetActive(false);
  // Body and collider must leave the simulation at once, without waiting for a step.
  EXPECT_EQ(physics->BodyCount(), 0);
  EXPECT_EQ(physics->ColliderCount(), 0);
  const Vector3 p = g->GetTransform().Position();
  Steps(10);
  EXPECT_EQ(g->GetTransform().Position(), p);
  g->SetActive(true);
  Steps(1);
  EXPECT_EQ(physics->BodyCount(), 1);
  EXPECT_LT(g->GetTransform().Position().y, p.y);
  (void)rb;
}

// One throw with spin among a few boxes; returns every final pose.
std::vector<float> ThrowOnce() {
  // Both runs must start from the same state, so statics are reset and each run builds its own
  // world.
  engine::Statics::ResetAll();
  engine::World world;
  engine::PhysicsWorld::Of(world);
  auto box = [&](const char* name, Vector3 p, Vector3 size) {
    auto* g = world.CreateGameObject(name);
    g->GetTransform().SetPosition(p);
    g->AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = size});
    return g;
  };
  box("Floor", {0, -0.5f, 0}, {40, 1, 40});
  std::vector<Rigidbody*> bodies;
  // Each crate is 0.2 further along x and 0.01 clear of the one below. The five upper crates have
  // their middle 0.6 from the lowest one's centre, past its half width of 0.5, so the stack
  // topples and makes many contacts to repeat.
  for (int i = 0; i < 6; ++i)
    bodies.push_back(box("Crate", {1.5f + 0.2f * static_cast<float>(i), 0.5f + 1.01f * static_cast<float>(i), 0}, {1, 1, 1})
                         ->AddComponent<Rigidbody>());
  auto* knife = box("Knife", {-4, 1, 0}, {0.2f, 2, 0.2f});
  auto* rb = knife->AddComponent<Rigidbody>(RigidbodyDef{.maxAngularVelocity = 30});
  for (int i = 0; i < 3; ++i) world.Step(0.02);
  rb->AddForce(Vector3{6, 9, 0} * rb->Mass(), ForceMode::Impulse);
  rb->AddTorque({0, 0, -40}, ForceMode::Force);
  // Frames of 1/59 s do not line up with the 0.02 s fixed step, so the carrying over of leftover
  // time is put to the test as well.
  for (int i = 0; i < 200; ++i) world.Step(1.0 / 59.0);
  std::vector<float> out;
  // The knife goes in last so that its seven numbers end the result, where the caller looks for
  // them.
  bodies.push_back(rb);
  for (Rigidbody* b : bodies) {
    const auto& t = b->GetTransform();
    const Vector3 p = t.Position();
    const engine::Quaternion q = t.Rotation();
    out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
  }
  return out;
}

TEST(PhysicsDeterminism, SameThrowTwiceGivesIdenticalPoses) {
  const std::vector<float> first = ThrowOnce();
  const std::vector<float> second = ThrowOnce();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;  // bit for bit
  // Seven from the end is the knife's x, which began at -4. Without this check two runs in which
  // nothing moved would pass.
  EXPECT_GT(first[first.size() - 7], -4.0f);  // the knife did move
}

}  // namespace

namespace {

// Stacks of boxes dropped side by side with small gaps, as a level's crates are; returns the
// step on which every one of them was first asleep (or -1), and whether they stayed so.
struct PileResult {
  int sleptAt = -1;
  bool stayedAsleep = false;
};

class PileTest : public test::PhysicsTest {
 protected:
  PileResult DropPile(int columns, int rows, int height) {
    Floor(60);
    std::vector<Rigidbody*> boxes;
    // Unit boxes 1.02 apart leave side gaps of 0.02, and layers 1.05 apart let the pile drop as it
    // closes up: layer 9 has 9 · 0.05 = 0.45 to fall. The y % 3 term shifts layers by 0, 0.01 or
    // 0.02 so the columns are not perfectly straight.
    for (int z = 0; z < rows; ++z)
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < columns; ++x)
          boxes.push_back(Body(Box("Crate",
                                   {static_cast<float>(x) * 1.02f + 0.01f * static_cast<float>(y % 3),
                                    0.5f + static_cast<float>(y) * 1.05f, static_cast<float>(z) * 1.02f}),
                               {.sleepThreshold = 0.5f}));
    auto allAsleep = [&] {
      return std::all_of(boxes.begin(), boxes.end(), [](const Rigidbody* b) { return b->IsSleeping(); });
    };
    PileResult r;
    for (int i = 0; i < 400 && r.sleptAt < 0; ++i) {
      Steps(1);
      if (allAsleep()) r.sleptAt = i;
    }
    // One awake box in any of the next 60 steps turns this false for good. The loop also runs when
    // the pile never slept, so check sleptAt before relying on it.
    r.stayedAsleep = true;
    for (int i = 0; i < 60; ++i) {
      Steps(1);
      r.stayedAsleep = r.stayedAsleep && allAsleep();
    }
    return r;
  }
};

TEST_F(PileTest, SettledPileSleepsOnceItsDelayHasPassed) {
  // A level-sized pile (smaller ones rarely flicker). The boxes land within about 40 steps;
  // the pile then sleeps after its 0.4 s delay (20 steps), and touches that flickered on
  // while it settled do not wake it again.
  const PileResult r = DropPile(10, 4, 10);
  ASSERT_GE(r.sleptAt, 0);
  // Landing and delay come to about 40 + 20 = 60 steps, which leaves 15 to spare; a pile that
  // keeps being woken would overrun this.
  EXPECT_LT(r.sleptAt, 75);
  EXPECT_TRUE(r.stayedAsleep);
}

}  // namespace
