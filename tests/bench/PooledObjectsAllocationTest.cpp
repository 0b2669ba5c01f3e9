// Pooled objects shown and hidden again, as the level rows recycle them: once each has been
// through one round, showing it again allocates nothing, neither its colliders and bodies in
// the physics world nor its subscriptions, and what it shows still works.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/events/Multicast.h"
#include "engine/physics/SphereCollider.h"

namespace {

struct Bus {
  engine::Multicast<int> onLanding;
};
Bus g_bus;

// Subscribes to the bus while enabled, as a platform's parts do.
struct Listener : engine::Component {
  int heard = 0;
  void OnEnable() override { g_bus.onLanding.Add(this, &Listener::Hear); }
  void OnDisable() override { g_bus.onLanding.Remove(this, &Listener::Hear); }
  void Hear(int) { ++heard; }
};

class PooledObjectsTest : public test::PhysicsTest {
 protected:
  // A row of platforms, each a static box with a kinematic moving part and a listener.
  void SetUp() override {
    for (int i = 0; i < kPool; ++i) {
      engine::GameObject* platform = Box("Platform" + std::to_string(i), {i * 6.0f, 0, 0}, {4, 1, 4});
      engine::GameObject* part = Box("Moving", {0, 1, 0}, {1 + 0.5f * (i % 3), 0.5f, 1}, &platform->GetTransform());
      Body(part, {.isKinematic = true});
      platform->AddComponent<Listener>();
      platform->SetActive(false);
      pool.push_back(platform);
    }
  }
  void TearDown() override { g_bus.onLanding.Clear(); }
  // Shows the next platform and hides the one `kShown` before it, a frame each.
  void Advance() {
    pool[next % kPool]->SetActive(true);
    pool[(next + kPool - kShown) % kPool]->SetActive(false);
    ++next;
    g_bus.onLanding.Fire(next);
    Steps(1);
  }

  static constexpr int kPool = 12;
  static constexpr int kShown = 4;
  std::vector<engine::GameObject*> pool;
  int next = 0;
};

TEST_F(PooledObjectsTest, ShowingPooledObjectsAgainAllocatesNothingAndTheyStillCollide) {
  if (!bench::CountsAllocations()) GTEST_SKIP() << "the C library's allocator is owned by a sanitizer here";
  for (int i = 0; i < 2 * kPool; ++i) Advance();  // every platform through a round
  const long before = bench::Allocations();
  for (int i = 0; i < 5 * kPool; ++i) Advance();
  EXPECT_EQ(bench::Allocations() - before, 0);
  EXPECT_EQ(physics->ColliderCount(), 2 * kShown);
  EXPECT_EQ(physics->BodyCount(), kShown);
  EXPECT_EQ(g_bus.onLanding.Count(), kShown);
  EXPECT_GT(pool[(next - 1) % kPool]->GetComponent<Listener>()->heard, 0);

  // A ball dropped on the platform shown last lands on its moving part.
  engine::GameObject* shown = pool[(next - 1) % kPool];
  engine::GameObject* ball = world.CreateGameObject("Ball");
  ball->GetTransform().SetPosition(shown->GetTransform().Position() + engine::Vector3{0, 4, 0});
  ball->AddComponent<engine::SphereCollider>(engine::SphereColliderDef{.radius = 0.3f});
  ball->AddComponent<test::ContactRecorder>(&log);
  Body(ball);
  Steps(120);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "CollisionEnter Ball Moving @Ball");
  EXPECT_NEAR(ball->GetTransform().Position().y, 1.55f, 0.05f) << "resting on the part's top";
}

}  // namespace
