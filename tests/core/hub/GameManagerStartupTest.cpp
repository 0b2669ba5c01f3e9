/*
 * Boots the scene from different stored records and checks what start-up makes of them: a new
 * player reset to the defaults and held at the consent window, an established player kept with its
 * coins, or an old profile moved past the onboarding. It then follows the way into play, which is
 * GDPRPlayNow for a new player, with a gift window in between when a remote weapon is due, and the
 * screens for a returning one. Stored records have to be in place before Boot, where they are
 * read.
 */
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "platform/RecordingRemoteConfigDevice.h"
#include "core/EventManager.h"
#include "core/hub/ServiceProvider.h"
#include "doubles/RecordingAchivmentsManager.h"
#include "doubles/RecordingShopManager.h"
#include "progression/AchivmentsManager.h"
#include "progression/ShopManager.h"
#include "engine/runtime/Application.h"
#include "play/GamePlayModule.h"
#include "progression/RewardWindow.h"
#include "screens/FirstDateModule.h"
#include "screens/GuiManager.h"
#include "services/RemoteConfigPropertiesCollectorModule.h"

namespace {

using thunk::GameManager;
using thunk::GameState;

// Counts onGamePlay firings.
struct PlayCounter {
  int plays = 0;
  void OnGamePlay() { ++plays; }
};

class GameManagerStartupTest : public test::GameSceneTest {
 protected:
  thunk::GuiManager& Gui() { return *Manager().guiManager; }
  int GameStarts() { return Manager().gamePlayModule->gameStarts; }
};

TEST_F(GameManagerStartupTest, FirstRunWaitsForConsentThenPutsTheNewPlayerIntoPlay) {
  Boot();
  // The records were reset and saved: every key exists, the onboarding at its start.
  for (int i = 1; i <= 12; ++i) EXPECT_TRUE(engine::Preferences::Main().HasKey("save" + std::to_string(i))) << i;
  EXPECT_EQ(StoredRecord("save12").value("firstDateState", -1), 0);
  EXPECT_EQ(Manager().FirstDateState(), 0);
  EXPECT_TRUE(Gui().ConsentWindowShown());
  EXPECT_TRUE(Manager().gameManagerInited);

  PlayCounter counter;
  thunk::EventManager::onGamePlay.Add(&counter, &PlayCounter::OnGamePlay);
  // About five seconds at 59 frames a second, enough for a delayed start to show itself before the
  // count is read.
  Frames(300);
  EXPECT_EQ(counter.plays, 0) << "nothing starts play before consent";
  EXPECT_EQ(Manager().GameState(), GameState::Menu);

  Manager().GDPRPlayNow();
  EXPECT_EQ(counter.plays, 1);
  EXPECT_FALSE(Gui().ConsentWindowShown());
  EXPECT_EQ(Manager().GameState(), GameState::GamePlay);
  EXPECT_EQ(Gui().GetCurrentGuiState(), thunk::GuiState::GamePlay);
  Frames(60);
  EXPECT_EQ(counter.plays, 1) << "the screen controller does not start a new player again";

  // GDPRPlayNow changes the record in memory, and the stored copy follows at the focus loss below.
  // If the process ended in between, the consent would be lost.
  EXPECT_FALSE(StoredRecord("save7").value("policyAgree", false)) << "consent is saved at the next save point";
  world.SendApplicationFocus(false);
  EXPECT_TRUE(StoredRecord("save7").value("policyAgree", false));
  // The event is static and the counter lives on the stack, so it has to be removed before the
  // test returns.
  thunk::EventManager::onGamePlay.Remove(&counter, &PlayCounter::OnGamePlay);
}

TEST_F(GameManagerStartupTest, ProfileFromBeforeTheOnboardingIsFinishedAndKeepsItsCoins) {
  // No "swipeTutor"; 15 weapons owned, so the closing check of the mode cards keeps every
  // weapon-priced mode open.
  StoreRecord("save1", {{"coins", 250}, {"gameVisit", 7},
                        {"allWeapons", {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}}});
  // With swipeTutor missing, the early state 5 is overruled and the onboarding counts as finished.
  // With swipeTutor set, an early state resets the player, as the next test shows.
  StoreRecord("save12", {{"firstDateState", 5}});
  Boot();
  EXPECT_EQ(Manager().FirstDateState(), GameManager::kFinishedState);
  EXPECT_EQ(Manager().Coins(), 250);
  EXPECT_TRUE(Manager().Data().swipeTutor);
  auto& shop = Recorded<test::RecordingShopManager>(thunk::ServiceProvider::ShopManager());
  EXPECT_EQ(shop.loads, 3) << "for the old profile, for the finished onboarding's gift weapon, for every start-up";
  EXPECT_EQ(Recorded<test::RecordingAchivmentsManager>(thunk::ServiceProvider::AchivmentsManager()).loads, 2);
  EXPECT_EQ(shop.forcedLoads, 0);
  const auto& modes = Manager().DataU11();
  EXPECT_TRUE(modes.arcadeLevelUnlocked && modes.climbLevelUnlocked && modes.targetLevelUnlocked &&
              modes.raceLevelUnlocked && modes.boomLevelUnlocked && Manager().DataU4().fightLevelUnlocked);
}

TEST_F(GameManagerStartupTest, NewPlayerStateResetsTheRecords) {
  StoreRecord("save1", {{"coins", 900}, {"swipeTutor", true}});
  // A readable early state outweighs the 900 coins: they fall back to 100 and the onboarding
  // starts again at 0.
  StoreRecord("save12", {{"firstDateState", 10}});
  Boot();
  EXPECT_EQ(Manager().Coins(), 100) << "a new player starts from the defaults";
  EXPECT_EQ(Manager().FirstDateState(), 0);
}

TEST_F(GameManagerStartupTest, LostOnboardingRecordDoesNotWipeAnEstablishedPlayer) {
  StoreRecord("save1", {{"coins", 900}, {"swipeTutor", true}, {"gameVisit", 12}});
  // Broken text must not pass for state 0, or this player would look new and lose the 900 coins.
  engine::Preferences::Main().SetString("save12", "{ not json");
  engine::Preferences::Main().Save();
  Boot();
  EXPECT_EQ(Manager().Coins(), 900);
  EXPECT_EQ(Manager().FirstDateState(), GameManager::kFinishedState);
}

TEST_F(GameManagerStartupTest, MissingOnboardingRecordBesideOthersIsAnEstablishedPlayer) {
  // Here save12 is absent instead of broken. It is absent on a first run too, and what tells the
  // two apart is that another record exists.
  StoreRecord("save1", {{"coins", 640}, {"swipeTutor", true}, {"gameVisit", 5}});
  Boot();
  EXPECT_EQ(Manager().Coins(), 640);
  EXPECT_EQ(Manager().FirstDateState(), GameManager::kFinishedState);
}

TEST_F(GameManagerStartupTest, DragThresholdFollowsTheScreenDensity) {
  struct Case {
    float dpi;
    int threshold;
  };
  // The thresholds agree with dpi / 14 cut down to a whole number: 160 / 14 = 11.4 gives 11, 420 /
  // 14 gives 30, and 209.9 / 14 = 14.99 gives 14, not 15. Zero and negative densities give 0.
  for (Case c : {Case{160, 11}, Case{420, 30}, Case{0, 0}, Case{209.9f, 14}, Case{-5, 0}})
    EXPECT_EQ(GameManager::DragThresholdForDpi(c.dpi), c.threshold) << c.dpi;

  engine::Application::SetScreen(1080, 1920, 160);
  Boot();
  EXPECT_EQ(input->DragThreshold(), 11);
  EXPECT_FALSE(input->MultiTouchEnabled());
  EXPECT_EQ(engine::Application::TargetFrameRate(), 59);
  // The screen values are static and outlast this test, so a density of 420 is left for the tests
  // that follow.
  engine::Application::SetScreen(1080, 1920, 420);
}

struct InstallCase {
  int remote;
  int giftIndex;  // -1: no gift
};

class InstallRewardTest : public GameManagerStartupTest, public ::testing::WithParamInterface<InstallCase> {};

TEST_P(InstallRewardTest, GivesTheRemoteWeaponOnlyWhenInRange) {
  const InstallCase c = GetParam();
  // Boot(0) runs no frame, which leaves time to put the remote number and the reward flag in place
  // before the start step.
  Boot(0);
  GameManager& manager = Manager();
  // The range cases rest on this total, so a changed weapon list fails here first and not as a
  // puzzling wrong gift.
  ASSERT_EQ(manager.GetAllWeaponsCount(), 126);
  Platform().Install<thunk::platform::RecordingRemoteConfigDevice>().SetActivated("InstallRewardKnifeNumber",
                                                                                std::to_string(c.remote));
  manager.NeedInstallReward = true;
  Frames(1);  // the start step: no consent yet
  PlayCounter counter;
  thunk::EventManager::onGamePlay.Add(&counter, &PlayCounter::OnGamePlay);
  manager.GDPRPlayNow();
  thunk::RewardWindow& window = *manager.rewardWindow;
  // Without a gift, play begins inside GDPRPlayNow itself and no frame is needed. With one, the
  // same call opens the prize and holds play back.
  if (c.giftIndex < 0) {
    EXPECT_FALSE(window.openPrize.has_value());
    EXPECT_EQ(counter.plays, 1);
  } else {
    ASSERT_TRUE(window.openPrize.has_value());
    EXPECT_EQ(window.openPrize->prizeType, thunk::PrizeType::Knife);
    EXPECT_EQ(window.openPrize->knifeIndex, c.giftIndex);
    EXPECT_EQ(counter.plays, 0) << "play waits for the gift window";
    window.ButtonGetGift();
    Frames(40);  // the hand-over after the take
    EXPECT_EQ(counter.plays, 1);
  }
  EXPECT_EQ(manager.DataU4().updateInfoVersion, 2);
}

// The remote number counts from 1 and the index from 0, so 95 gives 94. The accepted numbers run
// from 1 to 125; 126, equal to the weapon count, already gives no gift.
INSTANTIATE_TEST_SUITE_P(RemoteNumbers, InstallRewardTest,
                         ::testing::Values(InstallCase{95, 94}, InstallCase{1, 0}, InstallCase{125, 124},
                                           InstallCase{126, -1}, InstallCase{0, -1}, InstallCase{-3, -1}));

TEST_F(GameManagerStartupTest, ReturningPlayerIsPutIntoPlayByTheScreensAndKeepsItsInfoVersion) {
  StoreReturningPlayer();
  // The version is added to a record that has the daily prize taken, so storing save5 here does
  // not leave the prize due.
  engine::Json u4 = DailyPrizeTakenNow();
  u4["updateInfoVersion"] = 3;
  StoreRecord("save5", u4);
  Boot();
  EXPECT_FALSE(Gui().ConsentWindowShown());
  EXPECT_EQ(GameStarts(), 0) << "the start step does not put a returning player into play";
  Frames(1);
  EXPECT_EQ(GameStarts(), 1);
  EXPECT_EQ(Manager().GameState(), GameState::GamePlay);
  EXPECT_EQ(Manager().GetGeneratorMode(), thunk::GameMode::Meditation);
  // Start-up raises an older version to 2, as the next test shows, but must not lower a newer one:
  // 3 stays 3.
  EXPECT_EQ(Manager().DataU4().updateInfoVersion, 3);
}

TEST_F(GameManagerStartupTest, ReturningPlayerWithAnOldInfoVersionGetsTwo) {
  StoreReturningPlayer();
  Boot();
  EXPECT_EQ(Manager().DataU4().updateInfoVersion, 2);
}

}  // namespace
