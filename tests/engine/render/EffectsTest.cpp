/*
 * Checks when trails and particles appear, age and vanish, mostly by counting them after a known
 * number of frames. A trail gains points as its object moves, so its tests shift the object before
 * each frame; particles come from Emit or from a system that is playing. The expected numbers
 * depend on the fixture's frame step of about 1/59 s.
 */
#include <gtest/gtest.h>

#include <array>

#include "WorldFixture.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/render/DrawItem.h"
#include "engine/object/GameObject.h"

namespace {

using namespace engine;

class TrailTest : public test::WorldTest {
 protected:
  TrailTest() {
    GameObject* go = world.CreateGameObject("Knife");
    // Five seconds outlast every run here, so points age out only where a test shortens the time.
    trail = go->AddComponent<TrailRenderer>(TrailDef{.time = 5});
  }
  void MoveFrames(int n) {
    for (int i = 0; i < n; ++i) {
      Vector3 p = trail->GetTransform().Position();
      trail->GetTransform().SetPosition(p + Vector3{0.5f, 0, 0});
      Frames(1);
    }
  }
  TrailRenderer* trail;
};

TEST_F(TrailTest, FadeOverHalfASecondIsInvisibleAfterItAndNotBefore) {
  trail->TurnOn();
  MoveFrames(10);
  ASSERT_TRUE(trail->IsVisible());
  trail->FadeOut(0.5f);
  Frames(29);  // 29/59 s: just under half a second
  EXPECT_TRUE(trail->IsVisible());
  EXPECT_GT(trail->Alpha(), 0);
  // An even fade would leave 1 - (29 / 59) / 0.5, about 0.017.
  EXPECT_LT(trail->Alpha(), 0.05f);
  Frames(1);  // 30/59 s
  EXPECT_FALSE(trail->IsVisible());
  EXPECT_FLOAT_EQ(trail->Alpha(), 0);
  DrawList draws;
  trail->CollectDraws(CameraView{}, draws);
  EXPECT_TRUE(draws.empty());
}

TEST_F(TrailTest, SwitchOffRemovesAtOnceAndSwitchOnStartsFresh) {
  trail->TurnOn();
  MoveFrames(5);
  trail->TurnOff();
  EXPECT_FALSE(trail->IsVisible());
  EXPECT_EQ(trail->PointCount(), 0);
  MoveFrames(5);
  EXPECT_EQ(trail->PointCount(), 0) << "no points while off";
  trail->FadeOut(0.5f);
  trail->TurnOn();
  // Turning on must cancel the fade asked for while the trail was off, or it would start out
  // fading.
  EXPECT_FLOAT_EQ(trail->Alpha(), 1);
  MoveFrames(3);
  EXPECT_TRUE(trail->IsVisible());
}

TEST_F(TrailTest, PointsOlderThanTheTrailTimeDrop) {
  trail->Settings().time = 0.1f;
  trail->TurnOn();
  MoveFrames(30);
  // 0.1 s is about 6 frames, so 8 leaves some slack, while 30 moves without dropping would exceed
  // it.
  EXPECT_LE(trail->PointCount(), 8);
}

class ParticlesTest : public test::WorldTest {
 protected:
  ParticleSystem* Make(ParticleSystemDef def) {
    GameObject* go = world.CreateGameObject("Fx");
    return go->AddComponent<ParticleSystem>(std::move(def));
  }
};

TEST_F(ParticlesTest, EmitAtPointAndReadWriteLiveParticles) {
  ParticleSystem* ps = Make({.startLifetime = 1, .startSpeed = 0, .startColor = {1, 0, 0, 1}, .maxParticles = 10});
  ps->Emit(EmitParams{.hasPosition = true, .position = {4, 5, 6}}, 3);
  ASSERT_EQ(ps->ParticleCount(), 3);
  // As large as maxParticles, so every living particle fits.
  std::array<Particle, 10> buf;
  const int n = ps->GetParticles(buf);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(buf[0].position, (Vector3{4, 5, 6}));
  EXPECT_EQ(buf[0].startColor, (Color{1, 0, 0, 1}));
  // Shorter than one frame, so this particle dies in the next one. The buffer is a copy, and the
  // change counts only once SetParticles writes it back.
  buf[0].remainingLifetime = 0.01f;
  ps->SetParticles(std::span<const Particle>(buf.data(), 3));
  Frames(1);
  EXPECT_EQ(ps->ParticleCount(), 2) << "the shortened particle died";
  ps->Emit(50);
  EXPECT_EQ(ps->ParticleCount(), 10) << "the pool never grows";
  ps->Clear();
  EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticlesTest, PlayEmitsForItsDurationThenStops) {
  // The lifetime of 5 s outlasts the 60 frames, so no particle dies before the count: 4 + 0.5 * 20
  // = 14.
  ParticleSystem* ps = Make({.duration = 0.5f, .startLifetime = 5, .rateOverTime = 20, .bursts = {{0, 4}}, .maxParticles = 100});
  EXPECT_FALSE(ps->IsPlaying());
  ps->Play();
  Frames(1);
  EXPECT_GE(ps->ParticleCount(), 4);
  Frames(59);
  EXPECT_FALSE(ps->IsPlaying());
  // Emission has ended but particles still live; Stop(true) removes those as well, while the plain
  // Stop in the next test keeps them.
  EXPECT_TRUE(ps->IsAlive());
  EXPECT_EQ(ps->ParticleCount(), 14) << "a burst of 4 and 0.5 s at 20 a second";
  ps->Stop(true);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticlesTest, EmissionOffAndStopKeepLivingParticles) {
  ParticleSystem* ps = Make({.looping = true, .startLifetime = 5, .emissionEnabled = false, .rateOverTime = 50});
  ps->Play();
  Frames(10);
  EXPECT_EQ(ps->ParticleCount(), 0);
  ps->SetEmissionEnabled(true);
  Frames(10);
  const int n = ps->ParticleCount();
  EXPECT_GT(n, 0);
  ps->Stop();
  Frames(10);
  EXPECT_EQ(ps->ParticleCount(), n);
  ps->Main().startColor = {0, 1, 0, 1};
  ps->Emit(1);
  std::array<Particle, 100> buf;
  ps->GetParticles(buf);
  // The new particle follows the n living ones, so it has index n and carries the colour set just
  // before it was emitted.
  EXPECT_EQ(buf[static_cast<size_t>(n)].startColor, (Color{0, 1, 0, 1}));
}

}  // namespace
