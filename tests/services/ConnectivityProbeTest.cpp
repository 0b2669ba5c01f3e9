/*
 * Checks the probe's rules with recorded HTTP and remote-config devices, so no socket is opened
 * and an answer comes exactly when a test gives it. The table test runs a whole probe through a
 * responder and compares the addresses, the time-outs, the resulting flag and the follow-up fetch.
 * The other tests cover calls that must do nothing, an empty address list and a platform with no
 * network. The devices go in with the fixture's constructor, while the addresses are set after
 * Boot.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "platform/RecordingHttpDevice.h"
#include "platform/RecordingRemoteConfigDevice.h"
#include "services/InternetConnectionModule.h"

namespace {

using thunk::platform::HttpAnswer;
using thunk::platform::HttpRequest;
using State = HttpAnswer::State;

// Three addresses against up to twelve tries, so the probe has to go round the list.
const std::vector<std::string> kUrls = {"https://one.test/", "https://server.test/healthcheck/", "https://three.test/"};

class ConnectivityProbeTest : public test::GameSceneTest {
 protected:
  ConnectivityProbeTest()
      : http(Platform().Install<thunk::platform::RecordingHttpDevice>()),
        remote(Platform().Install<thunk::platform::RecordingRemoteConfigDevice>()) {}
  thunk::InternetConnectionModule& Probe() { return *Manager().internetConnectionModule; }
  // Whole seconds, to match the tables below; a time-out under a second would show as 0.
  std::vector<int> Timeouts() const {
    std::vector<int> out;
    for (const auto& sent : http.Requests()) out.push_back(sent.request.timeoutMs / 1000);
    return out;
  }
  thunk::platform::RecordingHttpDevice& http;
  thunk::platform::RecordingRemoteConfigDevice& remote;
};

struct ProbeCase {
  const char* name;
  bool fast;
  int answeringTry;  // 1-based; 0: none answers
  State failure;     // how the other tries end
  std::vector<int> timeouts;
  bool reachable;
};

// GoogleTest finds this by its name and prints the case's name in a failure instead of its raw
// bytes.
void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.name; }

class ProbeCaseTest : public ConnectivityProbeTest, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(ProbeCaseTest, TriesTheAddressesInTurnWithGrowingTimeOutsUntilOneAnswers) {
  const ProbeCase& c = GetParam();
  int tries = 0;
  // Counts the tries and answers just the chosen one, with a 404 since any status counts as
  // reachable. With answeringTry 0 no try matches, because the count starts at 1.
  http.responder = [&](const HttpRequest&) {
    ++tries;
    return tries == c.answeringTry ? HttpAnswer{.state = State::Answered, .status = 404} : HttpAnswer{.state = c.failure};
  };
  Boot();
  Probe().urls = kUrls;
  remote.EndFetch(true);  // a second fetch only follows a first that succeeded
  Frames(1);
  // Taken after the start-up fetch, so the difference is what the probe itself caused.
  const int fetchesBefore = remote.fetches;
  Probe().CheckInternetAvailability(c.fast);
  // Enough frames for all twelve tries, since the responder ends each one without a real wait.
  Frames(20);

  std::vector<std::string> urls;
  for (const auto& sent : http.Requests()) {
    urls.push_back(sent.request.url);
    EXPECT_EQ(sent.request.method, HttpRequest::Method::Head);
  }
  EXPECT_EQ(Timeouts(), c.timeouts);
  ASSERT_EQ(Probe().urls.size(), 3u);
  // The fourth try starts again at the first address, as 3 % 3 is 0.
  for (size_t i = 0; i < urls.size(); ++i) EXPECT_EQ(urls[i], Probe().urls[i % 3]) << "try " << i + 1;
  EXPECT_EQ(Manager().IsInternetAvaliable, c.reachable);
  EXPECT_EQ(remote.fetches - fetchesBefore, c.reachable ? 1 : 0) << "a success fetches the remote values again";
}

// Five seconds more for each try, up to 60: 60 / 5 gives twelve tries.
const std::vector<int> kAllTwelve = {5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60};

INSTANTIATE_TEST_SUITE_P(
    Answers, ProbeCaseTest,
    ::testing::Values(ProbeCase{"NothingAnswers", false, 0, State::NoNetwork, kAllTwelve, false},
                      ProbeCase{"EveryTryTimesOut", false, 0, State::TimedOut, kAllTwelve, false},
                      ProbeCase{"NotFoundCountsAsReachable", false, 1, State::NoNetwork, {5}, true},
                      ProbeCase{"ThirdTryAnswers", false, 3, State::TimedOut, {5, 10, 15}, true},
                      ProbeCase{"FastHasOneTry", true, 0, State::NoNetwork, {5}, false},
                      ProbeCase{"FastTryAnswers", true, 1, State::NoNetwork, {5}, true}),
    [](const ::testing::TestParamInfo<ProbeCase>& info) { return std::string(info.param.name); });

// Two guards are checked: a running probe is not doubled, not even by a fast call, and after a
// success neither the splash screen nor a direct call sends another request.
TEST_F(ConnectivityProbeTest, ASecondCallWhileAProbeRunsOrAfterASuccessDoesNothing) {
  Boot();
  Probe().urls = kUrls;
  Probe().CheckInternetAvailability(false);
  Frames(3);
  ASSERT_EQ(http.Requests().size(), 1u) << "the first try waits for its answer";
  Probe().CheckInternetAvailability(true);
  Frames(3);
  EXPECT_EQ(http.Requests().size(), 1u);
  // The request has been left open until here; this answer ends the probe with a success.
  http.Answer(1, {.state = State::Answered, .status = 200});
  Frames(1);
  EXPECT_TRUE(Manager().IsInternetAvaliable);
  Frames(60);  // the splash screen's own call, one second in
  Probe().CheckInternetAvailability(false);
  Frames(3);
  EXPECT_EQ(http.Requests().size(), 1u);
  EXPECT_EQ(Timeouts(), std::vector<int>{5});
}

// The result is there before a frame has run, and the fetch count stays at the start-up one
// because a failed probe asks for no other.
TEST_F(ConnectivityProbeTest, WithNoAddressToTryTheProbeAnswersFalseAtOnce) {
  Boot();
  ASSERT_TRUE(Probe().urls.empty()) << "no server set: nothing to probe";
  Probe().CheckInternetAvailability(false);
  EXPECT_FALSE(Manager().IsInternetAvaliable);
  Frames(2);
  EXPECT_TRUE(http.Requests().empty());
  EXPECT_EQ(remote.fetches, 1);
}

TEST_F(ConnectivityProbeTest, WithoutANetworkTheSplashProbeLeavesTheFlagFalse) {
  Platform().Set(std::make_unique<thunk::platform::NullHttpDevice>());
  // Set before Boot so that the probe has an address and fails for want of a network, not for want
  // of an address.
  Platform().online.server = "https://server.test";
  Boot();
  // Three seconds of frames, enough for the splash screen's own call after one second.
  Frames(59 * 3);
  EXPECT_FALSE(Manager().IsInternetAvaliable);
  EXPECT_EQ(remote.fetches, 1) << "only the start-up fetch";
}

}  // namespace
