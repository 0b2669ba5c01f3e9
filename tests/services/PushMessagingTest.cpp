/*
 * Tests push messages from both ends. The first fixture uses a recording device to hand in tokens
 * and messages, and checks coins, pop-ups and log lines in the scene. The second runs a real
 * server process and pumps the server-backed device directly, with messages queued through the
 * server's own command line. Both also check that private values, the token in one and the
 * registration's secret in the other, stay out of the log.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/wait.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "GameSceneFixture.h"
#include "ServerProcess.h"
#include "core/EventManager.h"
#include "doubles/RecordingGuiManager.h"
#include "platform/NetHttpDevice.h"
#include "platform/RecordingPushDevice.h"
#include "platform/ServerPushDevice.h"
#include "services/PushMessagingControl.h"

namespace {

using thunk::platform::PushMessage;

class PushMessagingTest : public test::GameSceneTest {
 protected:
  // Installed in the constructor, which runs before the test body boots the scene, so the launch
  // already meets this device.
  PushMessagingTest() : push(Platform().Install<thunk::platform::RecordingPushDevice>()) {}
  test::RecordingGuiManager& Gui() { return Recorded<test::RecordingGuiManager>(Manager().guiManager.Get()); }
  thunk::platform::RecordingPushDevice& push;
};

TEST_F(PushMessagingTest, AMessagePaysItsRewardWithThePopUpAndABadValueGrantsNothing) {
  StoreReturningPlayer(100);
  engine::LogCapture log;
  Boot(2);
  EXPECT_EQ(push.starts, 1) << "past the onboarding's push step it starts at launch";
  push.DeliverToken("a-token-value");
  // Both spellings of the key are present and the capitalised one wins: 100 + 50 = 150, with 10
  // ignored.
  push.DeliverMessage({{{"Reward", "50"}, {"reward", "10"}, {"title", "Hello"}}});
  Frames(2);
  EXPECT_EQ(Manager().Coins(), 150);
  EXPECT_EQ(Gui().cloudMessagingCoins, 50);
  EXPECT_TRUE(log.Contains("Push messaging: a registration token arrived"));
  for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("a-token-value"), std::string::npos) << line.text;

  // Only plain digits from 1 to 100000 pay. Signs, spaces, fractions, zero and empty text are
  // refused, as is 2147483648, one more than a 32-bit int holds; 100000 and 100001 stand on either
  // side of the upper limit.
  const struct {
    const char* value;
    int coins;
  } values[] = {{"+5", 0},  {"5.0", 0}, {"2147483648", 0}, {"-3", 0},     {"abc", 0},    {"", 0},
                {"0", 0},   {" 7", 0},  {"100001", 0},     {"100000", 100000}, {"1", 1}};
  for (const auto& v : values) {
    // No accepted reward is negative, so -1 still standing afterwards means that no pop-up was
    // shown.
    Gui().cloudMessagingCoins = -1;
    log.Clear();
    // Coins carry over from case to case, so the difference is checked, not the balance.
    const int before = Manager().Coins();
    push.DeliverMessage({{{"reward", v.value}}});
    Frames(1);
    EXPECT_EQ(Manager().Coins() - before, v.coins) << '"' << v.value << '"';
    if (v.coins == 0) {
      EXPECT_EQ(Gui().cloudMessagingCoins, -1) << '"' << v.value << "\": no pop-up";
      EXPECT_TRUE(log.ContainsPrefix("Push messaging: the reward \"")) << v.value;
    } else {
      EXPECT_EQ(Gui().cloudMessagingCoins, v.coins) << v.value;
    }
  }
  // A missing key has its own log line, apart from the one for a value that is present but
  // refused.
  log.Clear();
  push.DeliverMessage({{{"title", "no reward here"}}});
  Frames(1);
  EXPECT_TRUE(log.Contains("Push messaging: the message carries no reward value"));
}

TEST_F(PushMessagingTest, DuringTheOnboardingNothingIsHandledUntilTheFirstChestReminder) {
  StoreReturningPlayer(100);
  // Stored before Boot, as this state decides at launch whether messaging starts.
  StoreRecord("save12", {{"firstDateState", 30}});
  Boot(2);
  EXPECT_EQ(push.starts, 0);
  push.DeliverMessage({{{"Reward", "20"}}});
  Frames(3);
  EXPECT_EQ(Manager().Coins(), 100) << "not handled yet";
  // The reminder starts messaging, and the message that has been waiting is then paid: 100 + 20 =
  // 120.
  thunk::EventManager::GachaRemind();
  Frames(1);
  EXPECT_EQ(push.starts, 1);
  EXPECT_EQ(Manager().Coins(), 120);
  // A second reminder must neither start the device again nor pay the old message twice: 120 + 3 =
  // 123.
  thunk::EventManager::GachaRemind();
  push.DeliverMessage({{{"Reward", "3"}}});
  Frames(1);
  EXPECT_EQ(push.starts, 1) << "started once";
  EXPECT_EQ(Manager().Coins(), 123);
}

// Our server's push messages through the hosts' device: each is handed out once, even when
// the game quits before the poll that acknowledges it.
class ServerPushTest : public test::GameSceneTest {
 protected:
  // The server member is built before this body runs, so its address is known here. A poll
  // interval of 0 keeps the tests from waiting between polls.
  ServerPushTest() {
    Platform().Install<thunk::platform::NetHttpDevice>();
    Platform().online.server = server.Url();
    Platform().online.pushPollSeconds = 0;
  }
  // Writes through the server's push command into the database of the running server. Returns the
  // command's exit code, or -1 if it did not exit normally.
  int Queue(const std::string& token, const std::string& data) {
    const std::string command = std::string(THUNK_SERVER_BIN) + " push --db '" + server.Dir().File("server.sqlite") +
                                "' --to " + token + " --data '" + data + "' > /dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Moves the device on until `done`, a few thousand pumps at most.
  template <class Done>
  bool PumpUntil(thunk::platform::ServerPushDevice& device, Done done) {
    // With a pause of 1 ms per turn, a condition that never holds takes at least 3 seconds before
    // false comes back.
    for (int i = 0; i < 3000; ++i) {
      Platform().FrameStart();
      device.Pump();
      if (done()) return true;
      usleep(1000);
    }
    return false;
  }
  test::ServerProcess server;
};

TEST_F(ServerPushTest, EachMessageIsDeliveredOnceAcrossARestart) {
  engine::LogCapture log;
  std::string token;
  {
    // This block is the first run of the game: leaving it destroys the device, while the stored
    // preferences remain for the next one.
    thunk::platform::ServerPushDevice device(Platform());
    device.Start();
    ASSERT_TRUE(PumpUntil(device, [&] { return !(token = device.PollToken().value_or("")).empty(); }));
    EXPECT_EQ(engine::Preferences::Main().GetString("PushRegistration").find(token) != std::string::npos, true);
    ASSERT_EQ(Queue(token, "Reward=50"), 0);
    std::optional<PushMessage> message;
    // The wait stops on the turn that yields the message, with no further pump, so no later poll
    // can acknowledge it.
    ASSERT_TRUE(PumpUntil(device, [&] { return (message = device.PollMessage()).has_value(); }));
    EXPECT_EQ(message->data, (std::map<std::string, std::string>{{"Reward", "50"}}));
  }  // the game quits before its next poll acknowledges the message
  // Queued while no device exists, so the next one finds it waiting on the server.
  ASSERT_EQ(Queue(token, "Reward=7"), 0);
  thunk::platform::ServerPushDevice device(Platform());
  device.Start();
  // Asked before any pump, so the token can come only from the stored registration, not from a new
  // one.
  EXPECT_EQ(device.PollToken(), token) << "the registration is kept";
  std::vector<PushMessage> delivered;
  // Two messages would end the wait early, but only one is expected, so all 3000 turns normally
  // run. That gives a repeated first message time to show up, and is why the result is not
  // checked.
  PumpUntil(device, [&] {
    while (auto m = device.PollMessage()) delivered.push_back(*m);
    return delivered.size() >= 2;
  });
  ASSERT_EQ(delivered.size(), 1u) << "the first message is not delivered again";
  EXPECT_EQ(delivered[0].data.at("Reward"), "7");
  // The secret is read from the stored registration; the capture has been open since before the
  // first device, so both runs are searched.
  const auto kept = nlohmann::json::parse(engine::Preferences::Main().GetString("PushRegistration"));
  for (const auto& line : log.Lines())
    EXPECT_EQ(line.text.find(kept["secret"].get<std::string>()), std::string::npos) << "the secret is never logged";
}

}  // namespace
