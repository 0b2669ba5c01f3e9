// The premium daily reward in the whole game headless, with its real notice.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "core/records/PlayerDataU8.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progression/PremiumRewardControl.h"
#include "screens/FirstDateModule.h"
#include "scene/ComponentSubstitutes.h"

namespace test {
namespace {

// Boots the game with a chosen onboarding state and last reward stamp, activates premium, then
// watches the notice, the coins and the stamp. PremiumActivate and CheckPremiumDailyReward open
// the notice when a day is due, while the payment and the new stamp both wait for its OK.
// Comparing the live stamp with the stored one shows at which moment the day is used up.
class PremiumRewardTest : public GameSceneTest {
 protected:
  PremiumRewardTest() {
    thunk::scene::ComponentSubstitutes::Use<thunk::PremiumRewardControl, thunk::PremiumRewardControl>();
  }
  // A stamp of 0 stands for no reward so far and makes the first one due at once. The records are
  // written before Boot so that the start finds them.
  void BootAt(int state, long long stamp = 0) {
    StoreReturningPlayer(500);
    StoreRecord("save12", {{"firstDateState", state}});
    StoreRecord("save9", {{"awardingSubscriptionTime", {{"value", stamp}}}});
    Boot(5);
  }
  thunk::PremiumRewardControl& Premium() { return *thunk::ServiceProvider::PremiumRewardControl(); }
  long long Stamp() { return Manager().DataU8().awardingSubscriptionTime.value; }
  long long StoredStamp() {
    // A missing field gives -1, so an unwritten record cannot pass for a stored stamp of 0.
    return StoredRecord("save9").value("awardingSubscriptionTime", engine::Json::object()).value("value", -1LL);
  }
  int Coins() { return Manager().Coins(); }
  void PressOk() {
    engine::Button* ok = Premium().premiumDailyRewardPopUp->GetComponentInChildren<engine::Button>();
    ASSERT_NE(ok, nullptr);
    // Fires the click on the button itself, so a press also arrives while the notice is closing.
    ok->onClick.Fire();
  }
};

TEST_F(PremiumRewardTest, TheNoticeKeepsTheDayDueUntilItsOkThenPaysAndStampsOnce) {
  BootAt(thunk::GameManager::kFinishedState);
  Manager().PremiumActivate();
  ASSERT_TRUE(Premium().NoticeShown()) << "the first reward is due at once";
  EXPECT_EQ(Premium().premiumDailyRewardCoinsText->GetText(), "300 coins");
  EXPECT_EQ(Stamp(), 0) << "nothing is stamped while the notice shows";

  // Regaining focus with the notice open neither opens it again nor pays.
  Manager().CheckPremiumDailyReward();
  Manager().pdCollector->SavePlayerData();
  EXPECT_EQ(StoredStamp(), 0) << "a quit now keeps the day due for the next start";
  EXPECT_EQ(Coins(), 500);

  PressOk();
  EXPECT_EQ(Coins(), 800);
  const long long now = thunk::JsonDateTime(engine::Clock::Main().UtcNow()).value;
  EXPECT_EQ(Stamp(), now);
  EXPECT_EQ(StoredStamp(), now) << "saved at the OK";
  EXPECT_FALSE(Premium().NoticeShown());
  PressOk();
  EXPECT_EQ(Coins(), 800) << "a second press while it closes pays nothing";
  Frames(60);

  // 23 * 3600 + 3599 = 86399 s, one short of a day; the jump of 1 below makes it 86400.
  engine::Clock::Main().Jump(23 * 3600.0 + 3599);
  Manager().CheckPremiumDailyReward();
  EXPECT_FALSE(Premium().NoticeShown()) << "23 h 59 min 59 s after the last reward";
  engine::Clock::Main().Jump(1);
  Manager().CheckPremiumDailyReward();
  EXPECT_TRUE(Premium().NoticeShown()) << "24 h after";
}

TEST_F(PremiumRewardTest, AStartWithTheDayStillDueShowsTheNoticeOnce) {
  // The stamp a run that quit with the notice open left: the reward of 25 hours ago.
  const long long dayAgo = thunk::JsonDateTime(engine::Clock::Main().UtcNow()).value - 25LL * 3600 * 10'000'000;
  // 25 hours is past the 24 hour limit, and one reward is paid for it: 500 + 300 = 800.
  BootAt(thunk::GameManager::kFinishedState, dayAgo);
  Manager().PremiumActivate();
  ASSERT_TRUE(Premium().NoticeShown());
  PressOk();
  EXPECT_EQ(Coins(), 800);
  Frames(60);
  Manager().CheckPremiumDailyReward();
  EXPECT_FALSE(Premium().NoticeShown());
  EXPECT_EQ(Coins(), 800);
}

TEST_F(PremiumRewardTest, NoNoticeUntilTheOnboardingIsPast30) {
  BootAt(thunk::GameManager::kFinishedState);
  // Tests the boundary: 30 itself still holds the notice back.
  Manager().firstDateModule->SetState(static_cast<thunk::FirstDateState>(30));
  Manager().PremiumActivate();
  EXPECT_FALSE(Premium().NoticeShown());
  EXPECT_EQ(Coins(), 500);
}

}  // namespace
}  // namespace test
