// The daily-quests window on the main scene: cards of the day, rewards paid once at the end of
// their coin flight, the total reward, rerolls through the rewarded video, the badge, the
// countdown and the window's motion.
#include <gtest/gtest.h>

#include "DailyQuestsFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "progression/DailyQuestButtonNotifyControl.h"
#include "progression/DailyQuestsTimer.h"

namespace test {
namespace {

using thunk::GameMode;
using thunk::platform::AdFormat;
using thunk::platform::AdShow;

// A typical test stores a day's record, boots a player on it, opens the window, then calls its
// button methods by card index and runs frames so that coin flights, slides and videos can finish.
// The stored day has to exist before the boot, and a payment can be judged only after its flight
// has had time to end. Results are read from the cards, the live quest record and the stored one,
// which have to agree. A rewarded video ends when the test calls EndShow, so the test picks the
// outcome and can change the day in between.
class DailyQuestsWindowTest : public DailyQuestsTest {
 protected:
  int Coins() { return Manager().pdCollector->playerData.coins; }
  bool Shown(engine::GameObject* g) { return g && g->ActiveInHierarchy(); }
  // Long enough for the coin flight (1 s burst and the flight's curve).
  void Flight() { Frames(120); }
};

TEST_F(DailyQuestsWindowTest, CardsShowTheDayAndACardWithoutAQuestIsHiddenAndDead) {
  StoreDay({{0, 20}, {13, 30, true}});
  BootPlayer();
  OpenWindow();
  ASSERT_EQ(Window().dailyQuestCards.size(), 3u);
  const thunk::DailyQuestCard& progress = Window().dailyQuestCards[0];
  EXPECT_EQ(progress.progresCount->GetText(), "20/50");
  // The bar is filled by its horizontal scale: 20 / 50 = 0.4.
  EXPECT_NEAR(progress.progressFill->LocalScale().x, 0.4f, 1e-4);
  EXPECT_EQ(progress.descriptionText->GetText(), "Landings (Meditation): 50");
  EXPECT_TRUE(Shown(progress.playButton));
  EXPECT_FALSE(Shown(progress.getButton));
  const thunk::DailyQuestCard& done = Window().dailyQuestCards[1];
  EXPECT_TRUE(Shown(done.getButton));
  EXPECT_TRUE(Shown(done.striked)) << "completed, not rewarded: struck through";
  EXPECT_FALSE(Shown(done.adsButton)) << "no reroll for a completed quest";
  EXPECT_FALSE(Shown(Window().dailyQuestCards[2].root)) << "a day of two hides the third card";
  const int coins = Coins();
  // Index 2 has a card but no quest in a day of two, so these calls must not pay, reroll or reach
  // past the end of the quest list.
  Window().ButtonGetQuestReward(2);
  Window().ButtonSkipByAdsQuest(2);
  Window().ButtonSetQuestMode(2);
  Window().ButtonPlayQuestMode();
  // Gives a wrongly started payment time to land; without the wait the coins would look unchanged
  // either way.
  Flight();
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(DayIds().size(), 2u);
}

TEST_F(DailyQuestsWindowTest, AQuestRewardIsPaidOnceAtTheEndOfItsFlightAndSaved) {
  StoreDay({{0, 50, true}, {1, 0}, {2, 0}});
  BootPlayer(100);
  OpenWindow();
  Window().ButtonGetQuestReward(0);
  Frames(10);
  Window().ButtonGetQuestReward(0);  // a second tap during the flight
  EXPECT_EQ(Coins(), 100) << "nothing before the flight ends";
  Flight();
  // Had the second tap started its own payment, this would read 300.
  EXPECT_EQ(Coins(), 200);
  EXPECT_TRUE(Quest(0).rewarded);
  EXPECT_TRUE(Shown(Window().dailyQuestCards[0].completeInfo));
  EXPECT_EQ(StoredRecord("save1")["coins"], 200) << "the reward writes the records";
  EXPECT_EQ(StoredRecord("dailyQuestsSaveData")["currentDayQuests"][0]["rewarded"], true);
  Window().ButtonGetQuestReward(0);
  Flight();
  EXPECT_EQ(Coins(), 200) << "paid once";
}

TEST_F(DailyQuestsWindowTest, ClosingDuringTheFlightPaysNothingAndLeavesTheRewardToTake) {
  StoreDay({{0, 50, true}, {1, 0}, {2, 0}});
  BootPlayer(100);
  OpenWindow();
  Window().ButtonGetQuestReward(0);
  Frames(20);
  // Closed 20 frames into the flight, before the coins are credited, so closing has to drop the
  // pending payment as well as hide the panel.
  Manager().guiManager->ButtonCloseDailyQuests();
  Frames(60);
  ASSERT_FALSE(Panel()->ActiveSelf()) << "the window slid out";
  EXPECT_EQ(Coins(), 100);
  EXPECT_FALSE(Quest(0).rewarded);
  OpenWindow();
  // The same claim has to work again: a leftover in-flight mark from the dropped one would block
  // it and leave the coins at 100.
  Window().ButtonGetQuestReward(0);
  Flight();
  EXPECT_EQ(Coins(), 200);
}

TEST_F(DailyQuestsWindowTest, TheTotalRewardComesOnceAfterEveryQuestIsRewarded) {
  StoreDay({{0, 50, true, true}, {1, 2, true, true}, {2, 2, true}});
  BootPlayer(100);
  OpenWindow();
  Window().ButtonGetTotalReward();
  Flight();
  EXPECT_EQ(Coins(), 100) << "not before every quest is rewarded";
  EXPECT_FALSE(Shown(Window().congratsGroup));
  Window().ButtonGetQuestReward(2);
  Flight();
  // Read after the last quest's flight, so what is added later is the total reward alone.
  const int afterQuests = Coins();
  EXPECT_TRUE(Shown(Window().congratsGroup)) << "the congratulation group replaces the cards";
  EXPECT_FALSE(Shown(Window().cardsGroup));
  Window().ButtonGetTotalReward();
  Frames(5);
  Window().ButtonGetTotalReward();
  Flight();
  EXPECT_EQ(Coins(), afterQuests + Window().totalRewardCount);
  EXPECT_TRUE(Record().totalRewardReceived);
  EXPECT_EQ(StoredRecord("dailyQuestsSaveData")["totalRewardReceived"], true);
  EXPECT_TRUE(Shown(Window().cardsGroup)) << "the cards again, in their rewarded look";
  EXPECT_EQ(analytics.Count("GetDailyQuestsFinalReward"), 1);
  Window().ButtonGetTotalReward();
  Flight();
  EXPECT_EQ(Coins(), afterQuests + Window().totalRewardCount);
}

TEST_F(DailyQuestsWindowTest, AnEmptyDayOffersNoTotalReward) {
  BootPlayer(100);
  UseCatalogue({});
  Quests().SetNewQuests();
  ASSERT_TRUE(Quests().CurrentDayQuests().empty());
  OpenWindow();
  // A plain search for an unrewarded quest finds none in an empty list, so the empty day needs its
  // own answer or the total reward would be free.
  EXPECT_FALSE(Window().IsAllQuestsRewarded());
  EXPECT_FALSE(Shown(Window().congratsGroup));
  Window().ButtonGetTotalReward();
  Flight();
  EXPECT_EQ(Coins(), 100);
}

TEST_F(DailyQuestsWindowTest, ARerollPaysForItsVideoOncePerCardAndDayAndNotAfterTheDayChanged) {
  StoreDay({{0, 3}, {1, 0}, {2, 0}});
  BootPlayer();
  ads.SetReady(AdFormat::Rewarded);
  OpenWindow();
  ASSERT_TRUE(Shown(Window().dailyQuestCards[0].adsButton));

  // Closed early: nothing changes.
  Window().ButtonSkipByAdsQuest(0);
  Frames(2);
  // The two frames before this let the request reach the ads double, so LastShow is the video just
  // asked for.
  ads.EndShow(ads.LastShow(), AdShow::Closed);
  Frames(4);
  EXPECT_EQ(DayIds().at(0), 0);
  EXPECT_EQ(ads.Count("Show", AdFormat::Rewarded, "SkipDailyQuest"), 1);

  // Paid: replaced, marked, saved in the record, and offered no more on that card.
  ads.SetReady(AdFormat::Rewarded);
  Window().ButtonSkipByAdsQuest(0);
  Frames(2);
  ads.EndShow(ads.LastShow(), AdShow::Watched);
  Frames(4);
  EXPECT_NE(DayIds().at(0), 0);
  // The replacement starts from 0 and does not inherit the old quest's 3.
  EXPECT_EQ(Quest(0).progress, 0);
  EXPECT_TRUE(Window().dailyQuestCards[0].skipped);
  EXPECT_TRUE(Record().currentDayCards.at(0).skipped);
  EXPECT_FALSE(Shown(Window().dailyQuestCards[0].adsButton));

  // A video that ends on a new quest day replaces nothing.
  ads.SetReady(AdFormat::Rewarded);
  const int before = DayIds().at(1);
  Window().ButtonSkipByAdsQuest(1);
  Frames(2);
  // The day is redrawn while the video still plays, so index 1 now means another day's quest, and
  // the watched result must not replace it.
  Quests().SetNewQuests();
  const std::vector<int> newDay = DayIds();
  ads.EndShow(ads.LastShow(), AdShow::Watched);
  Frames(4);
  EXPECT_EQ(DayIds(), newDay);
  // The new day may draw the same id in this place; the comparison is then made against -1, so a
  // fair repeat does not fail the test.
  EXPECT_NE(DayIds().at(1), before == newDay.at(1) ? -1 : before);
}

TEST_F(DailyQuestsWindowTest, TheBadgeCountsQuestsNotRewarded) {
  StoreDay({{0, 50, true}, {1, 0}, {2, 1, true, true}});
  BootPlayer();
  thunk::DailyQuestButtonNotifyControl& button = *Window().dailyQuestButtonNotifyControl;
  Frames(2);
  ASSERT_NE(button.notifyImage, nullptr);
  EXPECT_TRUE(button.notifyImage->GetGameObject().ActiveSelf());
  // The sprite index is the count minus one: two quests use index 1.
  EXPECT_EQ(button.notifyImage->GetSprite(), button.notifyImages[1]) << "two quests not rewarded";
  Quest(0).rewarded = Quest(1).rewarded = true;
  // Setting the flags refreshes nothing by itself. This call recounts, finds none left and hides
  // the badge without a frame being run.
  Quests().UpdateCurrentDailyQuestsIds();
  EXPECT_FALSE(button.notifyImage->GetGameObject().ActiveSelf());
}

TEST_F(DailyQuestsWindowTest, TheCountdownShowsTotalHoursAndNeverANegativePart) {
  // Hours do not wrap at 24: 106200 s reads 29:30:00 and not 05:30:00.
  EXPECT_EQ(thunk::DailyQuestsTimer::Format(29 * 3600 + 30 * 60), "29:30:00");
  EXPECT_EQ(thunk::DailyQuestsTimer::Format(5 * 3600 + 7), "05:00:07");
  EXPECT_EQ(thunk::DailyQuestsTimer::Format(-1), "00:00:00");
  EXPECT_EQ(thunk::DailyQuestsTimer::CheckZero(-1), "00");
  EXPECT_EQ(thunk::DailyQuestsTimer::CheckZero(10), "10");
}

TEST_F(DailyQuestsWindowTest, TheCountdownDrawsTheNextDayWhenItRunsOut) {
  // The day ends 3 s after noon, counted in ticks of 100 ns. All three quests are stored as
  // rewarded, so a rewarded one found later would mean the old day stayed.
  StoreDay({{0, 50, true, true}, {1, 2, true, true}, {2, 2, true, true}}, WallClock(2026, 3, 2, 12, 0) + 3 * 10'000'000LL, {},
           true);
  BootPlayer();
  OpenWindow();
  engine::Clock::Main().Advance(4);
  Frames(70);
  EXPECT_EQ(Record().updateDate.value, ResetAhead()) << "a new day to the next 06:00";
  for (const thunk::DailyQuest* q : Quests().CurrentDayQuests()) EXPECT_FALSE(q->rewarded);
  EXPECT_EQ(Window().dailyQuestCards[0].timerText->GetText(), "") << "no rewarded card shows a countdown";
}

TEST_F(DailyQuestsWindowTest, AQuickSwipeClosesAndADragStopsAtTheOpenPosition) {
  StoreDay({{0, 3}, {1, 0}, {2, 0}});
  BootPlayer();
  OpenWindow();
  auto* drag = Panel()->GetComponent<thunk::DailyQuestDragControl>();
  engine::RectTransform* group = drag->movingGroupRect;
  EXPECT_FLOAT_EQ(group->AnchoredPosition().y, 0);
  engine::PointerEventData e;
  drag->OnBeginDrag(e);
  e.delta = {0, 300};  // down the screen: past the open position
  drag->OnDrag(e);
  EXPECT_FLOAT_EQ(group->AnchoredPosition().y, 0);
  // These frames fall between the begin and the end of the drag and make it slow, so a movement of
  // 40 does not count as a swipe.
  Frames(30);
  e.delta = {0, -40};
  drag->OnDrag(e);
  drag->OnEndDrag(e);
  Frames(30);
  EXPECT_TRUE(Panel()->ActiveSelf()) << "a slow short drag slides back";
  EXPECT_FLOAT_EQ(group->AnchoredPosition().y, 0);
  // The delta is still -40, but no frame passes between begin and end, so time alone separates
  // this swipe from the slow drag.
  drag->OnBeginDrag(e);
  drag->OnDrag(e);
  drag->OnEndDrag(e);  // at once: a quick swipe
  Frames(40);
  EXPECT_FALSE(Panel()->ActiveSelf());
}

TEST_F(DailyQuestsWindowTest, TheBackKeyClosesTheWindowAtOnceAndLeavesNoDimming) {
  StoreDay({{0, 3}, {1, 0}, {2, 0}});
  BootPlayer();
  OpenWindow();
  auto* drag = Panel()->GetComponent<thunk::DailyQuestDragControl>();
  ASSERT_GT(drag->fadeImage->GetColor().a, 0.5f);
  ASSERT_FALSE(drag->dailyQuestButtonGo->ActiveSelf()) << "the quest button hides while the window is open";
  input->Queue({.type = engine::InputEventType::Key, .key = "Escape"});
  // Two frames are far fewer than the 40 or 60 given to a slide elsewhere, so the panel can be
  // inactive here only if the close skips the slide.
  Frames(2);
  EXPECT_FALSE(Panel()->ActiveSelf());
  EXPECT_EQ(drag->fadeImage->GetColor().a, 0);
  EXPECT_TRUE(drag->dailyQuestButtonGo->ActiveSelf());
  EXPECT_FALSE(Manager().guiManager->exitWindowGo->ActiveInHierarchy()) << "the back key only closed the window";
  OpenWindow();
  EXPECT_FLOAT_EQ(drag->movingGroupRect->AnchoredPosition().y, 0) << "and it opens again";
}

}  // namespace
}  // namespace test
