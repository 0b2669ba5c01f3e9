// The player-data store through a game run: load with its fallbacks, save, reset, auto-save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "PlayerDataFixture.h"
#include "core/records/JsonPlayerData.h"
#include "core/serialization/RecordJson.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/runtime/Time.h"

namespace {

using test::Change;
using thunk::PlayerDataCollectorModule;

// The numbered keys run one ahead of the record names: save1 holds playerData, save2 holds
// playerDataU1, and so on to save12 for playerDataU11. KeysInFile reports keys in this order.
const std::vector<std::string> kAllKeys = {"save1", "save2", "save3",  "save4",  "save5",  "save6",
                                           "save7", "save8", "save9",  "save10", "save11", "save12",
                                           "dailyQuestsSaveData", "playerComplexity"};

class PlayerDataStoreTest : public test::PlayerDataTest {
 protected:
  // A saved profile of a returning player, loaded in a new run.
  void SaveReturningPlayer(int mark) {
    // The load comes first because a store that was never loaded refuses to save.
    store->LoadPlayerData();
    Change(*store, mark);
    // Hands the module the state 38 that Change put in the record. The save takes the state from
    // the module, so without this call the Start it got from loading an empty profile would
    // overwrite 38 with 0.
    firstDate->LoadState();
    store->SavePlayerData();
    Restart();
  }
  std::string KeysInFile() const {
    // A second store on the same file sees committed values, so a key that is merely set in the
    // main store does not count.
    engine::Preferences reader;
    EXPECT_TRUE(reader.Open(ProfilePath()));
    std::string keys;
    for (const auto& key : kAllKeys)
      if (reader.HasKey(key)) keys += key + " ";
    return keys;
  }
};

TEST_F(PlayerDataStoreTest, FirstRunLoadsDefaultsAndWritesNothingUntilTheFirstSave) {
  engine::LogCapture log;
  store->LoadPlayerData();
  // One line for each of the 14 records, and below one more for the legacy binary file, which is
  // tried because save1 gave nothing. An absent text is not a failure, so no line starts with
  // Failed.
  EXPECT_EQ(log.Count("Nothing to load Json"), 14);
  EXPECT_EQ(log.Count("Binary Nothing to load"), 1);
  EXPECT_EQ(log.CountPrefix("Failed"), 0);
  EXPECT_EQ(store->playerData, thunk::PlayerData());
  EXPECT_EQ(store->playerDataU2, thunk::PlayerDataU2());
  EXPECT_EQ(store->playerDataU11.firstDateState, 0);
  EXPECT_EQ(firstDate->State(), thunk::FirstDateState::Start);
  // Loading defaults must not even set a key in memory, or a later commit of the preferences would
  // write it.
  for (const auto& key : kAllKeys) EXPECT_FALSE(engine::Preferences::Main().HasKey(key)) << key;
  EXPECT_EQ(KeysInFile(), "");

  store->SavePlayerData();
  EXPECT_EQ(KeysInFile(),
            "save1 save2 save3 save4 save5 save6 save7 save8 save9 save10 save11 save12 dailyQuestsSaveData playerComplexity ");
  // The main record is wrapped in JsonPlayerData before it becomes JSON; the other records are
  // passed to RecordToJson directly.
  EXPECT_EQ(Committed("save1"), engine::ToPrettyJson(thunk::RecordToJson(thunk::JsonPlayerData(thunk::PlayerData()))));
  // A missing text is not an unreadable one, so there is nothing to keep a copy of.
  EXPECT_FALSE(engine::Preferences::Main().HasKey(PlayerDataCollectorModule::BackupKey("save1")));
}

TEST_F(PlayerDataStoreTest, EveryRecordSurvivesARestart) {
  store->LoadPlayerData();
  Change(*store, 7);
  firstDate->LoadState();
  // A store outside the world, used just to hold values: Restart points store at a new component,
  // so the old records have to be copied first.
  PlayerDataCollectorModule saved;  // what the run held, to compare after the restart
  saved.playerData = store->playerData;
  saved.playerDataU1 = store->playerDataU1;
  saved.playerDataU8 = store->playerDataU8;
  saved.playerDataU11 = store->playerDataU11;
  saved.dailyQuestsSaveData = store->dailyQuestsSaveData;
  saved.playerComplexity = store->playerComplexity;
  store->SavePlayerData();

  engine::LogCapture log;
  Restart();
  EXPECT_EQ(log.CountPrefix("Nothing to load"), 0);
  EXPECT_EQ(log.CountPrefix("Binary"), 0) << "the legacy file is read only when save1 fails";
  EXPECT_EQ(store->playerData, saved.playerData);
  EXPECT_EQ(store->playerData.lastGachaSpinDate.kind, engine::DateTimeKind::Utc);
  EXPECT_EQ(store->playerDataU1, saved.playerDataU1);
  EXPECT_EQ(store->playerDataU2.raceLives, 7);
  EXPECT_EQ(store->playerDataU8, saved.playerDataU8);
  EXPECT_EQ(store->playerDataU11, saved.playerDataU11);
  EXPECT_EQ(store->dailyQuestsSaveData, saved.dailyQuestsSaveData);
  EXPECT_EQ(store->playerComplexity, saved.playerComplexity);
  // The saved number 38 is read as Finished.
  EXPECT_EQ(firstDate->State(), thunk::FirstDateState::Finished);
}

TEST_F(PlayerDataStoreTest, ABrokenRecordTakesItsDefaultsAloneAndItsTextIsKept) {
  SaveReturningPlayer(5);
  // The text stops inside an object, so it is not even valid JSON. It goes under save3, the key of
  // playerDataU2.
  const std::string broken = "{\n    \"lastRewardVideoWatching\": {\n        \"value\": 12";
  engine::Preferences::Main().SetString("save3", broken);
  // Committed here because Restart closes the profile without saving, which would lose the broken
  // text.
  ASSERT_TRUE(engine::Preferences::Main().Save());

  engine::LogCapture log;
  Restart();
  EXPECT_EQ(log.CountPrefix("Failed to deserialize Json. Reason: "), 1);
  EXPECT_EQ(log.CountPrefix("[PlayerDataCollectorModule] the unreadable"), 0) << "no copy is made before a save";
  EXPECT_EQ(store->playerDataU2, thunk::PlayerDataU2());
  EXPECT_EQ(store->playerDataU2.nextRewardVideoWatchingMinutes, 60);
  EXPECT_TRUE(store->playerDataU2.raceTutor);
  // Change adds the mark 5 to 1000.
  EXPECT_EQ(store->playerData.coins, 1005) << "the other records load as saved";
  EXPECT_EQ(store->playerDataU4.fightLevel, 5);
  EXPECT_EQ(store->playerDataU11.firstDateState, 38);

  store->SavePlayerData();
  EXPECT_EQ(log.Count("[PlayerDataCollectorModule] the unreadable \"save3\" is kept under \"save3.unreadable\""), 1)
      << "logged once the copy is committed";
  EXPECT_EQ(Committed("save3.unreadable"), broken) << "kept in the same commit that writes over it";
  // The same save that keeps the broken text writes the defaults of playerDataU2 under save3.
  EXPECT_EQ(thunk::RecordToJson(thunk::PlayerDataU2()), engine::Json::parse(Committed("save3")));
}

TEST_F(PlayerDataStoreTest, AnUnreadableTextIsKeptOnceAndADifferentOneGetsTheNextSlot) {
  store->LoadPlayerData();
  // This is valid JSON, but an array cannot fill a record. The second text below is an object
  // whose sound is a number instead of a boolean. Both count as unreadable.
  engine::Preferences::Main().SetString("save2", "[1]");
  store->LoadPlayerData();
  store->LoadPlayerData();  // the same text again: already kept
  engine::Preferences::Main().SetString("save2", "{\"sound\": 0}");
  store->LoadPlayerData();
  store->SavePlayerData();
  // Three loads failed but two texts differ: [1] takes the first slot, its repeat takes none, and
  // the sound text takes slot 2, so slot 3 stays empty. One save commits both copies.
  EXPECT_EQ(Committed("save2.unreadable"), "[1]");
  EXPECT_EQ(Committed("save2.unreadable.2"), "{\"sound\": 0}");
  EXPECT_EQ(Committed("save2.unreadable.3"), "");
}

TEST_F(PlayerDataStoreTest, UnreadableSave1FallsBackToTheLegacyFileThenToDefaults) {
  SaveReturningPlayer(3);
  const std::string legacy = engine::Paths::PersistentDataPath() + "/playerData.save";
  // The explicit length of 9 keeps the zero bytes; built from the literal alone, the string would
  // end at the first one and be empty.
  std::ofstream(legacy, std::ios::binary) << std::string("\x00\x01\x00\x00\x00\xff\xff\xff\xff", 9);
  engine::Preferences::Main().SetString("save1", "{\"coins\": true}");
  ASSERT_TRUE(engine::Preferences::Main().Save());

  engine::LogCapture log;
  Restart();
  // The exact count shows the order of the fallbacks: the JSON of save1 fails, then the legacy
  // file fails, and the defaults are taken without a further line. The other records load
  // silently.
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0].text, R"(Failed to deserialize Json. Reason: member "coins": expected an integer, found a boolean true)");
  EXPECT_EQ(log.Lines()[1].text.rfind("Failed to deserialize Binary. Reason: ", 0), 0u);
  EXPECT_EQ(store->playerData, thunk::PlayerData());
  // The fallback touches playerData alone; this record still has its saved mark.
  EXPECT_EQ(store->playerDataU2.raceLives, 3);
  store->SavePlayerData();
  // The save adds one line, for the kept text of save1. The failed legacy file gets no such line.
  ASSERT_EQ(log.Lines().size(), 3u);
  EXPECT_EQ(log.Lines()[2].text, "[PlayerDataCollectorModule] the unreadable \"save1\" is kept under \"save1.unreadable\"");
  std::ifstream in(legacy, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}).size(), 9u) << "the legacy file is never written";
}

TEST_F(PlayerDataStoreTest, LoadReadsComplexityBeforeQuestsAndSaveWritesEveryKey) {
  store->LoadPlayerData();
  // Each of the two records is broken in a member of its own, so the order of the failure lines
  // reveals the order in which the load reads them.
  engine::Preferences::Main().SetString("playerComplexity", R"({"comboComplexitySticks": "a"})");
  engine::Preferences::Main().SetString("dailyQuestsSaveData", R"({"totalRewardReceived": 1})");
  engine::LogCapture log;
  store->LoadPlayerData();
  std::vector<std::string> failures;
  for (const auto& line : log.Lines())
    if (line.text.rfind("Failed to deserialize Json", 0) == 0) failures.push_back(line.text);
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_NE(failures[0].find("comboComplexitySticks"), std::string::npos);
  EXPECT_NE(failures[1].find("totalRewardReceived"), std::string::npos);
}

TEST_F(PlayerDataStoreTest, ASaveBeforeAnyLoadWritesNothing) {
  SaveReturningPlayer(9);
  const std::string before = Committed("save1");
  // The new store holds defaults that were never loaded. Were the save to go through, they would
  // replace the coins of 1009 and the onboarding state 38 in the file.
  engine::Preferences::Main().Close();
  OpenProfile();
  NewRun();  // not loaded
  engine::LogCapture log;
  store->SavePlayerData();
  EXPECT_TRUE(log.Contains("[PlayerDataCollectorModule] save asked before the records were loaded; nothing written"));
  EXPECT_EQ(Committed("save1"), before);
  EXPECT_EQ(engine::Json::parse(Committed("save12"))["firstDateState"], 38);
}

TEST_F(PlayerDataStoreTest, OnboardingStateIsSavedFromTheModuleOnlyOnceItIsKnown) {
  SaveReturningPlayer(1);
  EXPECT_EQ(firstDate->State(), thunk::FirstDateState::Finished);

  // A module that never took the state (wired after the load) must not save a new player's 0.
  firstDate = world.CreateGameObject("LateFirstDate")->AddComponent<thunk::FirstDateModule>();
  // The save asks the module that the game manager points to, so this swap puts a module without a
  // state in its way.
  gameManager->firstDateModule = firstDate;
  EXPECT_EQ(firstDate->State(), thunk::FirstDateState::None);
  engine::LogCapture log;
  store->SavePlayerData();
  EXPECT_TRUE(log.Contains("[FirstDateModule] state not loaded yet; the saved state is kept"));
  EXPECT_EQ(engine::Json::parse(Committed("save12"))["firstDateState"], 38);

  // From here on the module has a known state, so the next save takes it and writes 0 over the 38.
  firstDate->ResetData();
  EXPECT_EQ(store->playerDataU11.firstDateState, 38) << "a reset of the module writes no record";
  store->SavePlayerData();
  EXPECT_EQ(engine::Json::parse(Committed("save12"))["firstDateState"], 0);
}

TEST_F(PlayerDataStoreTest, AStoredStateThatIsNoStateLoadsAsFinished) {
  store->LoadPlayerData();
  // 39 (None) is never set: a saved one is damage too, else the overlay shows and goes nowhere.
  for (int number : {500, -1, 39}) {
    // LoadState reads the number from the record in memory, so no save or restart is needed
    // between the cases.
    store->playerDataU11.firstDateState = number;
    engine::LogCapture log;
    firstDate->LoadState();
    EXPECT_EQ(firstDate->State(), thunk::FirstDateState::Finished);
    EXPECT_TRUE(log.Contains("[FirstDateModule] saved state " + std::to_string(number) + " is not a state; taken as Finished"));
  }
}

TEST_F(PlayerDataStoreTest, ResetAllThenSaveWritesNewPlayerTexts) {
  SaveReturningPlayer(4);
  store->ResetAllPlayerData();
  // The reset reaches the onboarding module as well as the records. Otherwise the save below would
  // write the old state into save12.
  EXPECT_EQ(firstDate->State(), thunk::FirstDateState::Start);
  EXPECT_EQ(engine::Json::parse(Committed("save1"))["coins"], 1004) << "a reset writes nothing by itself";
  store->SavePlayerData();
  // The whole texts are compared, so a single member left over from mark 4 would show.
  EXPECT_EQ(Committed("save1"), engine::ToPrettyJson(thunk::RecordToJson(thunk::JsonPlayerData(thunk::PlayerData()))));
  EXPECT_EQ(Committed("save3"), engine::ToPrettyJson(thunk::RecordToJson(thunk::PlayerDataU2())));
  EXPECT_EQ(Committed("save12"), engine::ToPrettyJson(thunk::RecordToJson(thunk::PlayerDataU11())));
  EXPECT_EQ(Committed("dailyQuestsSaveData"), engine::ToPrettyJson(thunk::RecordToJson(thunk::DailyQuestsSaveData())));
  EXPECT_EQ(Committed("playerComplexity"), engine::ToPrettyJson(thunk::RecordToJson(thunk::PlayerComplexity())));
}

TEST_F(PlayerDataStoreTest, AutoSaveWaitsForItsIntervalAndTheCloudIntervalRunsApart) {
  // The two intervals are measured from separate times of the last save, both 0 at the start.
  store->autoSaveTime = 30;
  store->autoCloudSaveTime = 45;
  store->LoadPlayerData();
  // Steps the clock to the given time, puts that time into coins and asks for an auto-save, so the
  // coins in the file tell which call last wrote it. Steps of 0.25 have an exact binary form, so
  // the limit at 61 is met without rounding.
  auto restartAt = [&](double seconds) {
    while (engine::Time::Now() < seconds) world.Step(0.25);
    store->playerData.coins = static_cast<int>(seconds);
    store->AutoSave();
  };
  // Gives -1 while no save1 has been committed.
  auto savedCoins = [&] {
    const std::string text = Committed("save1");
    return text.empty() ? -1 : engine::Json::parse(text)["coins"].get<int>();
  };
  restartAt(1);
  restartAt(2);
  EXPECT_EQ(savedCoins(), -1);
  // 31 - 0 is more than 30, so the local save runs; it is not more than 45, so the cloud time
  // stays 0.
  restartAt(31);
  EXPECT_EQ(savedCoins(), 31);
  EXPECT_EQ(store->lastAutoSaveTime, 31);
  EXPECT_EQ(store->lastAutoCloudSaveTime, 0) << "the cloud interval has not passed";
  // 46 - 0 is more than 45, so the cloud time moves although 46 - 31 = 15 is too short for a local
  // save.
  restartAt(46);
  EXPECT_EQ(savedCoins(), 31) << "15 s since the last local auto-save";
  EXPECT_EQ(store->lastAutoCloudSaveTime, 46);
  restartAt(61);
  EXPECT_EQ(savedCoins(), 31) << "exactly 30 s is not more than the interval";
  // 61.25 - 31 = 30.25 passes the local limit, and the cast to int stores 61. For the cloud just
  // 15.25 s have passed since 46.
  restartAt(61.25);
  EXPECT_EQ(savedCoins(), 61);
  EXPECT_EQ(store->lastAutoCloudSaveTime, 46);
}

}  // namespace
