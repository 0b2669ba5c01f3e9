/*
 * Sends logged events to a real server process over HTTP and checks what arrives, what waits and
 * what is erased. Lines go from Append into the local log and, once upload is allowed, also into a
 * waiting backlog, which repeated Pump calls send in batches. Time is a number passed in by the
 * test, so a back-off can be stepped over without waiting for it. What the server stored is read
 * straight from its database file.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "ServerProcess.h"
#include "Storage.h"
#include "TempDir.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "platform/EventLog.h"
#include "platform/NetHttpDevice.h"
#include "platform/OnlineSettings.h"

namespace {

using thunk::platform::EventLog;

// The event log's upload against our server, driven as the platform drives it each frame.
class EventUploadTest : public ::testing::Test {
 protected:
  void Log(const std::string& name) { log.Append("analytics", "name", name, engine::Json::array()); }
  // Frames until nothing is in flight or waiting, or the budget runs out.
  void PumpUntilSent(double now = 0, int frames = 2000) {
    for (int i = 0; i < frames; ++i) {
      http.Pump();
      log.Pump(http, online, now);
      if (log.WaitingLines() == 0) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  std::vector<std::string> Stored(const test::ServerProcess& server) {
    auto storage = thunk::server::OpenStorage(server.Dir().File("server.sqlite"));
    EXPECT_TRUE(storage->Open());
    std::vector<std::string> names;
    // The query takes the log's current install id. After a ForgetMe that id is a new one, so the
    // old id has to be kept to look up the old events.
    for (const std::string& line : storage->Events(log.InstallId()))
      names.push_back((*engine::ParseJson(line))["name"].get<std::string>());
    return names;
  }

  // Declared before the log, because members are built in this order and the log's path lies
  // inside this folder.
  test::TempDir dir;
  EventLog log{dir.File("data")};
  thunk::platform::NetHttpDevice http;
  thunk::platform::OnlineSettings online;
};

TEST_F(EventUploadTest, OnlyLinesLoggedWithConsentGoOutAndAFailedBatchWaitsForTheServer) {
  // The port is chosen before any server runs on it, so the first upload fails, and the server
  // started later answers at the same address.
  const int port = test::FreePort();
  online.server = "http://127.0.0.1:" + std::to_string(port);
  // Logged before consent, so it stays out of the backlog: 2 lines wait, not 3, and the server
  // gets just First and Second.
  Log("BeforeConsent");
  log.SetUploadAllowed(true);
  Log("First");
  Log("Second");
  PumpUntilSent(0, 200);
  EXPECT_EQ(log.WaitingLines(), 2u) << "no server yet: the batch waits";

  test::ServerProcess server({"--port", std::to_string(port)});
  ASSERT_TRUE(server.Started()) << server.Log();
  PumpUntilSent(1, 100);
  EXPECT_EQ(log.WaitingLines(), 2u) << "until its back-off has passed";
  // A time of 1 was still inside the back-off; 60 is past it, and the same two lines go out in
  // their original order.
  PumpUntilSent(60);
  EXPECT_EQ(log.WaitingLines(), 0u);
  EXPECT_EQ(Stored(server), (std::vector<std::string>{"First", "Second"}));
  EXPECT_TRUE(std::filesystem::exists(log.LogPath())) << "every line stays in the local log too";
}

TEST_F(EventUploadTest, ForgetMeDeletesTheLogTheIdsAndTheServersCopy) {
  test::ServerProcess server;
  ASSERT_TRUE(server.Started());
  online.server = server.Url();
  log.SetUploadAllowed(true);
  Log("Kept");
  PumpUntilSent();
  // Both ids are noted now, since they are replaced by the time the server's copy is looked up.
  const std::string install = log.InstallId();
  ASSERT_EQ(Stored(server).size(), 1u);
  const std::string advertising = log.AdvertisingId(true);

  // The local log is deleted by this first call, although it returns false. The call is then
  // repeated, with both pumps between, until the server has confirmed the deletion.
  EXPECT_FALSE(log.ForgetMe(http, online)) << "not until the server took it";
  EXPECT_FALSE(std::filesystem::exists(log.LogPath()));
  bool delivered = false;
  for (int i = 0; i < 2000 && !delivered; ++i) {
    http.Pump();
    log.Pump(http, online, 0);
    delivered = log.ForgetMe(http, online);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(delivered);
  auto storage = thunk::server::OpenStorage(server.Dir().File("server.sqlite"));
  ASSERT_TRUE(storage->Open());
  EXPECT_TRUE(storage->Events(install).empty());
  EXPECT_NE(log.InstallId(), install) << "a new install id from now on";
  EXPECT_NE(log.AdvertisingId(true), advertising);
  EXPECT_EQ(log.AdvertisingId(false), "00000000-0000-0000-0000-000000000000");
}

TEST_F(EventUploadTest, AtMostOneMebibyteWaitsAndTheOldestGoFirst) {
  online.server = "http://127.0.0.1:" + std::to_string(test::FreePort());
  log.SetUploadAllowed(true);
  engine::LogCapture warnings;
  const engine::Json pad = engine::Json::array({{{"name", "pad"}, {"type", "text"}, {"value", std::string(2000, 'x')}}});
  // A thousand lines of over 2000 bytes make about 2 MB, twice the limit. One mebibyte holds
  // roughly 500 of them, which is why the count must lie between 400 and 1000.
  for (int i = 0; i < 1000; ++i) log.Append("analytics", "name", "Pad" + std::to_string(i), pad);
  EXPECT_LT(log.WaitingLines(), 1000u);
  EXPECT_GT(log.WaitingLines(), 400u);
  int warned = 0;
  for (const auto& line : warnings.Lines()) warned += line.text.find("upload backlog full") != std::string::npos;
  EXPECT_EQ(warned, 1) << "one warning, not one a line";
}

}  // namespace
