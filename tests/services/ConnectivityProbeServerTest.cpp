/*
 * Runs the connectivity probe over real sockets: against a running server, a port that accepts but
 * stays silent, and a server that was stopped. An HTTP device that notes each time-out sits in
 * front of the real one, so the list of time-outs shows how many tries were made and how long each
 * could last. RunProbe swaps in the addresses after the boot, starts the probe and runs frames
 * until it ends. The fixture also counts remote-config fetch events, because a successful probe
 * asks for another fetch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "LocalSockets.h"
#include "OnlineFixture.h"
#include "ServerProcess.h"
#include "core/EventManager.h"
#include "services/InternetConnectionModule.h"
#include "services/RemoteConfigControl.h"

namespace {

// The real HTTP device, with each request's time-out noted.
class NotingHttpDevice final : public thunk::platform::HttpDevice {
 public:
  int Send(const thunk::platform::HttpRequest& request) override {
    timeouts.push_back(request.timeoutMs);
    return inner.Send(request);
  }
  thunk::platform::HttpAnswer Poll(int request) override { return inner.Poll(request); }
  void Forget(int request) override { inner.Forget(request); }
  void Pump() override { inner.Pump(); }
  thunk::platform::NetHttpDevice inner;
  std::vector<int> timeouts;
};

struct Fetched {
  int count = 0;
  void On() { ++count; }
};

class ConnectivityProbeServerTest : public test::OnlineSceneTest {
 protected:
  // The device is installed before a test boots the scene. The event outlives the fixture, so the
  // destructor has to remove the handler or it would point at a dead counter.
  ConnectivityProbeServerTest() : http(Platform().Install<NotingHttpDevice>()) {
    thunk::EventManager::OnRemoteConfigFetched.Add(&fetched, &Fetched::On);
  }
  ~ConnectivityProbeServerTest() override { thunk::EventManager::OnRemoteConfigFetched.Remove(&fetched, &Fetched::On); }
  Fetched fetched;
  thunk::InternetConnectionModule& Probe() { return *Manager().internetConnectionModule; }
  // Runs the probe on these addresses; the frames it took.
  int RunProbe(const std::vector<std::string>& urls) {
    Probe().urls = urls;
    // Cleared so that the list holds this probe's tries and none from the boot.
    http.timeouts.clear();
    Probe().CheckInternetAvailability(false);
    return FramesUntil([&] { return !Probe().Probing(); });
  }
  NotingHttpDevice& http;
};

// Any HTTP answer proves the network works, even a 404. The single time-out of 5000 ms shows that
// the second address was not tried.
TEST_F(ConnectivityProbeServerTest, ANotFoundOnTheFirstAddressSucceedsAtOnce) {
  test::ServerProcess server;
  ASSERT_TRUE(server.Started());
  Boot();
  ASSERT_GT(RunProbe({server.Url() + "/no-such-page", "http://127.0.0.1:1/"}), 0);
  EXPECT_TRUE(Manager().IsInternetAvaliable);
  EXPECT_EQ(http.timeouts, std::vector<int>{5000});
  EXPECT_NE(server.Log().find("HEAD /no-such-page 404"), std::string::npos) << server.Log();
}

TEST_F(ConnectivityProbeServerTest, ASocketThatNeverAnswersRunsTheTriesToTheMaximum) {
  test::SilentTcpPort silent;
  Boot();
  // Time-outs grow by the step up to the maximum: 0.1, 0.2 and 0.3 seconds make three tries and
  // keep the test short.
  Probe().timeoutStep = 0.1;
  Probe().maxTimeout = 0.3;
  Frames(2);
  ASSERT_EQ(fetched.count, 1) << "the shipped values, with no server set";
  ASSERT_GT(RunProbe({silent.Url("/healthcheck/")}), 0);
  EXPECT_FALSE(Manager().IsInternetAvaliable);
  EXPECT_EQ(http.timeouts, (std::vector<int>{100, 200, 300}));
  Frames(10);
  EXPECT_EQ(fetched.count, 1) << "a failed probe asks for no second fetch";
}

TEST_F(ConnectivityProbeServerTest, AStoppedServerGivesFalseWithinASecondOfFrames) {
  test::ServerProcess server;
  ASSERT_TRUE(server.Started());
  const std::string url = server.Url() + "/healthcheck/";
  // The address is taken first and the server stopped afterwards, so the port is one where nothing
  // listens any more.
  server.Stop();
  Boot();
  const int frames = RunProbe({url});
  ASSERT_GT(frames, 0);
  EXPECT_LE(frames, 59) << "every try is refused at once";
  EXPECT_FALSE(Manager().IsInternetAvaliable);
  // With the default step and maximum the probe makes twelve tries. A refused connection ends a
  // try early, so the long time-outs are not waited out.
  EXPECT_EQ(http.timeouts.size(), 12u);
}

}  // namespace
