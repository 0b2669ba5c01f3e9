// The cloud state's vote, judgement, restore and patch, through the client's answers.
#include <gtest/gtest.h>

#include <functional>

#include "CloudSaveFixture.h"
#include "core/hub/GameManager.h"
#include "engine/log/Log.h"
#include "engine/storage/Preferences.h"
#include "progression/RewardWindow.h"
#include "screens/GuiManager.h"
#include "core/hub/ServiceProvider.h"

namespace {

using thunk::CloudSave;
using thunk::CloudSaveJson;
using thunk::CloudSaveStatePatch;
using thunk::CloudSaveStatus;
using thunk::ItemState;

// The fixture starts from a returning player with 250 coins whose local cloud timestamp is 500. A
// test feeds a server answer in through Loaded, then looks at the records, the reward window or
// the next request. The timestamps in the tests are read against that 500: 900 is a newer server
// state, 500 an equal one and 100 an older one.
class CloudSaveRestoreTest : public test::CloudSaveSceneTest {
 protected:
  // The order counts. The player is stored before Boot, and the id and secret are in the
  // preferences before SetIdfa leads to request 1. That request is answered with ERROR so that it
  // is over before a test sends a load of its own.
  void SetUp() override {
    StoreReturningPlayer(250);
    Boot(3);
    engine::Preferences::Main().SetString("PrimaryKey", "profile-0001");
    engine::Preferences::Main().SetString("CloudSecret", "s3cret");
    Records().playerDataU11.cloudSaveTime = 500;
    Wrapper().SetIdfa("idfa-1");
    Answer(1, Status(CloudSaveStatus::ERROR));
  }
  // The server answers a load for this profile.
  void Loaded(const std::string& state, int64_t timestamp, const std::string& patch = "") {
    Service().DownloadFromCloud();
    // The state and the patch travel as JSON text inside the answer, not as nested objects, so a
    // test can pass text that does not decode. Without a patch the statePatch key is left out
    // altogether.
    engine::Json answer = {{"id", "profile-0001"}, {"timestamp", timestamp}, {"state", state}};
    if (!patch.empty()) answer["statePatch"] = patch;
    Answer(Count(), Status(CloudSaveStatus::LOADED, answer));
  }
  // Boils the records down to one comparable string: the start of the save that would be built
  // from them, the stored cloud timestamp, and R or - for a waiting restore. A rejected state must
  // leave all three parts as they were.
  std::string Snapshot() {
    return thunk::CloudSaveJson(Wrapper().BuildCloudSave()).substr(0, 900) +
           std::to_string(Records().playerDataU11.cloudSaveTime) + (Manager().NeedCloudRestore ? "R" : "-");
  }
  // What the gift window shows or holds, and the applied patch ids.
  thunk::RewardWindow& Rewards() { return *thunk::ServiceProvider::RewardWindow(); }
};

// ResolveId decides in three steps. A side that alone has no-ads wins, then the side with more
// weapons, and only with both equal do the ten fields vote. The cloud needs a positive total
// there; zero keeps the local id.
TEST_F(CloudSaveRestoreTest, TheConflictVote) {
  // The ten voting fields, as setters on the records and on a cloud state.
  using Local = std::function<void(thunk::PlayerDataCollectorModule&)>;
  using Cloud = std::function<void(CloudSave&)>;
  // Each pair sets the same field on either side, so a row can hand the lead to the cloud or to
  // the records by index. The value 9 is ahead of the untouched field on the other side.
  const std::pair<Local, Cloud> fields[] = {
      {[](auto& r) { r.playerData.treesMaxHeight = 9; }, [](CloudSave& c) { c.treesMaxHeight = 9; }},
      {[](auto& r) { r.playerData.treesFlagHeight = 9; }, [](CloudSave& c) { c.treesFlagHeight = 9; }},
      {[](auto& r) { r.playerData.endlessTotalObjects = 9; }, [](CloudSave& c) { c.endlessTotalObjects = 9; }},
      {[](auto& r) { r.playerData.meditationMaxThrust = 9; }, [](CloudSave& c) { c.meditationMaxThrust = 9; }},
      {[](auto& r) { r.playerData.targetMaxCombo = 9; }, [](CloudSave& c) { c.targetMaxCombo = 9; }},
      {[](auto& r) { r.playerDataU2.allEarnedCoins = 9; }, [](CloudSave& c) { c.allEarnedCoins = 9; }},
      {[](auto& r) { r.playerDataU2.raceWeaponsIndex = 9; }, [](CloudSave& c) { c.raceWeaponsIndex = 9; }},
      {[](auto& r) { r.playerDataU4.fightLevel = 9; }, [](CloudSave& c) { c.fightLevel = 9; }},
      {[](auto& r) { r.playerDataU7.boomLevel = 9; }, [](CloudSave& c) { c.boomLevel = 9; }},
      {[](auto& r) { r.playerDataU7.boomRocketsCount = 9; }, [](CloudSave& c) { c.boomRocketsCount = 9; }},
  };
  // The two lead counts share the ten fields, so their sum must not pass 10. With 3 cloud leads
  // and 3 local ones the total is 3 - 3 = 0 and the local id stays; with 3 and 2 it is +1 and the
  // cloud wins.
  const struct {
    const char* what;
    bool localNoAds, cloudNoAds;
    int localWeapons, cloudWeapons;
    int cloudLeads, localLeads;  // voting fields where that side is ahead
    const char* winner;
  } cases[] = {
      {"local no-ads beats far more cloud progress", true, false, 1, 9, 10, 0, "local"},
      {"cloud no-ads wins", false, true, 5, 1, 0, 10, "cloud"},
      {"both no-ads: the weapon count decides", true, true, 2, 3, 0, 5, "cloud"},
      {"more local weapons", false, false, 3, 2, 8, 0, "local"},
      {"equal weapons, +3 against -3 keeps the local id", false, false, 2, 2, 3, 3, "local"},
      {"equal weapons, +1 in total gives the cloud", false, false, 2, 2, 3, 2, "cloud"},
      {"a tie of equal fields keeps the local id", false, false, 2, 2, 0, 0, "local"},
  };
  for (const auto& c : cases) {
    // Without the reset, the weapons and leads of the row before would still count in this one.
    Records().ResetAllPlayerData();
    Records().playerData.noAds = c.localNoAds;
    // The ids start at 2 and do not repeat, so the list's length is the weapon count: 3 gives 2, 3
    // and 4.
    for (int i = 0; i < c.localWeapons; ++i) Records().playerData.allWeapons.push_back(i + 2);
    CloudSave cloud;
    cloud.noAds = c.cloudNoAds;
    for (int i = 0; i < c.cloudWeapons; ++i) cloud.allWeapons.push_back(i + 2);
    for (int i = 0; i < c.cloudLeads; ++i) fields[i].second(cloud);
    // Starts where the cloud's fields ended, so no field is set on both sides. For 3 and 2 the
    // cloud leads in fields 0 to 2 and the records in 3 and 4.
    for (int i = c.cloudLeads; i < c.cloudLeads + c.localLeads; ++i) fields[i].first(Records());
    EXPECT_EQ(Wrapper().ResolveId("local", "cloud", CloudSaveJson(cloud)), c.winner) << c.what;
  }
  // Negative coins make the state undecodable, and the empty result names neither id.
  EXPECT_EQ(Wrapper().ResolveId("local", "cloud", "{\"coins\":-5}"), "") << "an unreadable state keeps nothing";
}

// The restore has two stages: the load keeps the state and raises NeedCloudRestore, and
// SetStateData then merges it into the records and stores the timestamp.
TEST_F(CloudSaveRestoreTest, AtTheSplashCoinsAreTheCloudsPlusOneWeaponsOnlyOpenAndNoAdsOnlySwitchesOn) {
  Records().playerData.noAds = true;
  // Slot by slot against the cloud's list: Selected and Open stay although the cloud says Closed,
  // the third opens but does not become selected although the cloud selected it, and the fourth
  // opens.
  Records().playerData.weaponStates = {ItemState::Selected, ItemState::Open, ItemState::Closed, ItemState::Closed};
  Records().playerData.weaponsAdsPrice = {0, 3, 3};
  CloudSave cloud = CloudState(900);
  cloud.noAds = false;
  cloud.weaponStates = {1, 1, 2, 0};  // Closed, Closed, Selected, Open
  // The cloud's list is shorter than the local one. Its two prices replace the first two local
  // ones, and the third keeps its 3.
  cloud.weaponsAdsPrice = {0, 1};
  cloud.allWeapons = {2, 3, 3, 4};
  cloud.fightLevel = 2;
  Loaded(CloudSaveJson(cloud), 900);
  EXPECT_TRUE(Manager().NeedCloudRestore);
  EXPECT_EQ(Records().playerDataU11.cloudSaveTime, 500) << "stored once the restore is settled";
  Wrapper().SetStateData();
  const auto& d = Records().playerData;
  // The cloud's 900 plus one; the 250 local coins are replaced, not added.
  EXPECT_EQ(d.coins, 901);
  EXPECT_TRUE(d.noAds) << "a restore never switches no-ads off";
  EXPECT_EQ(d.weaponStates,
            (std::vector<ItemState>{ItemState::Selected, ItemState::Open, ItemState::Open, ItemState::Open}));
  EXPECT_EQ(d.weaponsAdsPrice, (std::vector<float>{0, 1, 3}));
  EXPECT_EQ(d.allWeapons, (std::vector<int>{2, 3, 4})) << "each weapon once";
  EXPECT_EQ(Records().playerDataU4.fightLevel, 2);
  EXPECT_EQ(Records().playerDataU11.cloudSaveTime, 900);
  EXPECT_TRUE(Wrapper().Restored());
  EXPECT_EQ(Records().playerDataU11.firstDateState, thunk::GameManager::kFinishedState);
}

// A patch is handled apart from the restore: with equal timestamps the state is turned down, yet
// the gold that came with it is granted.
TEST_F(CloudSaveRestoreTest, EqualTimestampsGrantThePatchAtOnceAndAForcedLoadOffersTheRestore) {
  engine::LogCapture log;
  CloudSaveStatePatch gold{.id = "p-gold", .hasCustomResources = true, .gold = 100};
  Loaded(CloudSaveJson(CloudState(1)), 500, thunk::CloudSaveStatePatchJson(gold));
  EXPECT_TRUE(log.Contains("[CloudSaveWrapper] cloud save time are equal or local is newer"));
  EXPECT_TRUE(log.Contains("[CloudSaveWrapper] abort restoring"));
  EXPECT_FALSE(Manager().NeedCloudRestore);
  ASSERT_TRUE(Rewards().openPrize);
  EXPECT_EQ(Rewards().openPrize->coinsAmount, 100);

  // The new id matters, since a patch id that was applied before is not applied again.
  CloudSaveStatePatch force{.id = "p-force", .hasStateParams = true, .forceLoad = true};
  Loaded(CloudSaveJson(CloudState(1)), 500, thunk::CloudSaveStatePatchJson(force));
  EXPECT_TRUE(Manager().NeedCloudRestore) << "forced although the timestamps are equal";

  // An older server state is offered like a newer one.
  Manager().NeedCloudRestore = false;
  // The flag was lowered just before, so a true value can only come from this load and not from
  // the forced one.
  Loaded(CloudSaveJson(CloudState(1)), 100);
  EXPECT_TRUE(Manager().NeedCloudRestore);
}

// The patch id is what makes a grant happen once. A resend with a known id adds no prize but is
// confirmed again, because the server may not have heard the first confirmation.
TEST_F(CloudSaveRestoreTest, AKnifeAndGoldPatchGrantsOnlyTheWeaponAndOnlyOnceWhateverTheServerResends) {
  CloudSaveStatePatch patch{.id = "p-knife", .hasCustomResources = true, .gold = 100, .knife = 5};
  const std::string text = thunk::CloudSaveStatePatchJson(patch);
  Loaded(CloudSaveJson(CloudState(1)), 500, text);
  ASSERT_TRUE(Rewards().openPrize);
  EXPECT_EQ(Rewards().openPrize->prizeType, thunk::PrizeType::Knife);
  // The patch counts knives from 1 and the prize from 0, so knife 5 becomes index 4.
  EXPECT_EQ(Rewards().openPrize->knifeIndex, 4);
  EXPECT_EQ(Rewards().Pending(), 1u) << "no coin prize besides";
  ASSERT_EQ(Path(Count()), "/resolve");
  // The resolve is lost (the server stops), and the next load sends the patch again.
  Fail(Count());
  Loaded(CloudSaveJson(CloudState(1)), 500, text);
  EXPECT_EQ(Rewards().Pending(), 1u) << "granted once";
  EXPECT_EQ(Path(Count()), "/resolve") << "confirmed again";
  EXPECT_EQ(Field(Count(), "statePatch"), "p-knife");
  EXPECT_EQ(Wrapper().AppliedPatchIds(), std::vector<std::string>{"p-knife"});

  // Knife numbers outside 1 to count - 1 grant no weapon; gold is capped.
  for (int knife : {-3, 0, Manager().GetAllWeaponsCount(), 100000}) {
    // Each number gets an id of its own, so the once-only rule for p-knife cannot be what keeps
    // the pending count at one.
    CloudSaveStatePatch bad{.id = "k" + std::to_string(knife), .hasCustomResources = true, .knife = knife};
    Loaded(CloudSaveJson(CloudState(1)), 500, thunk::CloudSaveStatePatchJson(bad));
    EXPECT_EQ(Rewards().Pending(), 1u) << knife;
  }
  CloudSaveStatePatch rich{.id = "rich", .hasCustomResources = true, .gold = 100'000'000};
  Loaded(CloudSaveJson(CloudState(1)), 500, thunk::CloudSaveStatePatchJson(rich));
  EXPECT_EQ(Rewards().Pending(), 1u);
}

TEST_F(CloudSaveRestoreTest, WhileARestoreWaitsSavesAreHeldAndThePopUpDeclinedStoresTheTimestampAndSends) {
  Loaded(CloudSaveJson(CloudState(7000)), 900);
  ASSERT_TRUE(Wrapper().RestorePending());
  thunk::GuiManager& gui = *thunk::ServiceProvider::GuiManager();
  gui.CloudSaveRestorePopUp();
  // Counted after the pop-up is opened, so the difference below comes from SaveInCloud and the
  // exit button alone.
  const int before = Count();
  Service().SaveInCloud();
  EXPECT_EQ(Count(), before) << "the waiting state is not overwritten";
  gui.ButtonRestoreCloudSaveExit();
  EXPECT_TRUE(Records().playerDataU3.allowUpload);
  EXPECT_EQ(Records().playerDataU11.cloudSaveTime, 900);
  ASSERT_EQ(Count(), before + 1);
  EXPECT_EQ(Path(Count()), "/save");
  // Declining takes over the server's timestamp before the save goes out, so the request carries
  // 900 and not the old 500.
  EXPECT_EQ(Field(Count(), "timestamp"), "900");
  EXPECT_EQ(Records().playerData.coins, 250) << "declined: the records stay";
}

TEST_F(CloudSaveRestoreTest, AStateThatDoesNotDecodeLeavesTheRecordsUnchanged) {
  // A well-formed state apart from its size: the one string holds 2 MiB.
  std::string big = "{\"coins\":5,\"saveTimeString\":\"" + std::string(2 * 1024 * 1024, 'x') + "\"}";
  std::string million = "{\"allWeapons\":[2";
  for (int i = 0; i < 1000000; ++i) million += ",2";
  million += "]}";
  // Decoding is strict and converts nothing: a number in quotes, 1 for a boolean, a nested array
  // or an object wrapped in a string all fail. Weapon ids 0, 127 and -1 and weapon state 7 fail by
  // their value.
  const std::string cases[] = {
      R"({"coins":"900"})",          R"({"noAds":1})",           million,
      R"({"allWeapons":[0]})",       R"({"allWeapons":[127]})",  R"({"allWeapons":[-1]})",
      R"({"weaponStates":[7]})",     R"({"coins":-5})",          big,
      R"({"coins":[[[[[900]]]]]})",  "\"{\\\"coins\\\":900}\"",  "not json",
  };
  const std::string before = Snapshot();
  const engine::Json records = StoredRecord("save1");
  engine::LogCapture log;
  for (const std::string& state : cases) {
    // 900 is newer than the local 500, so the timestamp gives no reason to turn the state down;
    // what stops it is the decoding.
    Loaded(state, 900);
    EXPECT_EQ(Snapshot(), before) << state.substr(0, 60);
  }
  // Exactly one failure line for each case shows that every state was turned down by the decoder.
  EXPECT_EQ(log.CountPrefix("Failed to deserialize cloudsave. Reason: "), static_cast<int>(std::size(cases)));
  EXPECT_FALSE(Wrapper().KeptCloudSave());
  EXPECT_EQ(StoredRecord("save1"), records);
}

}  // namespace
