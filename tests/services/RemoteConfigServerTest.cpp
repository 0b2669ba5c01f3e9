/*
 * Checks how remote configuration reaches the game's values when an HTTP server, a local file or
 * nothing at all supplies it. A scene test sets the platform's online settings, boots the game,
 * steps frames until the fetch has ended or the fetched event has been counted, and then reads the
 * values collector. The settings must be in place before Boot, because the scene's start begins
 * the first fetch. The last test needs no scene and compares the shipped JSON with the key table.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "LocalSockets.h"
#include "OnlineFixture.h"
#include "ServerProcess.h"
#include "core/EventManager.h"
#include "engine/log/Log.h"
#include "services/InternetConnectionModule.h"
#include "engine/resources/Resources.h"
#include "services/RemoteConfigControl.h"
#include "services/RemoteConfigKeys.h"
#include "services/RemoteConfigPropertiesCollectorModule.h"

namespace {

struct FetchCounter {
  int fetched = 0;
  void OnFetched() { ++fetched; }
};

class RemoteConfigServerTest : public test::OnlineSceneTest {
 protected:
  // Subscribed in the constructor, so before a test body can call Boot, and the scene's first
  // fetch is counted too.
  RemoteConfigServerTest() { thunk::EventManager::OnRemoteConfigFetched.Add(&counter, &FetchCounter::OnFetched); }
  ~RemoteConfigServerTest() override {
    // The event is static and holds a pointer to counter, so the same object and method pair has
    // to be removed before the fixture dies.
    thunk::EventManager::OnRemoteConfigFetched.Remove(&counter, &FetchCounter::OnFetched);
  }
  thunk::RemoteConfigPropertiesCollectorModule& Values() { return *Manager().rcPropertiesCollector; }
  thunk::RemoteConfigControl& Control() { return *thunk::ServiceProvider::RemoteConfigControl(); }
  thunk::InternetConnectionModule& Probe() { return *Manager().internetConnectionModule; }
  // True in any state but Running, so a failed fetch ends a wait just as a successful one does.
  bool FetchEnded() { return Control().State() != thunk::RemoteConfigControl::FetchState::Running; }

  FetchCounter counter;
};

TEST_F(RemoteConfigServerTest, WithNoServerAnsweringTheDefaultsStayAndNothingIsFetchedAgain) {
  // Nothing in this test listens on the chosen port, so both the config request and the probe go
  // without an answer.
  Platform().online.server = "http://127.0.0.1:" + std::to_string(test::FreePort());
  Boot();
  ASSERT_GT(FramesUntil([&] { return FetchEnded(); }), 0);
  EXPECT_EQ(Control().State(), thunk::RemoteConfigControl::FetchState::Failed);
  Frames(60);  // the splash screen starts the probe a second in
  ASSERT_GT(FramesUntil([&] { return !Probe().Probing(); }), 0);
  EXPECT_FALSE(Manager().IsInternetAvaliable);
  EXPECT_EQ(counter.fetched, 0);
  EXPECT_EQ(Values().StoreVersion(), 0);
  EXPECT_EQ(Values().InstallRewardKnifeNumber(), 95);
}

TEST_F(RemoteConfigServerTest, AFetchAndThenASuccessfulProbeActivateTwice) {
  test::TempDir dir;
  // The stream is a temporary: it is flushed and closed at the end of this statement, so the file
  // is complete before the server starts.
  std::ofstream(dir.File("values.json")) << R"({"StoreVersion": 3, "RequestIdfaType": 1})";
  test::ServerProcess server({"--remote-values", dir.File("values.json")});
  ASSERT_TRUE(server.Started()) << server.Log();
  Platform().online.server = server.Url();
  Boot();
  ASSERT_GT(FramesUntil([&] { return counter.fetched == 1; }), 0);
  EXPECT_EQ(Values().StoreVersion(), 3);
  EXPECT_EQ(Values().RequestIdfaType(), 1);
  ASSERT_EQ(Probe().urls, std::vector<std::string>{server.Url() + "/healthcheck/"});
  ASSERT_GT(FramesUntil([&] { return Manager().IsInternetAvaliable; }), 0) << "the splash screen's probe";
  // The first fetch had already ended when the probe succeeded, so the success starts a second
  // one. The 30 frames after it would reveal a third.
  ASSERT_GT(FramesUntil([&] { return counter.fetched == 2; }), 0);
  Frames(30);
  EXPECT_EQ(counter.fetched, 2);
}

TEST_F(RemoteConfigServerTest, AProbeThatSucceedsDuringTheFirstFetchFetchesNothingMore) {
  test::ServerProcess probeTarget;
  ASSERT_TRUE(probeTarget.Started());
  // Our server's /config, held until the probe has answered.
  httplib::Server held;
  // Guards release and configRequests, which the handler uses on a server thread while the test
  // runs on its own.
  std::mutex mutex;
  std::condition_variable released;
  bool release = false;
  int configRequests = 0;
  held.Get("/config", [&](const httplib::Request&, httplib::Response& res) {
    std::unique_lock lock(mutex);
    ++configRequests;
    // The predicate lets the handler pass at once if release was set before the request came, and
    // sends it back to sleep on a spurious wake-up.
    released.wait(lock, [&] { return release; });
    res.set_content(R"({"StoreVersion": 2})", "application/json");
  });
  const int port = held.bind_to_any_port("127.0.0.1");
  // Listening blocks, so it gets its own thread. Binding came first, so the port is already known
  // when the address is built below.
  std::thread serving([&] { held.listen_after_bind(); });
  while (!held.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  Platform().online.server = "http://127.0.0.1:" + std::to_string(port);
  Boot();
  // Sends the probe to a different server than the config request, so it can succeed while the
  // first fetch is still held.
  Probe().urls = {probeTarget.Url() + "/healthcheck/"};
  Probe().CheckInternetAvailability(false);
  // The result is kept and checked further down, so the handler is released whether or not the
  // probe answered.
  const int answered = FramesUntil([&] { return Manager().IsInternetAvaliable; });
  {
    std::lock_guard lock(mutex);
    release = true;
  }
  released.notify_all();
  EXPECT_GT(answered, 0);
  ASSERT_GT(FramesUntil([&] { return counter.fetched == 1; }), 0);
  Frames(30);
  EXPECT_EQ(counter.fetched, 1);
  // Stopping makes the listening call return, which lets the join finish. After the join
  // configRequests can be read without the lock.
  held.stop();
  serving.join();
  EXPECT_EQ(configRequests, 1);
  EXPECT_EQ(Values().StoreVersion(), 2);
}

struct Refused {
  const char* key;
  const char* good;  // in force before
  const char* bad;   // refused
  // Text that must occur somewhere in the warning logged for the key.
  const char* fault;
};

TEST_F(RemoteConfigServerTest, RefusesBadValuesByKeyAndKeepsTheValueInForce) {
  // The bad values lie just past a limit, have the wrong JSON type or break a field inside an
  // object. 4294967299 is 2^32 + 3: cut to 32 bits it would become 3 and pass as a StoreVersion,
  // so the range has to be checked on the wider number.
  const Refused cases[] = {
      {"RequestIdfaType", "1", "7", "outside 0 to 2"},
      {"ClimbReviveAvailableHeight", "12", "-5", "outside 0 to 100000"},
      {"StoreVersion", "4", "4294967299", "outside 0 to 1000000"},
      {"InstallRewardKnifeNumber", "12", "127", "outside 0 to 126"},
      {"OnFocusAdsTime", "3", R"("soon")", "not a whole number"},
      {"NeedShowOfferwall", "true", "1", "not true or false"},
      {"FirstDateForceTutorPartData", R"({"shortForceModesPartSwipeCountValue":7})",
       R"({"shortForceModesPartSwipeCountValue":-1})", "field shortForceModesPartSwipeCountValue is outside 0 to 100000"},
      {"BoomInterstitialData", R"({"skipContinueCountValue":2})", R"({"skipContinueCountValue":2.5})",
       "field skipContinueCountValue is not a whole number"},
  };
  test::TempDir dir;
  // Replaces the file with one JSON object that holds the good or the bad value of each case. The
  // stream closes when the lambda returns, so the next fetch reads a complete file.
  auto write = [&](bool good) {
    std::ofstream out(dir.File("values.json"));
    out << "{";
    for (size_t i = 0; i < std::size(cases); ++i) out << (i ? "," : "") << '"' << cases[i].key << "\":" << (good ? cases[i].good : cases[i].bad);
    out << "}";
  };
  write(true);
  Platform().online.remoteConfigFile = dir.File("values.json");
  Boot();
  ASSERT_GT(FramesUntil([&] { return counter.fetched == 1; }), 0);
  write(false);
  // Created after the first fetch, so only warnings from the second one are captured.
  engine::LogCapture log;
  Control().FetchRemoteConfig();
  // Refused values do not fail the fetch: the event is still raised a second time.
  ASSERT_GT(FramesUntil([&] { return counter.fetched == 2; }), 0);

  auto& remote = Platform().RemoteConfig();
  for (const Refused& c : cases) {
    // Matched at the start of the line. The " = " after the key keeps a longer key with the same
    // beginning from matching.
    std::string expected = std::string("[RemoteConfigControl] refused ") + c.key + " = ";
    bool found = false;
    for (const auto& line : log.Lines())
      if (line.level == engine::LogLevel::Warning && line.text.rfind(expected, 0) == 0) {
        found = true;
        EXPECT_NE(line.text.find(c.fault), std::string::npos) << line.text;
      }
    EXPECT_TRUE(found) << c.key;
    const std::string kept = remote.Value(c.key).value_or("");
    // Both sides are parsed first, so a difference in spacing does not count as a changed value.
    EXPECT_EQ(engine::ParseJson(kept), engine::ParseJson(c.good)) << c.key << " keeps " << c.good;
  }
  EXPECT_EQ(Values().RequestIdfaType(), 1);
  EXPECT_EQ(Values().StoreVersion(), 4);
}

class RemoteConfigFileTest : public RemoteConfigServerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RemoteConfigFileTest, AMissingOrOversizedFileIsAFailedFetch) {
  test::TempDir dir;
  // The padding alone is 65 * 1024 = 66560 bytes. The JSON is well formed and carries StoreVersion
  // 1, so the 0 expected below can only come from the file's size.
  std::ofstream(dir.File("big.json")) << "{\"StoreVersion\": 1, \"pad\": \"" << std::string(65 * 1024, ' ') << "\"}";
  Platform().online.remoteConfigFile = dir.File(GetParam());
  // Has to exist before Boot, since the fetch and its error come while the scene starts.
  engine::LogCapture log;
  Boot(3);
  bool logged = false;
  for (const auto& line : log.Lines()) logged = logged || line.text.rfind("Fetch encountered an error: ", 0) == 0;
  EXPECT_TRUE(logged);
  EXPECT_EQ(counter.fetched, 0);
  EXPECT_EQ(Values().StoreVersion(), 0);
}

// The names go by position, so "missing.json" must stay first in the list.
INSTANTIATE_TEST_SUITE_P(Files, RemoteConfigFileTest, ::testing::Values("missing.json", "big.json"),
                         [](const auto& info) { return info.index == 0 ? "Missing" : "Oversized"; });

TEST(RemoteConfigShippedTest, TheShippedValuesAreTheKeyTablesDefaults) {
  engine::Resources::SetDataRoot(THUNK_TEST_DATA);
  const auto shipped = engine::Resources::LoadJson("RemoteConfig/RemoteConfig");
  ASSERT_TRUE(shipped);
  const auto keys = thunk::RemoteConfigKeys::Load();
  ASSERT_EQ(keys.Keys().size(), 15u);
  for (const auto& key : keys.Keys()) {
    ASSERT_TRUE(shipped->contains(key.key)) << key.key;
    // Compares text, not parsed values, so defaultText has to match what dump writes, spacing and
    // member order included.
    EXPECT_EQ((*shipped)[key.key].dump(), key.defaultText) << key.key;
  }
  // Together with the lookups above, equal sizes mean that neither side has a key the other lacks.
  EXPECT_EQ(shipped->size(), keys.Keys().size());
}

}  // namespace
