// Fight rounds in the whole main scene, real physics: the player's knife climbs level 0 on
// the level's recordings (its weapon is the bot's there) and wins; the bot climbs while the
// player idles and wins. The result windows, their buttons (double taps included), rewards,
// the continue countdown, the ad front through the recording ads device, the saved level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BotsFixture.h"
#include "SoundFixture.h"
#include "doubles/RecordingDailyQuestsControl.h"
#include "engine/audio/AudioSystem.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "platform/RecordingAdsDevice.h"
#include "progression/RewardWindow.h"
#include "screens/GuiManager.h"

namespace {

using thunk::platform::AdFormat;
using thunk::platform::AdShow;

// Plays rounds to their end and checks what the result does to windows, coins, level index and
// save. StartRound boots a level, taps the banner and waits out the countdown; then WinLevel0
// throws the knife from platform to platform through Climb, or the bot gets a short lag and is
// left to win. Where the climb itself does not matter, tests announce a landing with NewThrust or
// call LoseRound directly. Sound keys are moved from the audio device into one shared list, from
// which Played counts.
class FightRoundsTest : public test::BotsTest {
 protected:
  // Runs before the test body, so the ads device and the audio system are in place when the scene
  // boots.
  FightRoundsTest() : ads(Platform().Install<thunk::platform::RecordingAdsDevice>()) {
    audio = world.AddSystem<engine::AudioSystem>();
  }

  // Fight on `level` with its round started; the bot never throws unless `botThrows`.
  void StartRound(int level = 0, bool botThrows = false) {
    BootIntoFight(level);
    AlwaysReplay(true);
    // A lag of 1000 s outlasts the round, so the bot stays on its start; with 0.5 s it throws half
    // a second after it is let go.
    draws.lag = botThrows ? 0.5f : 1000.0f;
    Manager().DataU4().fightLevelUnlocked = true;
    EXPECT_TRUE(Shown(Gui().fightBossMessage)) << "the banner shows in Fight";
    Gui().fightBossMessage->GetComponent<engine::Button>()->onClick.Fire();  // its tap
    // 125 frames at 59 a second are 2.1 s, just past the countdown's end.
    Frames(125);                // the 2 s countdown
    // Assigned, not appended: the list starts anew here and holds the countdown's own sound.
    sounds = test::TakePlayedKeys(*audio->Null());
  }
  thunk::GuiManager& Gui() { return *thunk::ServiceProvider::GuiManager(); }
  std::string Text(const engine::Ref<engine::Text>& t) { return t ? t->GetText() : "<none>"; }
  // Looks at the object's own flag, not its parents'; an unset reference counts as not shown.
  bool Shown(const engine::Ref<engine::GameObject>& g) { return g && g->ActiveSelf(); }
  engine::Button& ButtonOf(const engine::Ref<engine::GameObject>& g) { return *g->GetComponent<engine::Button>(); }
  // Adds the keys played since the last call to `sounds` and counts over the whole list. The
  // result is a running total, so a test that wants the plays from one moment on subtracts an
  // earlier reading.
  int Played(const std::string& key) {
    auto keys = test::TakePlayedKeys(*audio->Null());
    sounds.insert(sounds.end(), keys.begin(), keys.end());
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), key));
  }

  // One throw of the player's knife with level 0's recording of its platform; true on a stick.
  bool Climb() {
    const auto& swipes = Bots().botsData.botsData[0].swipeValues;
    // Recording k throws from platform k. The clamp keeps the index inside the list: with 4
    // recordings, platform 4 would still use number 3.
    const int at = std::min<int>(Fight().curPlatformIndex, static_cast<int>(swipes.size()) - 1);
    const thunk::SwipeValues& s = swipes[static_cast<size_t>(at)];
    const int wins = Fight().roundsWon, index = Fight().curPlatformIndex;
    Knife().ThrowKnife(s.force, s.direction, s.distance);
    // Compares with the values read before the throw, so an earlier win does not count. The
    // knife's game over ends the wait too, which is why the caller checks that flag after a true
    // result.
    return StepUntil([&] { return Fight().roundsWon > wins || Fight().curPlatformIndex > index || Knife().gameOver; }, 4);
  }
  // Climbs level 0 to its goal.
  void WinLevel0() {
    // The count includes the start, so level 0 with its 5 children needs 4 throws, from platforms
    // 0 to 3.
    const int n = PlatformCount();
    for (int b = 0; b + 1 < n; ++b) {
      SCOPED_TRACE("throw from platform " + std::to_string(b));
      ASSERT_TRUE(Climb());
      ASSERT_FALSE(Knife().gameOver);
      // The last throw ends the round in the goal, so the index check and the pause apply only
      // between throws.
      if (b + 2 < n) {
        ASSERT_EQ(Fight().curPlatformIndex, b + 1);
        Frames(40);  // the knife settles
      }
    }
  }

  thunk::platform::RecordingAdsDevice& ads;
  engine::AudioSystem* audio = nullptr;
  std::vector<std::string> sounds;
};

TEST_F(FightRoundsTest, AWonRoundOpensTheWonWindowWhosePlainButtonPaysOnceAndBuildsTheNextLevel) {
  StartRound();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "timerFight"), 1);
  EXPECT_FALSE(Shown(Gui().fightBossMessage)) << "the banner hides once tapped";
  ASSERT_EQ(Fight().timersStarted, 1);
  WinLevel0();
  EXPECT_EQ(Fight().roundsWon, 1);
  EXPECT_EQ(Counter().curPlayer, PlatformCount() - 1) << "the goal is the last mark";
  EXPECT_EQ(Played("winFight"), 1);
  EXPECT_TRUE(Shown(engine::Ref<engine::GameObject>(Fight().winParticlesGo.Get())));
  EXPECT_EQ(Manager().DataU4().maxFightLevel, 1);
  EXPECT_TRUE(Gui().newRecordNotifyShown);
  EXPECT_FALSE(Shown(Fight().winRoundWindow)) << "the window waits 1 s";
  // 62 frames are just over the 1 s that the window waits.
  Frames(62);
  ASSERT_TRUE(Shown(Fight().winRoundWindow));
  EXPECT_EQ(Text(Fight().roundText), "#1");
  EXPECT_EQ(Text(Fight().rewardCount), "10");
  EXPECT_EQ(Text(Fight().adsRewardCount), "20");
  EXPECT_FALSE(Fight().nextRoundAdsButton->Interactable()) << "no video is ready";
  EXPECT_TRUE(Fight().nextRoundAdsButton->Dimmed()) << "and it looks so";
  EXPECT_EQ(Gui().fadeStatus, 1);

  // The opponent reaching the goal now changes nothing.
  Fight().LoseRound();
  EXPECT_EQ(Fight().roundsLost, 0);
  EXPECT_FALSE(Shown(Fight().loseRoundWindow));

  const int coins = Manager().Coins();
  engine::Button& plain = *Fight().winRoundWindow->GetTransform().Find("Card/WonNextButton")->GetGameObject().GetComponent<engine::Button>();
  plain.onClick.Fire();
  plain.onClick.Fire();  // a second tap during the exit animation
  // Level 0 pays 10; a second payment from the repeated tap would make it 20.
  EXPECT_EQ(Manager().Coins(), coins + 10);
  EXPECT_EQ(Fight().Curlevel(), 1);
  EXPECT_EQ(Fight().timersStarted, 2) << "the next round's countdown";
  EXPECT_EQ(Gui().fadeStatus, 0);
  Frames(30);
  EXPECT_FALSE(Shown(Fight().winRoundWindow)) << "its exit animation hid it";
  EXPECT_TRUE(Fight().CurrentLevel()->level->ActiveSelf());
  EXPECT_FALSE(Fight().levels[0].level->ActiveSelf());
  // Saves on demand, so that the stored record can be read at once.
  Manager().pdCollector->SavePlayerData();
  // fightLevel is the index of the level to play next, while maxFightLevel counts won levels from
  // 1: after a win on index 0 both are 1.
  EXPECT_EQ(StoredRecord("save5")["fightLevel"], 1);
  EXPECT_EQ(StoredRecord("save5")["maxFightLevel"], 1);
}

TEST_F(FightRoundsTest, AWinWithTheClubPaysThriceAndARepeatedWinShowsNoRecord) {
  StartRound();
  Manager().ProfessionalClubActivated = true;
  // Set before the win, which compares its level number 1 with this record of 3 and must leave the
  // higher one standing.
  Manager().DataU4().maxFightLevel = 3;
  WinLevel0();
  EXPECT_FALSE(Gui().newRecordNotifyShown) << "level 1 was won before";
  EXPECT_EQ(Manager().DataU4().maxFightLevel, 3);
  Frames(62);
  // 10 for level 0 x 3 for the club; the video doubles that to 60.
  EXPECT_EQ(Text(Fight().rewardCount), "30");
  EXPECT_EQ(Text(Fight().adsRewardCount), "60");
  const int coins = Manager().Coins();
  Fight().ButtonNextRound(false);
  EXPECT_EQ(Manager().Coins(), coins + 30);
}

TEST_F(FightRoundsTest, TheVideoButtonPaysOnlyAWatchedVideo) {
  StartRound();
  WinLevel0();
  // The video becomes ready during the 1 s wait, so the window comes up with its button enabled.
  ads.SetReady(AdFormat::Rewarded);
  Frames(62);
  ASSERT_TRUE(Fight().nextRoundAdsButton->Interactable());
  EXPECT_FALSE(Fight().nextRoundAdsButton->Dimmed());
  EXPECT_TRUE(Shown(Fight().nextRoundButtonParticlesGo));
  const int coins = Manager().Coins();
  Fight().ButtonNextRound(true);
  Frames(2);
  // The show's outcome decides the payment: this one ends as Closed and leaves the window, the
  // coins and the level as they were, so the same button can be used again.
  ads.EndShow(ads.LastShow(), AdShow::Closed);
  Frames(2);
  EXPECT_EQ(Manager().Coins(), coins) << "closed early";
  EXPECT_TRUE(Shown(Fight().winRoundWindow));
  EXPECT_EQ(Fight().Curlevel(), 0);
  ads.SetReady(AdFormat::Rewarded);
  Fight().ButtonNextRound(true);
  Frames(2);
  ads.EndShow(ads.LastShow(), AdShow::Watched);
  Frames(2);
  EXPECT_EQ(Manager().Coins(), coins + 20);
  EXPECT_EQ(Fight().Curlevel(), 1);
  // Both shows were requested, the one closed early and the one watched.
  EXPECT_EQ(ads.Count("Show", AdFormat::Rewarded, "FightReward"), 2);
}

TEST_F(FightRoundsTest, ALostRoundCountsDownFromFiveThenGoesBackToTheFirstLevel) {
  StartRound(4, true);
  ASSERT_TRUE(StepUntil([&] { return Fight().roundsLost > 0; }, 40));
  EXPECT_EQ(Played("loseFight"), 1);
  ASSERT_TRUE(Shown(Fight().loseRoundWindow));
  EXPECT_TRUE(Shown(Fight().buttonYesAds));
  EXPECT_FALSE(Shown(Fight().buttonYes));
  // Played gives a running total, so the countdown's ticks are measured from this reading.
  const int ticks = Played("continueWindowTimer");
  std::vector<std::string> readings{Text(Fight().gameOverTimer)};
  float lowestFill = 1;
  // At most six seconds of frames for a countdown of five; the loop ends sooner when the level
  // index leaves 4.
  for (int i = 0; i < 6 * 59 && Fight().Curlevel() == 4; ++i) {
    Frames(1);
    // Keeps the minimum over the frames, so the check does not depend on the fill at the moment
    // the loop ends.
    lowestFill = std::min(lowestFill, Fight().cooldownImage->FillAmount());
    // Adds a reading only when the text changes, which reduces hundreds of frames to the five
    // numbers.
    if (Text(Fight().gameOverTimer) != readings.back()) readings.push_back(Text(Fight().gameOverTimer));
  }
  EXPECT_EQ(readings, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
  EXPECT_EQ(Played("continueWindowTimer") - ticks, 5);
  EXPECT_LT(lowestFill, 0.05f);
  EXPECT_EQ(Fight().Curlevel(), 0);
  EXPECT_TRUE(Fight().levels[0].level->ActiveSelf());
  EXPECT_FALSE(Fight().levels[4].level->ActiveSelf());
  EXPECT_EQ(Gui().fadeStatus, 0);
}

TEST_F(FightRoundsTest, TheLostWindowsChoicesActOnceAndAVideoClosedEarlyKeepsTheWindow) {
  StartRound(4, true);
  ASSERT_TRUE(StepUntil([&] { return Fight().roundsLost > 0; }, 40));
  // A video closed early grants nothing; the countdown stays stopped.
  ads.SetReady(AdFormat::Rewarded);
  ButtonOf(Fight().buttonYesAds).onClick.Fire();
  Frames(2);
  ads.EndShow(ads.LastShow(), AdShow::Closed);
  // 400 frames are 6.8 s. A countdown still running would have finished its five seconds and gone
  // back to level 0.
  Frames(400);
  EXPECT_TRUE(Shown(Fight().loseRoundWindow));
  EXPECT_EQ(Fight().Curlevel(), 4);
  // "no" twice: level 0 once.
  engine::Button& no = *Fight().loseRoundWindow->GetTransform().Find("Card/LostNoButton")->GetGameObject().GetComponent<engine::Button>();
  // Each rebuilt round starts one countdown, so a rise of exactly one shows that the second "no"
  // did nothing.
  const int timers = Fight().timersStarted;
  no.onClick.Fire();
  no.onClick.Fire();
  EXPECT_EQ(Fight().Curlevel(), 0);
  EXPECT_EQ(Fight().timersStarted, timers + 1);
  EXPECT_EQ(Gui().fadeStatus, 0);

  // Lost again on level 4 with no-ads: the free button, then the purchase continues there.
  Fight().ResetGenerator();
  Fight().SetCurlevel(4);
  Fight().GenerateStart();
  // Set before the round is lost, because the window picks between the free and the video button
  // as it opens.
  Manager().Data().noAds = true;
  Fight().LoseRound();
  EXPECT_TRUE(Shown(Fight().buttonYes));
  EXPECT_FALSE(Shown(Fight().buttonYesAds));
  Manager().NoAdsPurchased();
  ButtonOf(Fight().buttonYes).onClick.Fire();
  EXPECT_EQ(Fight().Curlevel(), 4) << "yes rebuilds the same level";
  // A round that has its result ignores another, so the flag must be down for the replayed level
  // to be won or lost.
  EXPECT_FALSE(Fight().havedResult);
  // One more than after "no": building the level, the purchase and the "yes" press add a single
  // countdown between them.
  EXPECT_EQ(Fight().timersStarted, timers + 2);
  EXPECT_EQ(Gui().fadeStatus, 0);
}

TEST_F(FightRoundsTest, AfterTheLastLevelThePrizeIsTakenOnceAndTheSeriesStartsAgain) {
  BootIntoFight(9);
  // StartRound is not used here, so the bot's long lag is set by hand.
  draws.lag = 1000;
  const int last = static_cast<int>(Fight().levels.size()) - 1;
  ASSERT_EQ(Fight().Curlevel(), last);
  // Announces a landing in the goal without a throw, which spares the climb through the last
  // level.
  thunk::EventManager::NewThrust(Fight().GetFinalObjectCollider(), true);
  Frames(62);
  ASSERT_TRUE(Shown(Fight().winBattleWindow));
  EXPECT_FALSE(Shown(Fight().winRoundWindow));
  engine::Button& take = *Fight().winBattleWindow->GetTransform().Find("Card/BattleTakeButton")->GetGameObject().GetComponent<engine::Button>();
  take.onClick.Fire();
  take.onClick.Fire();
  EXPECT_EQ(Fight().Curlevel(), 0);
  // Winning index 9 makes the record 10; starting the series again resets the current level but
  // not the record.
  EXPECT_EQ(Manager().DataU4().maxFightLevel, last + 1) << "kept";
  thunk::RewardWindow& gift = *thunk::ServiceProvider::RewardWindow();
  ASSERT_TRUE(gift.openPrize.has_value());
  // Copied, because openPrize is empty by the time the prize's type and amount are checked.
  const thunk::PrizeParams prize = *gift.openPrize;
  const int coins = Manager().Coins();
  gift.ButtonGetGift();
  gift.ButtonGetGift();
  Frames(150);
  EXPECT_FALSE(gift.openPrize.has_value());
  // The prize may be coins or something else, so both outcomes are accepted: coins must arrive
  // once, and another prize must leave the balance alone.
  if (prize.prizeType == thunk::PrizeType::Money) {
    EXPECT_EQ(prize.coinsAmount, Fight().coinsRewardAmount);
    EXPECT_EQ(Manager().Coins(), coins + Fight().coinsRewardAmount) << "paid once";
  } else {
    EXPECT_EQ(Manager().Coins(), coins);
  }
  EXPECT_EQ(Gui().fadeStatus, 0);
}

TEST_F(FightRoundsTest, ASavedLevelOutsideTheListStartsTheFirstLevelWithAWarning) {
  std::vector<std::string> warnings;
  // Added before the boot, so a warning given while the save is loaded is caught too. The filter
  // on "fightLevel" keeps unrelated warnings out of the count.
  engine::Log::AddSink([&](const engine::LogLine& line) {
    if (line.level == engine::LogLevel::Warning && line.text.find("fightLevel") != std::string::npos)
      warnings.push_back(line.text);
  });
  StoreReturningPlayer();
  engine::Json save5 = DailyPrizeTakenNow();
  // Far outside the list of ten levels, whose last index is 9.
  save5["fightLevel"] = 99;
  save5["fightLevelUnlocked"] = true;
  StoreRecord("save5", save5);
  Boot(5);
  thunk::EventManager::SwitchMode(thunk::GameMode::Fight);
  Frames(2);
  EXPECT_EQ(Fight().Curlevel(), 0);
  EXPECT_TRUE(Fight().levels[0].level->ActiveSelf());
  EXPECT_EQ(warnings.size(), 1u);
}

// Rewards by level and club state; the count from index i for child i+1, i+2, one behind and
// a collider outside the container.
TEST_F(FightRoundsTest, RewardsAndPlatformCountsFollowTheirTables) {
  BootIntoFight(0);
  struct Reward {
    int level;
    bool club;
    int plain, video;
  };
  // The plain reward is 10 x (index + 1), tripled by the club, and the video doubles the result:
  // index 4 with the club gives 50 x 3 = 150 and 300.
  for (const Reward r : {Reward{0, false, 10, 20}, Reward{4, false, 50, 100}, Reward{4, true, 150, 300}}) {
    // No level is built in this loop: the reward follows from the level index and the club flag
    // alone.
    Fight().SetCurlevel(r.level);
    Manager().ProfessionalClubActivated = r.club;
    EXPECT_EQ(Fight().GetRewardCount(false), r.plain) << r.level << (r.club ? " club" : "");
    EXPECT_EQ(Fight().GetRewardCount(true), r.video) << r.level << (r.club ? " club" : "");
  }
  Manager().ProfessionalClubActivated = false;
  Fight().ResetGenerator();
  Fight().SetCurlevel(6);
  Fight().GenerateStart();
  const engine::Transform* container = Fight().CurrentLevel()->level->GetTransform().GetChild(0);
  const int n = container->ChildCount();
  // Index 2 has a platform behind it as well as two ahead, so each kind of neighbour can be tried.
  const int i = 2;
  EXPECT_EQ(Fight().GetThrustPlatformRange(container->GetChild(i + 1), i), 1);
  EXPECT_EQ(Fight().GetThrustPlatformRange(container->GetChild(i + 2), i), 2);
  // A platform behind is neither one nor two on, so the count falls back to the distance from i to
  // the goal: with 8 children, 8 - 2 - 1 = 5.
  EXPECT_EQ(Fight().GetThrustPlatformRange(container->GetChild(i - 1), i), n - i - 1);
  EXPECT_EQ(Fight().GetThrustPlatformRange(&Fight().GetFinalObjectCollider()->GetTransform(), i), n - i - 1);
  const engine::Transform* coin = Fight().CurrentLevel()->level->GetTransform().Find("FightCoin0");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(Fight().GetThrustPlatformRange(coin, i), n - i - 1) << "a collider outside the container";

  // In play: one platform on shows 1, two on 2 and count the range quest.
  auto& quests = Recorded<test::RecordingDailyQuestsControl>(thunk::DailyQuestsControl::Instance());
  const int rangeQuests = quests.Steps(51);
  thunk::EventManager::NewThrust(PlatformCollider(1), true);
  EXPECT_EQ(Fight().FightThrustRange(), 1);
  EXPECT_EQ(quests.Steps(51), rangeQuests);
  // From platform 1 to 3 is a range of 2, which adds a step to quest 51; the single step before it
  // did not.
  thunk::EventManager::NewThrust(PlatformCollider(3), true);
  EXPECT_EQ(Fight().FightThrustRange(), 2);
  EXPECT_EQ(quests.Steps(51), rangeQuests + 1);
  EXPECT_EQ(Fight().curPlatformIndex, 3);
  // The goal counts the platforms it passed, not the landing's before.
  thunk::EventManager::NewThrust(Fight().GetFinalObjectCollider(), true);
  // Measured from platform 3, where the last landing was, to the goal at n - 1: with 8 children
  // that is 4.
  EXPECT_EQ(Fight().FightThrustRange(), n - 1 - 3);
  EXPECT_EQ(Fight().curPlatformIndex, n - 1);
  EXPECT_EQ(Fight().roundsWon, 1);
}

}  // namespace
