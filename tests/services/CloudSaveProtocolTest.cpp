// The cloud-save client's wire protocol, queue and answers, against a recording HTTP device.
#include <gtest/gtest.h>

#include "CloudSaveFixture.h"
#include "engine/log/Log.h"
#include "engine/storage/Preferences.h"

namespace {

using thunk::CloudSaveService;
using thunk::CloudSaveStatus;

// Starts each test with a booted scene that has sent no request yet. Request ids count from 1, and
// the first SetIdfa sends request 1, a load.
class CloudSaveProtocolTest : public test::CloudSaveSceneTest {
 protected:
  void SetUp() override {
    StoreReturningPlayer();
    Boot(3);
  }
  // A device that registered before: id and secret stored, the load answered LOADED.
  void Registered(const std::string& id = "profile-0001", int64_t timestamp = 500) {
    // Id, secret and timestamp must be stored before SetIdfa, which starts the load that uses
    // them.
    engine::Preferences::Main().SetString("PrimaryKey", id);
    engine::Preferences::Main().SetString("CloudSecret", "s3cret-token");
    Records().playerDataU11.cloudSaveTime = timestamp;
    Wrapper().SetIdfa("idfa-00000001");
    // A failed ASSERT leaves only this helper, and the calling test runs on.
    ASSERT_EQ(Path(Count()), "/load");
    // The answer repeats the stored id and timestamp, so it brings neither another profile nor a
    // newer state. Tests that call this helper send their own first request as number 2.
    Answer(Count(), Status(CloudSaveStatus::LOADED, {{"id", id}, {"timestamp", timestamp},
                                                     {"state", thunk::CloudSaveJson(CloudState(100))}}));
    ASSERT_TRUE(Service().Synced());
  }
};

TEST_F(CloudSaveProtocolTest, AFirstLoadRegistersKeepsTheSecretOutOfTheFormAndTheNextSaveStillLoads) {
  // Capturing starts before the first request, so the secrecy check at the end covers the whole
  // exchange.
  engine::LogCapture log;
  // The login id of an earlier run, then the advertising id's answer.
  engine::Preferences::Main().SetString("LoginId", "games-player-4242");
  Wrapper().SetIdfa("0000-idfa-7777");
  ASSERT_EQ(Count(), 1);
  EXPECT_EQ(Sent(1).url, "http://127.0.0.1:9/load");
  EXPECT_EQ(Sent(1).timeoutMs, 30000) << "the scene's time-out";
  const std::vector<std::pair<std::string, std::string>> base = {
      {"id", ""}, {"login", "games-player-4242"}, {"idfa", "0000-idfa-7777"}, {"bundleId", "net.thunk.game"}};
  // Comparing the vectors fixes the order of the fields as well as their values.
  EXPECT_EQ(Sent(1).form, base);
  EXPECT_EQ(Header(1, "Authorization"), "<absent>") << "no secret before the first registration";
  // The log shows at most the last four characters of id, login and advertising id; the empty id
  // shows the mask alone.
  EXPECT_TRUE(log.Contains("[CloudSaveService] [****] [****4242] [****7777]"));
  EXPECT_FALSE(Wrapper().Ready());

  // Registration stores the new id, secret and timestamp and sets Ready, but it doesn't count as
  // synced. That takes a further load.
  Answer(1, Status(CloudSaveStatus::REGISTERED, {{"id", "new-profile-9876"}, {"secret", "the-secret"}, {"timestamp", 77}}));
  EXPECT_TRUE(Wrapper().Ready());
  EXPECT_EQ(engine::Preferences::Main().GetString("PrimaryKey"), "new-profile-9876");
  EXPECT_EQ(engine::Preferences::Main().GetString("CloudSecret"), "the-secret");
  EXPECT_EQ(Records().playerDataU11.cloudSaveTime, 77);
  EXPECT_FALSE(Service().Synced());

  Service().SaveInCloud();
  ASSERT_EQ(Count(), 2);
  EXPECT_EQ(Path(2), "/load") << "not synced yet: a save becomes a load";
  EXPECT_EQ(Header(2, "Authorization"), "Bearer the-secret");
  EXPECT_EQ(Field(2, "id"), "new-profile-9876");
  for (const auto& line : log.Lines()) {
    EXPECT_EQ(line.text.find("the-secret"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("new-profile-9876"), std::string::npos) << line.text;
  }
}

TEST_F(CloudSaveProtocolTest, OperationsAskedWhileBusyRunInOrderOncePerCompletedRequest) {
  Registered();
  // This save stays unanswered, which keeps the service busy while the next four calls arrive.
  Service().SaveInCloud();
  ASSERT_EQ(Count(), 2);
  EXPECT_EQ(Path(2), "/save");
  EXPECT_EQ(Field(2, "timestamp"), "500");
  EXPECT_TRUE(thunk::DecodeCloudSave(Field(2, "state"), {})) << Field(2, "state");
  // Busy: a load, a check, a save and a second save.
  Service().DownloadFromCloud();
  Service().CheckFromCloud();
  Service().SaveInCloud();
  Service().SaveInCloud();
  using Op = CloudSaveService::Operation;
  // Four calls leave three tasks, because the second save finds one already waiting.
  EXPECT_EQ(Service().Tasks(), (std::deque<Op>{Op::Load, Op::Check, Op::Save}));
  EXPECT_EQ(Count(), 2);
  // Each answer frees the service for the task at the front of the queue, so exactly one new
  // request follows it. The answer's 600 also replaces the stored timestamp of 500.
  Answer(2, Status(CloudSaveStatus::SAVED, {{"timestamp", 600}}));
  EXPECT_EQ(Records().playerDataU11.cloudSaveTime, 600);
  ASSERT_EQ(Count(), 3);
  EXPECT_EQ(Path(3), "/load");
  Answer(3, Status(CloudSaveStatus::LOADED, {{"id", "profile-0001"}, {"timestamp", 600},
                                             {"state", thunk::CloudSaveJson(CloudState(100))}}));
  ASSERT_EQ(Count(), 4);
  EXPECT_EQ(Path(4), "/check");
  Answer(4, Status(CloudSaveStatus::CHECKED, {{"timestamp", 600}}));
  ASSERT_EQ(Count(), 5);
  EXPECT_EQ(Path(5), "/save");
  Answer(5, Status(CloudSaveStatus::SAVED, {{"timestamp", 601}}));
  // No sixth request: the repeated save was merged into the waiting one and not put off.
  EXPECT_EQ(Count(), 5);
  EXPECT_FALSE(Service().Busy());
}

TEST_F(CloudSaveProtocolTest, TheAnswersOfTheProtocolAsATable) {
  // A check with no primary id sends nothing.
  Wrapper().SetIdfa("idfa-1");
  Answer(1, Status(CloudSaveStatus::ERROR, {{"message", "down for maintenance"}}));
  engine::Preferences::Main().DeleteKey("PrimaryKey");
  // Init sends a load of its own, request 2. It has to end before the check, or the check could be
  // held back by a busy service and not by the missing id.
  Service().Init("", "idfa-1");
  Fail(2);
  Service().CheckFromCloud();
  EXPECT_EQ(Count(), 2) << "no primary id: no check";

  // A status outside the table changes nothing but Ready.
  Wrapper().SetReady(false);
  Service().SaveInCloud();
  ASSERT_EQ(Path(3), "/save") << "ERROR set synced: the save goes out and the server's timestamp judges it";
  const int64_t before = Records().playerDataU11.cloudSaveTime;
  // 9 is no status of the protocol, so its timestamp of 999 must not reach the records.
  Answer(3, Status(static_cast<CloudSaveStatus>(9), {{"timestamp", 999}}));
  EXPECT_TRUE(Wrapper().Ready());
  EXPECT_EQ(Records().playerDataU11.cloudSaveTime, before);
  EXPECT_EQ(Count(), 3);

  // An answer that is not the protocol's JSON is an ERROR without an answer.
  engine::LogCapture log;
  Service().SaveInCloud();
  // The JSON is well formed, but its status is a text where the protocol has a number.
  http->Answer(4, {.state = HttpAnswer::State::Answered, .status = 200, .body = R"({"status":"LOADED"})"});
  Frames(1);
  EXPECT_TRUE(log.ContainsPrefix("[CloudSaveService] try get load data: "));
  EXPECT_TRUE(log.Contains("[CloudSaveService] error: unknow"));
  // A server error status is the same.
  Service().SaveInCloud();
  // The body alone would pass as SAVED; the HTTP status of 500 turns it into an error. The log
  // count is 2 because it includes the malformed answer before it.
  Answer(5, Status(CloudSaveStatus::SAVED), 500);
  EXPECT_EQ(log.Count("[CloudSaveService] error: unknow"), 2);
  // DENIED loads anew.
  Service().SaveInCloud();
  // The test asks for no load here: the denial itself sends request 7.
  Answer(6, Status(CloudSaveStatus::DENIED, {{"message", "stale timestamp"}}));
  EXPECT_TRUE(log.Contains("[CloudSaveService] denied: stale timestamp"));
  ASSERT_EQ(Count(), 7);
  EXPECT_EQ(Path(7), "/load");
}

TEST_F(CloudSaveProtocolTest, ALoadedPatchIsConfirmedByItsIdAndAnotherProfileEndsInAResolve) {
  Registered();
  thunk::CloudSaveStatePatch patch{.id = "patch-1", .hasCustomResources = true, .gold = 50};
  Service().DownloadFromCloud();
  // Same id and timestamp as the device's, so the patch is the only reason for the resolve that
  // follows.
  Answer(2, Status(CloudSaveStatus::LOADED, {{"id", "profile-0001"}, {"timestamp", 500},
                                             {"state", thunk::CloudSaveJson(CloudState(100))},
                                             {"statePatch", thunk::CloudSaveStatePatchJson(patch)}}));
  ASSERT_EQ(Count(), 3);
  EXPECT_EQ(Path(3), "/resolve");
  EXPECT_EQ(Field(3, "statePatch"), "patch-1");
  EXPECT_EQ(Field(3, "oldId"), "<absent>");
  EXPECT_TRUE(Service().NeedPatchResolve());
  // The patch counts as unresolved until this answer arrives; sending the resolve is not enough.
  Answer(3, Status(CloudSaveStatus::RESOLVED));
  EXPECT_FALSE(Service().NeedPatchResolve());

  // The server holds a richer profile for this login: the cloud wins the vote.
  thunk::CloudSave richer = CloudState(5000);
  richer.noAds = true;
  Service().DownloadFromCloud();
  // Another id means another profile, and the two states are compared. This one has 5000 coins and
  // no-ads, so its id and secret are adopted at once and the former id goes out as oldId.
  Answer(4, Status(CloudSaveStatus::LOADED, {{"id", "profile-linked"}, {"secret", "linked-secret"},
                                             {"timestamp", 900}, {"state", thunk::CloudSaveJson(richer)}}));
  EXPECT_EQ(Service().PrimaryId(), "profile-linked");
  EXPECT_EQ(engine::Preferences::Main().GetString("CloudSecret"), "linked-secret");
  ASSERT_EQ(Count(), 5);
  EXPECT_EQ(Path(5), "/resolve");
  EXPECT_EQ(Field(5, "id"), "profile-linked");
  EXPECT_EQ(Field(5, "oldId"), "profile-0001");
  EXPECT_EQ(Header(5, "Authorization"), "Bearer linked-secret");
  EXPECT_TRUE(Wrapper().RestorePending());
  // The former id is kept until the server confirms the resolve, then cleared.
  Answer(5, Status(CloudSaveStatus::RESOLVED));
  EXPECT_EQ(Service().OldId(), "");

  // A poorer one loses: the local id stays and the server's id is the one unlinked.
  Service().DownloadFromCloud();
  // An empty state loses the comparison, so the roles turn round: the id just received becomes
  // oldId and the device keeps its own.
  Answer(6, Status(CloudSaveStatus::LOADED, {{"id", "profile-poor"}, {"timestamp", 1},
                                             {"state", thunk::CloudSaveJson(thunk::CloudSave{})}}));
  EXPECT_EQ(Service().PrimaryId(), "profile-linked");
  EXPECT_EQ(Field(7, "oldId"), "profile-poor");
}

TEST_F(CloudSaveProtocolTest, UnauthorizedForgetsIdAndSecretKeepsTheRecordsAndTheNextLoadRegisters) {
  Registered();
  // A value set only in memory, to show that losing the id leaves the player's progress alone.
  Records().playerData.coins = 4321;
  engine::LogCapture log;
  Service().SaveInCloud();
  // This body has no status field.
  Answer(2, {{"error", "unauthorized"}}, 401);
  EXPECT_TRUE(log.Contains("[CloudSaveService] error: unauthorized"));
  EXPECT_EQ(Service().PrimaryId(), "");
  EXPECT_FALSE(engine::Preferences::Main().HasKey("PrimaryKey"));
  EXPECT_FALSE(engine::Preferences::Main().HasKey("CloudSecret"));
  EXPECT_EQ(Records().playerData.coins, 4321);
  // With id and secret gone, the request looks like that of a new device, which the server answers
  // by registering.
  Service().DownloadFromCloud();
  EXPECT_EQ(Field(3, "id"), "");
  EXPECT_EQ(Header(3, "Authorization"), "<absent>");
}

TEST_F(CloudSaveProtocolTest, AnUnreachableServerSetsReadyAtOnceAndLaterSavesGoOneAtATime) {
  Wrapper().SetIdfa("idfa-1");
  Fail(1);
  EXPECT_TRUE(Wrapper().Ready());
  // A failed load counts as synced too, so the next save goes out as a save and doesn't turn into
  // another load.
  EXPECT_TRUE(Service().Synced());
  Service().SaveInCloud();
  Service().SaveInCloud();
  EXPECT_EQ(Count(), 2);
  // A time-out frees the queue just as an answer does; otherwise the waiting save would never be
  // sent.
  Fail(2, HttpAnswer::State::TimedOut);
  ASSERT_EQ(Count(), 3) << "the queued save runs once the first ends";
  EXPECT_EQ(Path(3), "/save");
}

}  // namespace
