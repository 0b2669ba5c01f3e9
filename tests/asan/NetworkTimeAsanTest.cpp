// Built with AddressSanitizer (with the network-time client's own code), so a worker that
// wrote into freed state after its owner was destroyed would fail the run.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "GameSceneFixture.h"
#include "LocalSockets.h"
#include "engine/net/NetworkTimeClient.h"
#include "services/RemoteDate.h"

namespace {

TEST(NetworkTimeAsanTest, DestroyingTheClientMidWaitJoinsItsWorkers) {
  test::UdpResponder silent([](const std::string&) { return std::string(); });
  auto client = std::make_unique<engine::net::NetworkTimeClient>("127.0.0.1", silent.Port(), 5000);
  for (int i = 0; i < 4; ++i) client->Discover();
  while (silent.Received() < 4) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  client.reset();  // four workers are waiting for an answer that never comes
  SUCCEED();
}

class NetworkTimeSceneAsanTest : public test::GameSceneTest {};

TEST_F(NetworkTimeSceneAsanTest, DestroyingTheSceneMidWaitIsClean) {
  test::UdpResponder silent([](const std::string&) { return std::string(); });
  Platform().online.timeServer = "127.0.0.1";
  Platform().online.timePort = silent.Port();
  Boot();
  auto* date = world.FindObjectOfType<thunk::RemoteDate>();
  ASSERT_NE(date, nullptr);
  date->DiscoverNetworkTime();
  date->DiscoverNetworkTime();
  while (silent.Received() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  world.Destroy(&date->GetGameObject());
  Frames(2);  // the end of the frame destroys the object, its client and its workers
  EXPECT_EQ(world.FindObjectOfType<thunk::RemoteDate>(), nullptr);
}

}  // namespace

// The game keeps its singletons and caches for the whole run; only use after free matters here.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
