// The game's cloud save against our server and against a server that never answers.
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include "LocalSockets.h"
#include "OnlineFixture.h"
#include "ServerProcess.h"
#include "core/records/CloudSave.h"
#include "engine/log/Log.h"
#include "engine/storage/Preferences.h"
#include "scene/ComponentSubstitutes.h"
#include "services/CloudSaveService.h"
#include "services/CloudSaveWrapper.h"

namespace {

using thunk::CloudSaveStatus;

// Runs the save service and its wrapper over real HTTP, so results arrive after some frames and
// the tests wait with FramesUntil instead of answering requests by hand.
class CloudSaveServerTest : public test::OnlineSceneTest {
 protected:
  // Naming each class as its own substitute puts the real component into the scene. It has to
  // happen before the scene is booted.
  CloudSaveServerTest() {
    thunk::scene::ComponentSubstitutes::Use<thunk::CloudSaveService, thunk::CloudSaveService>();
    thunk::scene::ComponentSubstitutes::Use<thunk::CloudSaveWrapper, thunk::CloudSaveWrapper>();
  }
  void BootAgainst(const std::string& url) {
    // The address is set before Boot so that the scene starts with it.
    Platform().online.server = url;
    StoreReturningPlayer(250);
    Boot(3);
  }
  thunk::CloudSaveService& Service() { return *Manager().cloudSaveService.Get(); }
  thunk::CloudSaveWrapper& Wrapper() { return *Manager().cloudSaveWrapper.Get(); }
  // Both parts are needed: a running request is no longer in the task list, and a listed task is
  // not running yet.
  bool Idle() { return !Service().Busy() && Service().Tasks().empty(); }
};

// Three tasks run in turn. The first load, started by SetIdfa, times out, the check sends nothing,
// and the save times out as well. That makes two error lines, not three.
TEST_F(CloudSaveServerTest, AServerThatNeverAnswersEndsInErrorAtTheTimeOutAndTheQueueGoesOn) {
  test::SilentTcpPort silent;
  BootAgainst("http://127.0.0.1:" + std::to_string(silent.Port()));
  // Must be set before SetIdfa, which starts the first request.
  Service().requestTimeoutMs = 300;
  engine::LogCapture log;
  Wrapper().SetIdfa("idfa-1");
  Service().CheckFromCloud();  // queued; with no id it sends nothing when its turn comes
  Service().SaveInCloud();     // queued behind it
  EXPECT_EQ(Service().Tasks().size(), 2u);
  ASSERT_GT(FramesUntil([&] { return Wrapper().Ready(); }), 0);
  EXPECT_TRUE(log.Contains("[CloudSaveService] the server did not answer within 300 ms"));
  EXPECT_TRUE(log.Contains("[CloudSaveService] error: unknow"));
  ASSERT_GT(FramesUntil([&] { return Idle(); }), 0) << "the queued save ran and timed out too";
  EXPECT_EQ(log.Count("[CloudSaveService] error: unknow"), 2);
}

// Both devices save from the same timestamp. The other one comes first and is accepted, which
// makes this device's timestamp stale; its own save is then denied, and the load that follows
// brings the other state as an offer.
TEST_F(CloudSaveServerTest, AStaleDeviceIsDeniedThenLoadsAndIsOfferedTheOtherDevicesState) {
  test::ServerProcess server({"--rate", "100000", "--burst", "100000"});
  ASSERT_TRUE(server.Started()) << server.Log();
  BootAgainst(server.Url());
  Wrapper().SetIdfa("idfa-1");
  ASSERT_GT(FramesUntil([&] { return Wrapper().Ready() && Idle(); }), 0);
  const std::string id = Service().PrimaryId();
  const std::string secret = engine::Preferences::Main().GetString("CloudSecret");
  ASSERT_EQ(id.size(), 24u);
  // The first load answered UNKNOW_USER: saves go out and the server takes this one.
  Service().SaveInCloud();
  ASSERT_GT(FramesUntil([&] { return Idle(); }), 0);
  // The timestamp this device holds after its own save. The other device sends the same one, so
  // the server sees it as up to date.
  const int64_t seen = Manager().pdCollector->playerDataU11.cloudSaveTime;

  // Another device of the same profile saves from the same timestamp first.
  httplib::Client other("127.0.0.1", server.Port());
  thunk::CloudSave theirs;
  theirs.coins = 4000;
  theirs.allWeapons = {2, 3, 4};
  // The shared id and secret make this plain HTTP client a second device of the same profile.
  auto res = other.Post("/save", {{"Authorization", "Bearer " + secret}},
                        httplib::Params{{"id", id}, {"login", ""}, {"idfa", ""}, {"bundleId", "net.thunk.game"},
                                        {"state", thunk::CloudSaveJson(theirs)}, {"timestamp", std::to_string(seen)}});
  ASSERT_TRUE(res);
  ASSERT_EQ(nlohmann::json::parse(res->body).value("status", -1), static_cast<int>(CloudSaveStatus::SAVED));

  engine::LogCapture log;
  Service().SaveInCloud();
  ASSERT_GT(FramesUntil([&] { return Idle() && Manager().NeedCloudRestore; }), 0);
  EXPECT_TRUE(log.ContainsPrefix("[CloudSaveService] denied: "));
  EXPECT_TRUE(log.Contains("[CloudSaveWrapper] NeedCloudRestorePopUp"));
  ASSERT_TRUE(Wrapper().KeptCloudSave());
  EXPECT_EQ(Wrapper().KeptCloudSave()->coins, 4000);

  // While the offer waits, an auto-save leaves the server's state as it is.
  Service().SaveInCloud();
  // Gives a save that was wrongly let through time to reach the server before its state is read
  // back.
  Frames(5);
  // Reads the state from the server itself, not from the game's kept copy. 4000 coins means the
  // other device's save is still there.
  auto check = other.Post("/load", {{"Authorization", "Bearer " + secret}},
                          httplib::Params{{"id", id}, {"login", ""}, {"idfa", ""}, {"bundleId", "net.thunk.game"}});
  EXPECT_EQ(thunk::DecodeCloudSave(nlohmann::json::parse(check->body).value("state", ""), {})->coins, 4000);
}

}  // namespace
