// Short throws of the light knife from its rest pose that come down on the platform they were
// thrown from, with real physics: a throw that never rises out of the platform's trigger
// volume is never armed, and every stick holds the visible blade at the surface it stuck into.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "PlayFixture.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace {

using engine::Vector3;

// Signed distance from a world point to a box collider: negative inside.
float BoxDistance(const engine::BoxCollider& box, Vector3 world) {
  const Vector3 p = box.GetTransform().InverseTransformPoint(world) - box.Center();
  const Vector3 h = box.Size() * 0.5f;
  const Vector3 d{std::fabs(p.x) - h.x, std::fabs(p.y) - h.y, std::fabs(p.z) - h.z};
  const Vector3 out{std::max(d.x, 0.0f), std::max(d.y, 0.0f), std::max(d.z, 0.0f)};
  return out.Magnitude() + std::min(std::max({d.x, d.y, d.z}), 0.0f);
}

// How far the blade as drawn lies from the box: its nearest point, sampled along every edge
// of its mesh; negative when it is in.
float BladeDistance(const engine::Transform& blade, const engine::BoxCollider& box) {
  const auto* renderer = blade.GetGameObject().GetComponent<engine::MeshRenderer>();
  if (!renderer || !renderer->mesh) return 1e9f;
  const engine::Mesh& mesh = *renderer->mesh;
  float nearest = 1e9f;
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
    for (int e = 0; e < 3; ++e) {
      const Vector3 a = blade.TransformPoint(mesh.positions[mesh.indices[t + e]]);
      const Vector3 b = blade.TransformPoint(mesh.positions[mesh.indices[t + (e + 1) % 3]]);
      const int steps = 1 + static_cast<int>((b - a).Magnitude() / 0.02f);
      for (int s = 0; s <= steps; ++s) nearest = std::min(nearest, BoxDistance(box, a + (b - a) * (float(s) / steps)));
    }
  return nearest;
}

class StartPlatformLandingTest : public test::PlayTest {
 protected:
  void SetUp() override { BootIntoPlay(); }

  int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
  engine::GameObject* Platform(int i) { return world.Find("Platform" + std::to_string(i)); }

  // Back at rest on the spawn platform, as at the start of play.
  void BackOnTheSpawnPlatform() {
    Frames(40);  // a loss restarts half a second later
    Knife().SpawnAtPlatform(&Platform(0)->GetTransform(), 0);
    thunk::EventManager::Restart();
    Frames(3);
    events.clear();
  }
};

TEST_F(StartPlatformLandingTest, AHopThatStaysInsideTheTriggerVolumeIsNeverArmed) {
  // The reported throw: a short swipe up and right that lifts the weapon off the grass and
  // lets it fall back onto the platform.
  const float top = Platform(0)->GetTransform().Position().y;
  Swipe(100, 160);
  const float lifted = Knife().GetTransform().Position().y;
  bool armed = false;
  float highest = lifted;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    armed = armed || Knife().knifeForced;
    highest = std::max(highest, Knife().GetTransform().Position().y);
    if (Knife().thisRig->Velocity().y < 0 && Knife().GetTransform().Position().y <= lifted) break;
  }
  EXPECT_LT(highest - top, 3.4f) << "the height trigger stayed in the volume (3 above the top, radius 0.4)";
  EXPECT_FALSE(armed) << "leaving the grass inside the volume arms nothing";
  EXPECT_EQ(Count("thrusted"), 0) << "no stick on the way back down";

  // A throw that does rise out of the volume is armed on the way up, above the volume's top.
  BackOnTheSpawnPlatform();
  Swipe(0, 460);
  float armedAt = 0;
  for (int i = 0; i < 40 && !Knife().knifeForced; ++i) {
    Frames(1);
    if (Knife().knifeForced) armedAt = Knife().GetTransform().Position().y;
  }
  ASSERT_TRUE(Knife().knifeForced);
  EXPECT_GT(armedAt - top, 3.4f);
  EXPECT_GT(Knife().thisRig->Velocity().y, 0) << "still rising";
}

TEST_F(StartPlatformLandingTest, EveryStickHoldsTheBladeAtTheSurfaceItStuckInto) {
  // Swipes in screen pixels from the rest pose (dx right, dy up): short ones that only hop,
  // and longer ones that come back down on the spawn platform or a nearby one.
  const float dxs[] = {-90, -60, -30, 0, 30, 60, 90, 120};
  const float dys[] = {160, 360, 390, 420, 450, 480, 510, 540};
  // The light knife the game starts with, a weapon whose blade ends in a point and one with a
  // straight edge.
  const struct {
    int index;
    const char* name;
    int minOnSpawn;
  } weapons[] = {{0, "KitchenKnife", 6}, {20, "Mallet", 4}, {9, "Cleaver", 4}};
  for (const auto& w : weapons) {
    if (w.index != 0) {
      Play().ChangeWeapon(w.index, thunk::CoinsRatio::None, thunk::Weight::None);
      Frames(2);
    }
    ASSERT_EQ(Knife().GetGameObject().name, w.name);
    engine::Transform* blade = Knife().GetTransform().Find("Blade");
    ASSERT_NE(blade, nullptr) << w.name;
    int onSpawn = 0;
    std::ostringstream report;
    for (float dx : dxs)
      for (float dy : dys) {
        BackOnTheSpawnPlatform();
        Swipe(dx, dy);
        for (int i = 0; i < 300 && Count("thrusted") + Count("gameOver") == 0; ++i) Frames(1);
        const std::string swipe =
            std::string(w.name) + " swipe (" + std::to_string(int(dx)) + ", " + std::to_string(int(dy)) + ")";
        ASSERT_EQ(Count("thrusted") + Count("gameOver"), 1) << swipe << ": every throw ends in a stick or a loss";
        if (Count("thrusted") == 0) continue;
        const auto* surface = dynamic_cast<const engine::BoxCollider*>(Knife().prevThrustCollider.Get());
        ASSERT_NE(surface, nullptr) << swipe;
        if (&surface->GetGameObject() == Platform(0)) ++onSpawn;
        ASSERT_TRUE(Knife().thisRig->IsKinematic()) << swipe;
        const float d = BladeDistance(*blade, *surface);
        report << swipe << " on " << surface->GetGameObject().name << ": " << d << "\n";
        // 0.1 world units is 2 pixels on the test level's screen. The blade may sink in by
        // about as much as the rest pose holds it.
        EXPECT_LE(d, 0.1f) << swipe << ": the blade hangs off " << surface->GetGameObject().name;
        EXPECT_GE(d, -2.0f) << swipe << ": the blade sank through " << surface->GetGameObject().name;
        // It stays where it stuck.
        const Vector3 at = Knife().GetTransform().Position();
        Frames(30);
        EXPECT_LT((Knife().GetTransform().Position() - at).Magnitude(), 1e-4f) << swipe;
      }
    EXPECT_GE(onSpawn, w.minOnSpawn) << w.name << " sticks back on the spawn platform:\n" << report.str();
  }
}

}  // namespace
