/*
 * Runs the game's network time request against a UDP responder on this machine. A scene test
 * points the platform's time server at the responder, boots, gets a request number from
 * DiscoverNetworkTime, steps frames until no request is waiting and then asks for the time under
 * that number. The last test drives the client alone, without a scene, to see a request end by its
 * time-out.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "GameSceneFixture.h"
#include "LocalSockets.h"
#include "engine/net/NetworkTimeClient.h"
#include "services/RemoteDate.h"

namespace {

// A server's answer: mode 4, the transmit time at bytes 40 to 47.
std::string Answer(uint32_t seconds, uint32_t fraction, unsigned char first = 0x24, size_t size = 48) {
  std::string a(size, '\0');
  // The low three bits are the mode and the three above them the version: 0x24 is version 4, mode
  // 4 (server), and 0x1B is version 3, mode 3 (client).
  a[0] = static_cast<char>(first);
  // Writes both numbers with the high byte first: i = 0 shifts by 24 and i = 3 by 0. The size must
  // be at least 47; at 47 the last write lands on the string's terminator, which is allowed only
  // while the fraction's low byte is 0.
  for (int i = 0; i < 4; ++i) {
    a[40 + i] = static_cast<char>(seconds >> (24 - 8 * i));
    a[44 + i] = static_cast<char>(fraction >> (24 - 8 * i));
  }
  return a;
}

class RemoteDateTest : public test::GameSceneTest {
 protected:
  thunk::RemoteDate& Date() { return *world.FindObjectOfType<thunk::RemoteDate>(); }
  void UseServer(const test::UdpResponder& responder) {
    Platform().online.timeServer = "127.0.0.1";
    Platform().online.timePort = responder.Port();
  }
  // Waits (frames and the worker's short time-outs) until the request has ended.
  void AwaitEnd() {
    // Sleeps 2 ms a round for up to 2000 rounds, so a request that never ends fails the check
    // below after four seconds or more instead of hanging.
    for (int i = 0; i < 2000 && Date().Waiting() > 0; ++i) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_EQ(Date().Waiting(), 0);
  }
};

TEST_F(RemoteDateTest, TheServersTransmitTimeIsTheNetworkTime) {
  std::string asked;
  test::UdpResponder responder([&](const std::string& request) {
    asked = request;
    // NTP counts seconds from 1900. Taking off the 2208988800 seconds up to 1970 leaves
    // 1704067200, the start of 2024 in UTC. The fraction 2^31 out of 2^32 is the half second.
    return Answer(3913056000u, 1u << 31);
  });
  UseServer(responder);
  Boot();
  const int request = Date().DiscoverNetworkTime();
  engine::DateTime time;
  AwaitEnd();
  ASSERT_TRUE(Date().GetNetworkTime(request, time));
  EXPECT_EQ(time.ToIso8601(), "2024-01-01T00:00:00.5Z");
  ASSERT_EQ(asked.size(), 48u);
  EXPECT_EQ(static_cast<unsigned char>(asked[0]), 0x1B) << "version 3, client";
  EXPECT_FALSE(Date().GetNetworkTime(request + 1, time)) << "a number never handed out";
}

TEST_F(RemoteDateTest, OnlyAGoodAnswerCounts) {
  struct Case {
    const char* what;
    std::string answer;
  };
  const Case cases[] = {
      {"no answer", ""},
      {"a client's packet", Answer(3913056000u, 0, 0x1B)},
      {"a transmit time of zero", Answer(0, 0)},
      {"47 bytes", Answer(3913056000u, 0, 0x24, 47)},
      {"60 bytes", Answer(3913056000u, 0, 0x24, 60)},
  };
  size_t next = 0;
  // Captures next by reference and picks the answer when a request arrives, so next has to name
  // the current case before DiscoverNetworkTime is called.
  test::UdpResponder responder([&](const std::string&) { return cases[next].answer; });
  UseServer(responder);
  Boot();
  for (; next < std::size(cases); ++next) {
    engine::DateTime time;
    const int request = Date().DiscoverNetworkTime();
    EXPECT_FALSE(Date().GetNetworkTime(request, time)) << cases[next].what << ": nothing before the answer";
    if (cases[next].answer.empty()) break;  // the silent one waits out its time-out below
    AwaitEnd();
    EXPECT_FALSE(Date().GetNetworkTime(request, time)) << cases[next].what;
  }
}

TEST(NetworkTimeClientTest, ASilentServerEndsTheRequestWithNothingAfterItsTimeOut) {
  test::UdpResponder silent([](const std::string&) { return std::string(); });
  engine::net::NetworkTimeClient client("127.0.0.1", silent.Port(), 200);
  const int request = client.Discover();
  // Allows 500 * 5 ms = 2.5 seconds, far more than the 200 given to the client as its time-out.
  for (int i = 0; i < 500 && client.Running() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(client.Running(), 0);
  EXPECT_FALSE(client.Received(request));
  // The request did reach the responder, so the missing result comes from its silence, and the
  // client did not send a second one.
  EXPECT_EQ(silent.Received(), 1);
}

}  // namespace
