/*
 * Checks which incoming links earn the install reward and by which ways a link reaches the game.
 * The first test hands links straight to the running scene's link control and watches the
 * manager's flag and the log. The second delivers one through the push device before launch and
 * follows the flag to the opened gift window. The last starts the game binary with a link as its
 * argument and can judge only by the exit status and the log.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "GameBinaryFixture.h"
#include "GameSceneFixture.h"
#include "progression/RewardWindow.h"
#include "platform/RecordingPushDevice.h"
#include "services/DeepLinksControl.h"

namespace {

class IncomingLinkTest : public test::GameSceneTest {};

TEST_F(IncomingLinkTest, OnlyTheInstallLinkWithAPlainCampaignOwesTheInstallReward) {
  StoreReturningPlayer();
  Boot(2);
  thunk::DeepLinksControl& links = *world.FindObjectOfType<thunk::DeepLinksControl>();
  const struct {
    std::string link;
    bool owed;
  } cases[] = {
      {"thunk://install", true},
      {"thunk://install?campaign=spring_sale-2", true},
      {"thunk://other", false},
      {"thunk://installer", false},
      {"http://install", false},
      {"https://thunk.game/install", false},
      {"thunk://install?campaign=" + std::string(33, 'a'), false},
      {"thunk://install?campaign=Spring", false},
      {"thunk://install?campaign=a;b", false},
      {"thunk://install?campaign=", false},
      {"thunk://install?coins=99999", false},
      {"thunk://install?campaign=x&coins=5", false},
      {"thunk://install?campaign=" + std::string(240, 'a'), false},
  };
  engine::LogCapture log;
  for (const auto& c : cases) {
    // An accepted link leaves the flag set, so it is cleared for each case; otherwise a refused
    // link would seem to earn the reward.
    Manager().NeedInstallReward = false;
    log.Clear();
    links.OnIncomingLink(c.link);
    EXPECT_EQ(Manager().NeedInstallReward, c.owed) << c.link;
    if (!c.owed) {
      // The log shows at most 64 characters of a refused link. The one with 33 letters is 25 + 33
      // = 58 long and appears whole; the one with 240 is 265 long and is cut, with three dots
      // added.
      EXPECT_TRUE(log.Contains("Incoming link ignored: " + c.link.substr(0, 64) + (c.link.size() > 64 ? "..." : "")))
          << c.link;
    }
  }
}

TEST_F(IncomingLinkTest, ANewPlayerOpenedThroughTheLinkGetsTheInstallGiftFirst) {
  // The link arrives before Boot, so it has to wait in the device until the scene is there to take
  // it.
  Platform().Install<thunk::platform::RecordingPushDevice>().DeliverLink("thunk://install?campaign=friends");
  engine::LogCapture log;
  Boot(2);
  EXPECT_TRUE(log.Contains("Incoming install link of campaign friends"));
  EXPECT_TRUE(Manager().NeedInstallReward);
  Manager().GDPRPlayNow();  // the new player's consent
  ASSERT_TRUE(Manager().rewardWindow->openPrize.has_value()) << "the gift window is open before play";
  EXPECT_EQ(Manager().rewardWindow->openPrize->knifeIndex, 94);
}

}  // namespace

namespace {

// The link on the game's command line, as the desktop entry passes a browser's link.
class IncomingLinkBinaryTest : public test::GameBinaryTest {};

TEST_F(IncomingLinkBinaryTest, TheCommandLinesLinkReachesTheGame) {
  const struct {
    std::string link;
    std::string line;
  } cases[] = {
      {"thunk://install", "Incoming install link"},
      {"thunk://install?campaign=spring", "Incoming install link of campaign spring"},
      {"thunk://gift", "Incoming link ignored: thunk://gift"},
      {"http://install", "Incoming link ignored: http://install"},
  };
  // Leaves an empty input script, so the game runs without touches.
  std::ofstream(dir.File("input.jsonl")).flush();
  for (const auto& c : cases) {
    // The quotes keep a shell from treating the question mark in a link as a file pattern.
    ASSERT_EQ(Run(3, "'" + c.link + "'"), 0) << c.link;
    EXPECT_NE(ReadFile("log.txt").find(c.line), std::string::npos) << c.link << "\n" << ReadFile("log.txt");
  }
}

}  // namespace
