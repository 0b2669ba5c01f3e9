// The achievements screen and its reward pop-up on the main scene: where an unlock shows
// itself, the queue, each reward paid once, the weapon reward and the counter.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "AchievementsFixture.h"
#include "doubles/RecordingCloudSaveService.h"
#include "services/CloudSaveService.h"
#include "core/LocalizationManager.h"
#include "core/SoundManager.h"
#include "core/records/PlayerDataU2.h"
#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "progression/ShopItems.h"
#include "screens/FirstDateModule.h"
#include "screens/TextNotificationManager.h"

namespace {

using thunk::AchivmentState;
using thunk::GameMode;
using thunk::platform::AdFormat;
using thunk::platform::AdShow;

// Follows an unlock from NewAchivment to the paid reward. Depending on where the game stands, the
// unlock shows as a pop-up, as a notice or not at all, but its state is saved in each of these
// cases. Further rewards wait in a queue while one is shown, and Take presses the button and lets
// the animation finish before the next is examined. The tests compare coins, states and the stored
// record before and after, mostly to show that nothing is paid, queued or saved twice.
class AchievementRewardsTest : public test::AchievementsTest {
 protected:
  bool PopUpUp() { return Screen().PopUpShown(); }
  // An unset reference counts as not shown.
  bool Shown(const engine::Ref<engine::GameObject>& g) { return g && g->ActiveInHierarchy(); }
  // A button can be pressed only if it is interactable and its object and all the parents are
  // active, so both are checked.
  bool Live(const engine::Ref<engine::Button>& b) { return b && b->IsInteractable() && b->GetGameObject().ActiveInHierarchy(); }
  int Coins() { return Manager().Coins(); }
  std::string Name(int index) { return thunk::LocalizationManager::GetTextByKey(Item(index).name); }
  // Takes the shown reward and lets the pop-up close or move on.
  void Take() {
    Screen().RewardButton();
    Animate();
  }
  // Gives the lowest index with a weapon reward, or -1 if the list has none.
  int FirstKnifeReward() {
    for (int i = 0; i < Screen().GetAchievementsCount(); ++i)
      if (Item(i).rewardType == thunk::RewardType::Knife) return i;
    return -1;
  }
};

TEST_F(AchievementRewardsTest, WhereAPopUpWouldDisturbTheUnlockShowsANoticeTheSignAndTheSound) {
  BootPlayer();
  Frames(2);
  struct Case {
    const char* where;
    // enter brings the game to the place where a pop-up would disturb, and leave undoes it so that
    // the next case starts from normal play.
    std::function<void()> enter, leave;
    int index;
  };
  const std::vector<Case> cases = {
      {"Fight", [&] { Mode(GameMode::Fight); }, [&] { Mode(GameMode::Meditation); }, 4},
      {"the bank", [&] { Gui().ButtonGoldenShop(); }, [&] { Gui().ButtonCloseGoldenShop(true); }, 5},
      {"the gold rush", [&] { Manager().gamePlayModule->InZenCombo = true; }, [&] { Manager().gamePlayModule->InZenCombo = false; }, 6},
  };
  for (const Case& c : cases) {
    c.enter();
    // Cleared for each case, since a sign left by the previous unlock would make the check below
    // pass by itself.
    Gui().achievementSigned = false;
    thunk::TextNotificationManager& notices = *thunk::TextNotificationManager::Instance();
    // Notices from earlier cases may still be waiting, so the test looks for one more and not for
    // a fixed number.
    const size_t queued = notices.m_queue.size();
    Screen().NewAchivment(c.index, true);
    EXPECT_FALSE(PopUpUp()) << c.where;
    ASSERT_EQ(notices.m_queue.size(), queued + 1) << c.where;
    EXPECT_EQ(notices.m_queue.back().text, Name(c.index));
    EXPECT_TRUE(notices.m_queue.back().striked);
    EXPECT_TRUE(Gui().achievementSigned) << c.where;
    EXPECT_EQ(thunk::SoundManager::LastPlayed(), "guiAchive") << c.where;
    EXPECT_EQ(StoredState(c.index), 0) << c.where;
    c.leave();
  }
  // The screen's next refresh offers them, in index order.
  Gui().ButtonAchivments();
  Animate();
  ASSERT_TRUE(PopUpUp());
  // All three achievements are Open with their rewards untaken, and the lowest index, 4, comes
  // first.
  EXPECT_EQ(Screen().ShownReward(), 4);
  EXPECT_EQ(Screen().popUpDiscription->GetText(), Name(4));
}

TEST_F(AchievementRewardsTest, InTheOnboardingsPrizeAndQuestStatesAnUnlockIsSilentButSaved) {
  BootPlayer();
  Frames(2);
  for (int state : {33, 36, 30}) {
    Manager().firstDateModule->SetState(static_cast<thunk::FirstDateState>(state));
    // Each state gets an achievement of its own, because one that is already Open would not be
    // unlocked again and would prove nothing.
    const int index = state == 33 ? 4 : state == 36 ? 5 : 6;
    const size_t notices = thunk::TextNotificationManager::Instance()->m_queue.size();
    Screen().NewAchivment(index, true);
    EXPECT_EQ(State(index), AchivmentState::Open);
    EXPECT_FALSE(PopUpUp()) << state;
    EXPECT_EQ(thunk::TextNotificationManager::Instance()->m_queue.size(), notices) << state;
    EXPECT_EQ(StoredState(index), 0) << state;
  }
  // An achievement already Open is not unlocked again: nothing is saved.
  StoreRecord("save1", {{"coins", 1}});
  Screen().NewAchivment(4, true);
  // The record was just replaced by one holding only a marker of 1 coin. A save would have written
  // the player's real record over it.
  EXPECT_EQ(StoredRecord("save1").value("coins", 0), 1);
}

TEST_F(AchievementRewardsTest, EachNewAchievementPostsTheProfileToTheCloudOnce) {
  BootPlayer();
  Frames(2);
  auto& cloud = Recorded<test::RecordingCloudSaveService>(thunk::ServiceProvider::CloudSaveService());
  // The boot may already have asked for saves, so only the difference counts.
  const int before = cloud.saveRequests;
  Screen().NewAchivment(4, false);
  EXPECT_EQ(cloud.saveRequests, before + 1);
  Screen().NewAchivment(4, false);  // already Open
  Screen().NewAchivment(60, false);  // outside the list
  EXPECT_EQ(cloud.saveRequests, before + 1);
}

TEST_F(AchievementRewardsTest, ThreeQueuedRewardsShowInOrderWithLiveButtonsEachTime) {
  BootPlayer();
  Frames(2);
  const int coins = Coins();
  // All three are unlocked before any animation runs, so 6 and 7 have to wait behind 5.
  for (int index : {5, 6, 7}) Screen().NewAchivment(index, true);
  int paid = 0;
  for (int index : {5, 6, 7}) {
    Animate();
    ASSERT_TRUE(PopUpUp()) << index;
    EXPECT_EQ(Screen().ShownReward(), index);
    EXPECT_EQ(Screen().popUpDiscription->GetText(), Name(index));
    EXPECT_EQ(Screen().rewardText->GetText(), std::to_string(Item(index).reward));
    // The same button serves each reward in turn, so it must be usable again after the previous
    // take.
    EXPECT_TRUE(Live(Screen().rewardButton)) << "the take button of " << index;
    EXPECT_FALSE(Shown(Screen().takeKnifeRewardButtonGo));
    paid += Item(index).reward;
    Take();
    EXPECT_EQ(State(index), AchivmentState::Rewarded);
    EXPECT_EQ(StoredState(index), 2);
  }
  EXPECT_FALSE(PopUpUp()) << "the queue is done";
  // The sum of the three amounts shows that each was paid in full and none was paid twice.
  EXPECT_EQ(Coins(), coins + paid);
}

TEST_F(AchievementRewardsTest, EachRewardPaysOnceWhateverTakesItAndX3IsOfferedWithAVideoOrNoAds) {
  BootPlayer();
  Frames(2);
  // No video, no no-ads: no x3.
  Screen().NewAchivment(4, true);
  Animate();
  EXPECT_FALSE(Shown(Screen().x2takeRewardButtonGo));
  const int reward = Item(4).reward;
  int coins = Coins();
  // Three presses come before the animation can close the pop-up. Only the first may pay; the
  // others arrive for a reward already taken.
  Screen().RewardButton();
  Screen().RewardButton();
  Screen().AdsRewardButton();
  Animate();
  EXPECT_EQ(Coins(), coins + reward) << "a plain take, then the x3 and a second take: paid once";

  // A video started, a plain take while it plays, then the video pays out: paid once.
  ads.SetReady(AdFormat::Rewarded);
  Screen().NewAchivment(5, true);
  Animate();
  ASSERT_TRUE(Shown(Screen().x2takeRewardButtonGo));
  // The x2 in these names does not give the factor: the amount offered is three times the reward.
  EXPECT_EQ(Screen().x2rewardText->GetText(), std::to_string(3 * Item(5).reward));
  coins = Coins();
  Screen().AdsRewardButton();
  Frames(2);
  ASSERT_EQ(ads.Count("Show", AdFormat::Rewarded, "Achievement"), 1);
  // The plain take pays while the video is still running. When the video then ends as watched, its
  // payout must find the reward already taken, so the total is one plain reward and not four.
  Screen().RewardButton();
  ads.EndShow(ads.LastShow(), AdShow::Watched);
  Animate();
  EXPECT_EQ(Coins(), coins + Item(5).reward);

  // A watched video pays three times.
  ads.SetReady(AdFormat::Rewarded);
  Screen().NewAchivment(6, true);
  Animate();
  coins = Coins();
  Screen().AdsRewardButton();
  Frames(2);
  // Nothing is taken by hand this time, so the end of the watched video is what pays.
  ads.EndShow(ads.LastShow(), AdShow::Watched);
  Animate();
  EXPECT_EQ(Coins(), coins + 3 * Item(6).reward);
  EXPECT_EQ(State(6), AchivmentState::Rewarded);

  // No-ads: the x3 shows without a video and pays three times at once.
  Data().noAds = true;
  Screen().NewAchivment(7, true);
  Animate();
  ASSERT_TRUE(Shown(Screen().x2takeRewardButtonGo));
  coins = Coins();
  // Earlier parts of this test have shown videos, so the count is noted here to prove that no
  // further one starts.
  const int shows = ads.Count("Show", AdFormat::Rewarded, "Achievement");
  Screen().AdsRewardButton();
  Animate();
  EXPECT_EQ(Coins(), coins + 3 * Item(7).reward);
  EXPECT_EQ(ads.Count("Show", AdFormat::Rewarded, "Achievement"), shows);
}

TEST_F(AchievementRewardsTest, AWeaponRewardOpensTheWeaponsScreenOnItAndCountsTheWeaponRewards) {
  BootPlayer();
  Frames(2);
  // Two weapon rewards taken before: the third opens 20.
  auto& list = const_cast<std::vector<thunk::Achivment>&>(Screen().Items().list);
  const int knife = FirstKnifeReward();
  int taken = 0;
  // Marks two other weapon rewards as taken directly in the list, without granting the weapons.
  // The one under test is skipped, so taking it makes three, the count that opens 20.
  for (size_t i = 0; i < list.size() && taken < 2; ++i)
    if (static_cast<int>(i) != knife && list[i].rewardType == thunk::RewardType::Knife) list[i].state = AchivmentState::Rewarded, ++taken;
  // The weapon reward is unlocked first so that it is the one shown, with 4 waiting behind it.
  Screen().NewAchivment(knife, true);
  Screen().NewAchivment(4, true);
  Animate();
  ASSERT_EQ(Screen().ShownReward(), knife);
  EXPECT_TRUE(Shown(Screen().takeKnifeRewardButtonGo));
  EXPECT_FALSE(Shown(Screen().takeRewardButtonGo));
  EXPECT_TRUE(Live(Screen().knifeRewardButton));
  Take();
  const thunk::ShopItems& catalogue = *thunk::ServiceProvider::ShopManager()->shopData;
  // For a Knife reward the number is a weapon in the catalogue and not an amount of coins.
  const thunk::ShopItem& weapon = catalogue.Item(Item(knife).reward);
  EXPECT_EQ(weapon.state, thunk::ItemState::Selected) << "granted and selected";
  // Taking a weapon leads to the weapons screen, so the pop-up has to close even though 4 is still
  // waiting. That reward stays Open and is not lost.
  EXPECT_FALSE(PopUpUp()) << "closed, with a reward still queued";
  EXPECT_EQ(Gui().GetCurrentGuiState(), thunk::GuiState::Weapons);
  EXPECT_EQ(State(20), AchivmentState::Open);
  EXPECT_EQ(State(4), AchivmentState::Open) << "offered at the next refresh";
}

TEST_F(AchievementRewardsTest, TheScreenCountsTakenRewardsAndShowsTheBarOnlyOnClosedCountedCards) {
  engine::Json states = engine::Json::array();
  // Indexes 0 to 11 start as Rewarded and the remaining 48 as Closed.
  for (int i = 0; i < 60; ++i) states.push_back(i < 12 ? 2 : 1);
  BootPlayer(thunk::GameManager::kFinishedState, {{"achivmentStates", states}, {"throws", 0}});
  Frames(2);
  Data().throws = 0;
  Screen().NewAchivment(16, false);  // Open, its reward waiting
  Gui().ButtonAchivments();
  Frames(2);
  // Only taken rewards count: 16 is Open with its reward waiting, so the text still says 12 and
  // moves to 13 after the take.
  EXPECT_EQ(Screen().amountText->GetText(), "12/60");
  Screen().RewardButton();
  Animate();
  EXPECT_EQ(Screen().amountText->GetText(), "13/60");

  // A Closed counted card shows its bar at its progress; Open, Rewarded and target-0 cards none.
  Data().rowThrows = 3;
  Gui().ButtonAchivments();
  Gui().ButtonAchivments();
  Frames(2);
  Screen().TglGroupOnChange(Item(29).toggle.Get(), true, true);
  EXPECT_TRUE(Shown(Screen().progressGo));
  // The division drops any remainder, so an odd target gives slightly less than half: a target of
  // 51 gives 25/51, about 0.49, which is still within the tolerance.
  Manager().DataU2().droneKickedCount = Target(29) / 2;
  // The count was changed directly in the data, so the progress is worked out again before the
  // card is selected.
  Screen().SetAchievementsProgress();
  Screen().TglGroupOnChange(Item(29).toggle.Get(), false, true);
  EXPECT_NEAR(Screen().progressFillImage->GetGameObject().GetTransform().LocalScale().x, 0.5f, 0.01f);
  EXPECT_EQ(Screen().discription->GetText().find(Name(29)) != std::string::npos, true);
  for (int index : {0, 16, 4}) {  // Rewarded, just taken, target 0
    Screen().TglGroupOnChange(Item(index).toggle.Get(), false, true);
    EXPECT_FALSE(Shown(Screen().progressGo)) << index;
  }
  // A social card offers its page.
  Screen().TglGroupOnChange(Item(5).toggle.Get(), false, true);
  EXPECT_TRUE(Shown(Screen().descriptionButtonGo));
  // The browser double keeps a list of what was opened, so an entry there shows that the button
  // led to a page.
  Screen().DescriptionButton();
  ASSERT_FALSE(browser->opened.empty());
}

// A refresh of the screen or a reload of the states while a reward shows offers nothing twice.
TEST_F(AchievementRewardsTest, ARefreshOrAReloadWhileARewardShowsOffersNothingTwice) {
  BootPlayer();
  Frames(2);
  Screen().NewAchivment(4, true);
  Screen().NewAchivment(5, true);
  Animate();
  ASSERT_EQ(Screen().ShownReward(), 4);
  Screen().InitAchivments(true);
  // Both 4 and 5 are still Open when the screen refreshes. The one on show must not be queued
  // again, and 5 must stay in the queue just once.
  EXPECT_EQ(Screen().Queue(), std::deque<int>{5});
  // The reload finds 5 taken elsewhere (a restored profile): only 4 is left to take.
  Data().achivmentStates[5] = AchivmentState::Rewarded;
  // Reads the states again from the player's data, where 5 is now Rewarded, so the copy waiting in
  // the queue must no longer be offered.
  Screen().LoadAchivmentsData();
  const int coins = Coins();
  Take();
  // A leftover entry for 5 would bring the pop-up back up here.
  EXPECT_FALSE(PopUpUp());
  EXPECT_EQ(Coins(), coins + Item(4).reward);
}

TEST_F(AchievementRewardsTest, AnIndexOutsideTheListIsRefusedAndLogged) {
  BootPlayer();
  Frames(2);
  engine::LogCapture log;
  // The whole record is kept for comparison, so a change to any saved field would show.
  const engine::Json before = StoredRecord("save1");
  // One index below the list, the first one past its end, and one far beyond. Each must be refused
  // with its own log line.
  for (int index : {-1, 60, 1000}) Screen().NewAchivment(index, true);
  EXPECT_EQ(log.CountPrefix("[AchivmentsManager] NewAchivment("), 3);
  EXPECT_FALSE(PopUpUp());
  EXPECT_EQ(StoredRecord("save1"), before) << "nothing changes";
}

}  // namespace
