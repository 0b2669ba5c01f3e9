#pragma once
// Owner of every saved player record for the whole run: the twelve player records, the
// adaptive-difficulty record and the quest day. Loads them once at start-up (a record that
// cannot be read takes its new-player defaults, and its unreadable text is first copied to
// "<key>.unreadable", committed with the save that writes over it), saves all of them in one
// transaction of the preferences store, resets them, and saves on restarts after set
// intervals.
//
// The records are plain fields that other parts change in place. They exist from the first
// LoadPlayerData (or ResetAllPlayerData) on; before that a save writes nothing, so defaults
// can never be saved over a profile that was not read. A reset replaces a record's contents
// by its defaults: keep this module, not a record, across a reset.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/records/DailyQuestsSaveData.h"
#include "core/records/PlayerComplexity.h"
#include "core/records/PlayerData.h"
#include "core/records/PlayerDataU1.h"
#include "core/records/PlayerDataU10.h"
#include "core/records/PlayerDataU11.h"
#include "core/records/PlayerDataU2.h"
#include "core/records/PlayerDataU3.h"
#include "core/records/PlayerDataU4.h"
#include "core/records/PlayerDataU5.h"
#include "core/records/PlayerDataU6.h"
#include "core/records/PlayerDataU7.h"
#include "core/records/PlayerDataU8.h"
#include "core/records/PlayerDataU9.h"
#include "engine/base/Object.h"
#include "engine/object/Component.h"

namespace thunk {

class DataManager;

class PlayerDataCollectorModule : public engine::Component {
 public:
  PlayerDataCollectorModule();
  ~PlayerDataCollectorModule() override;

  // Loads every record, with the fallbacks to the legacy file and to new-player defaults.
  void LoadPlayerData();
  // Writes every record under its key and commits them together; nothing before a load.
  void SavePlayerData();
  // Posts the state to the cloud-save server; not wired until the online services exist.
  void SaveInCloud();
  // On a restart of play: saves when more than autoSaveTime seconds of frame time have
  // passed since the last auto-save, and posts to the cloud after autoCloudSaveTime.
  void AutoSave();

  // Replaces every record by its new-player default; writes nothing.
  void ResetAllPlayerData();
  void ResetPlayerData();  // then ResetGeneratorData
  void ResetPlayerDataU1();
  void ResetPlayerDataU2();
  void ResetPlayerDataU3();
  void ResetPlayerDataU4();
  void ResetPlayerDataU5();
  void ResetPlayerDataU6();
  void ResetPlayerDataU7();
  void ResetPlayerDataU8();
  void ResetPlayerDataU9();
  void ResetPlayerDataU10();
  void ResetPlayerDataU11();  // then ResetFirstDateData
  void ResetPlayerComplexity();
  void ResetDailyQuestsSaveData();
  void ResetGeneratorData();
  void ResetFirstDateData();

  bool HasRecords() const { return hasRecords_; }
  // Whether the last load read the onboarding record ("save12") from the store.
  bool OnboardingRecordLoaded() const { return onboardingRecordLoaded_; }

  // Keys of the store, in save order.
  static constexpr const char* PlayerDataKeys[12] = {"save1", "save2", "save3", "save4",  "save5",  "save6",
                                                     "save7", "save8", "save9", "save10", "save11", "save12"};
  static constexpr const char* DailyQuestsKey = "dailyQuestsSaveData";
  static constexpr const char* PlayerComplexityKey = "playerComplexity";
  // Where the unreadable text of key is kept ("save3.unreadable", then ".2", ".3", ...).
  static std::string BackupKey(const std::string& key, int n = 1);

  // Set in the scene: seconds between two local auto-saves and between two cloud posts.
  float autoSaveTime = 30;
  float autoCloudSaveTime = 300;

  PlayerData playerData;
  PlayerDataU1 playerDataU1;
  PlayerDataU2 playerDataU2;
  PlayerDataU3 playerDataU3;
  PlayerDataU4 playerDataU4;
  PlayerDataU5 playerDataU5;
  PlayerDataU6 playerDataU6;
  PlayerDataU7 playerDataU7;
  PlayerDataU8 playerDataU8;
  PlayerDataU9 playerDataU9;
  PlayerDataU10 playerDataU10;
  PlayerDataU11 playerDataU11;
  DailyQuestsSaveData dailyQuestsSaveData;
  PlayerComplexity playerComplexity;

  // A part of the game that keeps its own state in the records, wired by the scene builder:
  // it reads the records after every load, writes into them before every save, and clears
  // its state when the record it lives in is reset. An empty hook does nothing.
  struct RecordsHook {
    std::function<void(PlayerDataCollectorModule&)> loaded;
    std::function<void(PlayerDataCollectorModule&)> saving;
    std::function<void()> reset;
  };
  RecordsHook generatorHook;   // the level generator's parameters, in playerData and playerDataU2
  RecordsHook onboardingHook;  // the onboarding's state, in playerDataU11
  RecordsHook questsHook;      // the quest day's progress, in dailyQuestsSaveData
  // Posts the profile to the cloud-save server (see SaveInCloud). Empty does nothing.
  std::function<void()> cloudPost;

  // The store of the current scene (the first active one), or null.
  static PlayerDataCollectorModule* Find();

  std::unique_ptr<DataManager> dataManagerJson;
  std::unique_ptr<DataManager> dataManagerBin;
  std::string playerDataPath;
  // Frame-clock seconds of the last local auto-save and the last cloud post.
  double lastAutoSaveTime = 0;
  double lastAutoCloudSaveTime = 0;

 private:
  template <class T>
  bool LoadRecord(const char* key, T& record, void (PlayerDataCollectorModule::*reset)());
  // Keeps the unreadable text of key, if there is one, under a backup key.
  void KeepUnreadable(const std::string& key);
  // Logs the copies KeepUnreadable buffered, once a save has committed them.
  void ReportKeptCopies();
  void MakeDataManagers();
  static const std::string* RecordKeys();
  // Calls f(key, record) for every record, in the order of a save.
  template <class F>
  void ForEachRecord(F&& f) const;
  // Writes every record's text once, storing nothing, to ready the buffers of the saves.
  void PrepareSave();

  // Key and backup key of each copy buffered and not yet committed.
  std::vector<std::pair<std::string, std::string>> pendingCopies_;

  bool hasRecords_ = false;
  bool onboardingRecordLoaded_ = false;
};

}  // namespace thunk
