// What play tells the onboarding and the Meditation daily quests, in the whole main scene:
// a swipe, a stick, a lost throw, the golden rush reached and ended.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "doubles/RecordingDailyQuestsControl.h"
#include "doubles/RecordingFirstDateModule.h"
#include "progression/DailyQuestsControl.h"

namespace {

using thunk::EventManager;
using thunk::GameMode;

class OnboardingHooksTest : public test::PlayTest {
 protected:
  void SetUp() override {
    BootIntoPlay();
    ASSERT_EQ(Manager().GetGeneratorMode(), GameMode::Meditation);
  }
  void Throw() {
    float force = 1;
    EventManager::KnifeSwiped(force);
    EventManager::KnifeThrusted(Knife().GetTransform().Position(), false);
    Frames(5);
  }
  test::RecordingFirstDateModule& Onboarding() {
    return Recorded<test::RecordingFirstDateModule>(Manager().firstDateModule.Get());
  }
  test::RecordingDailyQuestsControl& Quests() {
    return Recorded<test::RecordingDailyQuestsControl>(thunk::DailyQuestsControl::Instance());
  }
};

TEST_F(OnboardingHooksTest, SwipesSticksTheRushAndALossReachTheOnboardingAndTheQuests) {
  Onboarding().hooks.clear();
  Throw();
  EXPECT_EQ(Onboarding().hooks, (std::vector<std::string>{"swiped", "thrusted"}));
  EXPECT_EQ(Quests().Steps(0), 1) << "a Meditation stick";

  for (int i = 2; i <= 8; ++i) Throw();
  ASSERT_TRUE(Play().InZenCombo);
  EXPECT_EQ(Onboarding().Count("rushSuccess"), 1) << "the eighth stick";
  EXPECT_EQ(Quests().Steps(1), 1) << "the golden rush";
  EXPECT_EQ(Onboarding().Count("rushCongrats"), 0);

  // The bars drain, then the next landing ends the rush.
  Frames(60 * 13);
  Throw();
  EXPECT_FALSE(Play().InZenCombo);
  EXPECT_EQ(Onboarding().Count("rushCongrats"), 1);
  EXPECT_EQ(Onboarding().Count("thrusted"), 9);
  EXPECT_EQ(Quests().Steps(0), 9);

  EXPECT_EQ(Onboarding().Count("failed"), 0);
  EventManager::GameOver(&engine::Collider::Empty());
  EXPECT_EQ(Onboarding().Count("failed"), 1);
  EventManager::GameOver(&engine::Collider::Empty());
  EXPECT_EQ(Onboarding().Count("failed"), 1) << "a second loss is ignored";
  Frames(31);

  const int tnt = Quests().Steps(2);
  Play().SetGoldenRushImmediately();
  EXPECT_EQ(Quests().Steps(2), tnt + 1) << "the detonator";
}

}  // namespace
