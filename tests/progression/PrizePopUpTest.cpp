// The prize pop-up of play in the whole game headless: an announced prize shows, its coins fly
// to the balance and are credited at the flight's end, each amount exactly once, also when a
// second prize comes during the flight or the pop-up leaves before the flight.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "core/EventManager.h"
#include "engine/animation/Animator.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "progression/PrizeCostControl.h"

namespace test {
namespace {

class PrizePopUpTest : public GameSceneTest {
 protected:
  void SetUp() override {
    StoreReturningPlayer(100);
    Boot(5);
    control = world.FindObjectOfType<thunk::PrizeCostControl>(true);
    ASSERT_NE(control, nullptr);
  }
  static void Announce(int coins) { thunk::EventManager::GetPrize(coins); }
  int Coins() { return Manager().Coins(); }
  thunk::PrizeCostControl* control = nullptr;
};

TEST_F(PrizePopUpTest, AnnouncedCoinsShowThenFlyAndAreCreditedAtTheFlightsEnd) {
  Announce(45);
  Frames(2);
  EXPECT_EQ(control->costText->GetText(), "+45");
  EXPECT_TRUE(control->anim->IsInState("Shoot"));
  EXPECT_EQ(Coins(), 100) << "nothing is paid before the flight";
  bool flew = false;
  for (int i = 0; i < 120 && Coins() == 100; ++i) {
    Frames(1);
    flew |= control->coinsParticleSystem->ParticleCount() > 0;
  }
  EXPECT_TRUE(flew) << "coins were on their way";
  EXPECT_EQ(Coins(), 145);
  EXPECT_EQ(control->Pending(), 0);
  Frames(200);
  EXPECT_EQ(Coins(), 145) << "paid once";
}

TEST_F(PrizePopUpTest, TwoPrizesAnnouncedAFifthOfASecondApartBothPay) {
  Announce(30);
  Frames(12);  // 0.2 s
  Announce(70);
  EXPECT_EQ(control->lastCost, 70);
  Frames(400);
  EXPECT_EQ(Coins(), 200);
  EXPECT_EQ(control->Pending(), 0);
}

// A table of the moments a restart can come: before the shoot event, during the wait, in flight.
TEST_F(PrizePopUpTest, APrizeAnnouncedJustBeforeTheRestartIsPaidOnceWhateverTheMoment) {
  const int moments[] = {0, 1, 25, 40};
  int expected = 100;
  for (int frames : moments) {
    Announce(20);
    Frames(frames);
    thunk::EventManager::Restart();
    expected += 20;
    EXPECT_EQ(Coins(), expected) << "restart " << frames << " frames after";
    Frames(200);
    EXPECT_EQ(Coins(), expected) << "not paid again after " << frames << " frames";
  }
  EXPECT_EQ(control->exits, 4);
}

}  // namespace
}  // namespace test
