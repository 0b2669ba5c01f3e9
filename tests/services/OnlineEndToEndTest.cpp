// The game binary run headless against our server on this machine: it fetches the server's
// remote values, probes its health check, and posts the throw events it logs once consent
// is given.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "GameBinaryFixture.h"
#include "ScriptedInput.h"
#include "ServerProcess.h"
#include "Storage.h"

namespace {

class OnlineEndToEnd : public test::GameBinaryTest {
 protected:
  void SetUp() override {
    StoreRecords({{"save1", R"({"coins": 100, "swipeTutor": true, "gameVisit": 3})"},
                  {"save7", R"({"policyAgree": true})"},
                  {"save12", R"({"firstDateState": 38})"},
                  {"save5", test::kDailyPrizeTaken}});
  }
  // The id the game made for this install, from its data folder.
  std::string InstallId() {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.File("home")))
      if (entry.path().filename() == "install-id") {
        std::ifstream in(entry.path());
        std::string id;
        std::getline(in, id);
        return id;
      }
    return {};
  }
};

TEST_F(OnlineEndToEnd, TheGameFetchesProbesAndPostsItsEventsToOurServer) {
  std::ofstream(dir.File("values.json")) << R"({"StoreVersion": 0, "ClimbReviveAvailableHeight": 12})";
  test::ServerProcess server({"--remote-values", dir.File("values.json")});
  ASSERT_TRUE(server.Started()) << server.Log();
  {
    std::ofstream out(dir.File("input.jsonl"));
    test::WriteMediumSwipe(out, 150);
  }
  ASSERT_EQ(Run(400, "--server " + server.Url()), 0) << ReadFile("log.txt");
  const std::string log = ReadFile("log.txt");
  EXPECT_NE(log.find("Fetch config was activated. True"), std::string::npos) << log;

  server.Stop();
  const std::string serverLog = server.Log();
  EXPECT_NE(serverLog.find("GET /config 200"), std::string::npos) << serverLog;
  EXPECT_NE(serverLog.find("HEAD /healthcheck/ 200"), std::string::npos) << "the splash screen's probe\n" << serverLog;
  EXPECT_NE(serverLog.find("POST /events 200"), std::string::npos) << serverLog;

  const std::string install = InstallId();
  ASSERT_EQ(install.size(), 32u);
  auto storage = thunk::server::OpenStorage(server.Dir().File("server.sqlite"));
  ASSERT_TRUE(storage->Open());
  bool thrown = false;
  for (const std::string& line : storage->Events(install))
    thrown = thrown || line.find(R"("name":"ComboModeThrowKnife")") != std::string::npos;
  EXPECT_TRUE(thrown) << "the swipe's throw event reached the server";
}

}  // namespace
