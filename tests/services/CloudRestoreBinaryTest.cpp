// The headless game against our server: a newer cloud state is restored at the splash.
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "GameBinaryFixture.h"
#include "ServerProcess.h"
#include "core/records/CloudSave.h"

namespace {

class CloudRestoreBinaryTest : public test::GameBinaryTest {
 protected:
  // Sends the four base fields plus the extra ones. Params is a multimap, so an extra field named
  // like a base one is added beside it and doesn't replace it.
  nlohmann::json Post(httplib::Client& http, const std::string& path, const httplib::Params& extra,
                      const std::string& id = "", const std::string& secret = "") {
    httplib::Params form = {{"id", id}, {"login", ""}, {"idfa", ""}, {"bundleId", "net.thunk.game"}};
    form.insert(extra.begin(), extra.end());
    httplib::Headers headers;
    if (!secret.empty()) headers.emplace("Authorization", "Bearer " + secret);
    auto res = http.Post(path, headers, form);
    // No connection gives null and an unreadable body gives a discarded value, both without
    // throwing. Calling value() on either throws, because it needs an object.
    return res ? nlohmann::json::parse(res->body, nullptr, false) : nlohmann::json();
  }
};

TEST_F(CloudRestoreBinaryTest, AtTheSplashCoinsAreTheCloudsPlusOneWeaponsOnlyOpenAndNoAdsOnlySwitchesOn) {
  test::ServerProcess server({"--rate", "100000", "--burst", "100000"});
  ASSERT_TRUE(server.Started()) << server.Log();
  httplib::Client http("127.0.0.1", server.Port());
  // A load with an empty id registers a new profile, whose id, secret and timestamp the rest of
  // the test uses.
  const nlohmann::json registered = Post(http, "/load", {});
  const std::string id = registered.value("id", ""), secret = registered.value("secret", "");
  const int64_t first = registered.value("timestamp", int64_t{0});
  // The profile as another device left it: more coins, no no-ads, weapon 3 selected there.
  thunk::CloudSave cloud;
  cloud.coins = 900;
  cloud.noAds = false;
  cloud.allWeapons = {2, 3};
  cloud.basicWeapons = {2, 3};
  cloud.weaponStates = {0, 0, 2, 1};
  // The save passes the registration's timestamp and gets a later one back. The device below still
  // holds the first, which makes the cloud's state the newer one.
  const nlohmann::json saved =
      Post(http, "/save", {{"state", thunk::CloudSaveJson(cloud)}, {"timestamp", std::to_string(first)}}, id, secret);
  ASSERT_EQ(saved.value("status", -1), 2) << saved;
  const int64_t newer = saved.value("timestamp", int64_t{0});

  // This device saw only the registration; it owns weapon 4 and has no-ads.
  const std::string save12 = "{\"firstDateState\": 38, \"cloudSaveTime\": " + std::to_string(first) + "}";
  StoreRecords({{"save1", R"({"coins": 100, "swipeTutor": true, "gameVisit": 3, "noAds": true,
                              "allWeapons": [4], "basicWeapons": [4], "weaponStates": [2, 1, 1, 0]})"},
                {"save7", R"({"policyAgree": true})"},
                {"save12", save12.c_str()},
                {"save5", test::kDailyPrizeTaken},
                {"PrimaryKey", id.c_str()},
                {"CloudSecret", secret.c_str()}});
  // Leaves an empty input file, so the run gets no player input.
  std::ofstream(dir.File("input.jsonl")).close();
  ASSERT_EQ(Run(500, "--server " + server.Url()), 0) << ReadFile("log.txt");
  const engine::Json dump = Dump();
  EXPECT_TRUE(dump.value("splashCompleted", false));
  // The cloud's 900 plus one; the device's own 100 coins are not added.
  EXPECT_EQ(dump.value("coins", 0), 901) << ReadFile("log.txt");
  const engine::Json records = Stored("save1");
  EXPECT_EQ(records.value("coins", 0), 901);
  EXPECT_TRUE(records.value("noAds", false)) << "no-ads only switches on";
  const engine::Json states = records["weaponStates"];
  ASSERT_GE(states.size(), 4u);
  // Weapon n sits at index n - 1, with 0 for open and 2 for selected. Device [2,1,1,0] and cloud
  // [0,0,2,1] give [2,0,0,0]: weapon 1 stays selected, 2 and 3 open, and 4 stays open although the
  // cloud lacks it.
  EXPECT_EQ(engine::Json(std::vector<int>(states.begin(), states.begin() + 4)), (engine::Json{2, 0, 0, 0}))
      << "weapons only open; the cloud's Selected is Open here";
  // Unlike the states, this list is taken from the cloud as it is: the device's 4 is gone.
  EXPECT_EQ(records["allWeapons"], (engine::Json{2, 3}));
  // The device now holds the restored state's timestamp, no longer that of the registration.
  EXPECT_EQ(Stored("save12").value("cloudSaveTime", int64_t{0}), newer);
  const std::string log = ReadFile("log.txt");
  EXPECT_NE(log.find("[CloudSaveWrapper] restored"), std::string::npos) << log;
  EXPECT_EQ(log.find(secret), std::string::npos) << "the secret is never logged";
  EXPECT_EQ(log.find(id), std::string::npos) << "nor the whole id";
}

}  // namespace
