// The game overs that pace the weapon offer and the interstitial, in the whole main scene:
// none in Race, Fight and Boom, during a golden rush, up to onboarding state 30 or while the
// onboarding's prize condition is pending; the offer also waits for the collection part.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "core/records/PlayerData.h"
#include "core/records/PlayerDataU11.h"
#include "screens/FirstDateModule.h"
#include "services/GameOverInterstitialModule.h"
#include "services/GameplayKnifeRewardedControl.h"

namespace {

using thunk::EventManager;
using thunk::GameMode;

class GameOverPacingTest : public test::PlayTest {
 protected:
  void SetUp() override {
    BootIntoPlay();
    // The returning player owns a weapon besides the first: the collection part is done.
    Manager().Data().allWeapons = {4};
    Manager().firstDateModule->UpdateTutorPartsCompletion();
    ASSERT_TRUE(Manager().firstDateModule->CollectionsComplete);
    // Targets far off, so every counted loss stays counted.
    Manager().gameplayKnifeRewardedControl->newKnifePopUpGameOverData = {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};
    Manager().gameOverInterstitialModule->interstitialGameOverData = {1000, 1000, 1000, 1000};
  }
  void Lose() {
    EventManager::GameOver(&engine::Collider::Empty());
    Frames(31);
  }
  int Offers() { return Manager().gameplayKnifeRewardedControl->gameOverCount; }
  int Pacing() { return Manager().gameOverInterstitialModule->gameOverCount; }
};

TEST_F(GameOverPacingTest, OnlyLossesOutsideRaceFightBoomRushAndOnboardingCount) {
  struct Case {
    GameMode mode;
    bool counts;
  } cases[] = {{GameMode::Meditation, true}, {GameMode::Endless, true}, {GameMode::Trees, true},
               {GameMode::Target, true},     {GameMode::Race, false},   {GameMode::Fight, false},
               {GameMode::Boom, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Manager().SetNewMode(c.mode);
    Frames(3);
    ASSERT_EQ(Manager().GetGeneratorMode(), c.mode);
    const int offers = Offers(), pacing = Pacing();
    Lose();
    EXPECT_EQ(Offers() - offers, c.counts ? 1 : 0);
    EXPECT_EQ(Pacing() - pacing, c.counts ? 1 : 0);
  }

  Manager().SetNewMode(GameMode::Meditation);
  Frames(3);
  Play().SetGoldenRushImmediately();
  ASSERT_TRUE(Play().InZenCombo);
  const int pacing = Pacing();
  Lose();
  EXPECT_EQ(Pacing(), pacing) << "during a golden rush";
  Play().StopGoldenRush();

  Manager().pdCollector->playerDataU11.firstDateState = 30;
  Manager().firstDateModule->LoadState();
  ASSERT_EQ(Manager().FirstDateState(), 30);
  Lose();
  EXPECT_EQ(Pacing(), pacing) << "in the onboarding";
}

TEST_F(GameOverPacingTest, ThePrizeStepStopsBothAndTheOfferWaitsForTheCollection) {
  thunk::FirstDateModule& onboarding = *Manager().firstDateModule;
  Manager().pdCollector->playerDataU11.firstDateState = static_cast<int>(thunk::FirstDateState::Skip);
  onboarding.LoadState();
  onboarding.KnifeBought();
  ASSERT_TRUE(onboarding.PrizeCondition());
  int offers = Offers(), pacing = Pacing();
  Lose();
  EXPECT_EQ(Offers(), offers) << "prize condition pending";
  EXPECT_EQ(Pacing(), pacing) << "prize condition pending";

  onboarding.prizeCondition = false;
  onboarding.CollectionsComplete = false;
  Lose();
  EXPECT_EQ(Offers(), offers) << "collection part not done";
  EXPECT_EQ(Pacing(), pacing + 1);
}

}  // namespace
