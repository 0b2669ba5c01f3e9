// The Meditation scene in the whole scene: the drawn variant with the weapon on it, day or
// night by the onboarding state and the draw, the flare, and the reset's return of variants.
#include <gtest/gtest.h>

#include "ScriptedDraws.h"
#include "engine/object/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "modes/meditation/MediationFlare.h"
#include "modes/meditation/MediationGeneration.h"
#include "play/PlayFixture.h"
#include "screens/FirstDateModule.h"

namespace {

class MeditationSceneTest : public test::PlayTest {
 protected:
  void SetUp() override { BootIntoPlay(); }
  thunk::MediationGeneration& Generation() { return *thunk::ServiceProvider::MediationGeneration(); }
  // The reset has to come first: it hands the active variant back to the pool, so the next draw
  // can choose among all three again.
  void Restart() {
    Generation().ResetGenerator();
    Generation().GenerateStart();
  }
  bool Shown(engine::Transform* t) { return t->GetGameObject().ActiveSelf(); }
};

TEST_F(MeditationSceneTest, TheDrawnVariantCarriesTheWeaponAndTheResetHandsItBack) {
  thunk::MediationGeneration& g = Generation();
  ASSERT_EQ(g.meditation->ChildCount(), 3);
  ASSERT_EQ(g.activePool.size(), 1u);
  engine::Transform* variant = g.activePool[0];
  EXPECT_TRUE(Shown(variant));
  EXPECT_EQ(g.SpawnPlatform(), &variant->GetGameObject());
  EXPECT_NEAR(Knife().GetTransform().Position().x, variant->Position().x, 1e-3f);
  // The drawn variant leaves the pool while it is active, so everything still in the pool must be
  // hidden.
  for (engine::Transform* other : g.meditationPool) EXPECT_FALSE(Shown(other));
  EXPECT_TRUE(Shown(g.meditationBg));
  EXPECT_TRUE(Shown(g.meditationLight));

  test::ScriptedDraws draws;
  g.draws = &draws;
  for (int i = 0; i < 3; ++i) {
    // The first number picks the variant, and 2 is a valid index only while the pool holds three.
    // If the reset failed to return variants, the pool would shrink with every round instead of
    // staying at 2 after each start.
    draws.ints = {2, 0};
    Restart();
    EXPECT_EQ(g.meditationPool.size(), 2u);
    EXPECT_EQ(g.activePool[0], g.meditationPool.size() == 2 ? g.activePool[0] : nullptr);
  }
  // A variant without the tag is hidden by the reset but not handed back.
  g.activePool[0]->GetGameObject().tag = "Untagged";
  g.ResetGenerator();
  // A tagged variant would have brought the pool back to 3.
  EXPECT_EQ(g.meditationPool.size(), 2u);
  EXPECT_FALSE(Shown(g.meditation));
  EXPECT_FALSE(Shown(g.meditationBg));
  EXPECT_FALSE(Shown(g.meditationLight));
  // The scripted draws are a local object, so the generator must let go of them before the test
  // ends.
  g.draws = &thunk::LevelDraws::Engine();
}

TEST_F(MeditationSceneTest, DayUpToState30AndNightsInAboutHalfOfTheStartsPastIt) {
  thunk::MediationGeneration& g = Generation();
  thunk::FirstDateModule& onboarding = *Manager().firstDateModule;
  test::ScriptedDraws draws;
  g.draws = &draws;
  for (auto state : {thunk::FirstDateState::ComboPrepareGoldRushGame, thunk::FirstDateState::ArcadeFinishedBye}) {
    onboarding.SetState(state);
    draws.calls.clear();
    // The 1 would mean night if it were drawn. Up to state 30 it must stay unused, which the
    // single recorded call confirms.
    draws.ints = {0, 1};
    Restart();
    EXPECT_FALSE(g.night);
    EXPECT_EQ(draws.calls.size(), 1u) << "only the variant is drawn";
    EXPECT_TRUE(Shown(g.mediationDayStump));
    EXPECT_TRUE(Shown(g.mediationDayPart));
    EXPECT_TRUE(Shown(g.mediationFlare));
    EXPECT_FALSE(Shown(g.mediationNightStump));
    EXPECT_FALSE(Shown(g.mediationNightPart));
  }
  onboarding.SetState(thunk::FirstDateState::ArcadeEnd);
  // The same script as above. Only the state differs, and now the second number is drawn and makes
  // it night.
  draws.ints = {0, 1};
  Restart();
  EXPECT_TRUE(g.night);
  EXPECT_FALSE(Shown(g.mediationFlare)) << "no flare by night";
  EXPECT_FALSE(Shown(g.mediationDayStump));
  EXPECT_TRUE(Shown(g.mediationNightStump));
  EXPECT_TRUE(Shown(g.mediationNightPart));
  auto* flare = g.mediationFlare->GetGameObject().GetComponent<thunk::MediationFlare>();
  ASSERT_NE(flare, nullptr);
  EXPECT_EQ(flare->lens->GetColor().a, 0) << "hidden, the flare turns clear";

  g.draws = &thunk::LevelDraws::Engine();
  // The counter already includes earlier starts, so only its growth is compared.
  const int before = g.nights;
  for (int i = 0; i < 1000; ++i) Restart();
  // For 1000 even draws the standard deviation is about 16, so 440 to 560 leaves nearly four of
  // them on each side. A failure by chance is very unlikely.
  EXPECT_NEAR(g.nights - before, 500, 60);
}

}  // namespace
