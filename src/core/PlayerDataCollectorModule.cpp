/*
 * Carries the player's records between memory and the preferences store. A load reads the records
 * one by one, sets unreadable text aside, falls back to defaults and then lets hooks pick up their
 * state. A save runs the other way: hooks write in first, then the records are buffered and
 * committed together. A load or a full reset must come before a save, which otherwise stops at the
 * hasRecords_ check.
 */
#include "core/PlayerDataCollectorModule.h"

#include <optional>

#include "core/EventManager.h"
#include "core/serialization/DataManager.h"
#include "engine/log/Log.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Preferences.h"

namespace thunk {
namespace {

// Backup slots per key: a text that keeps failing is kept once, and a different one gets the
// next slot.
constexpr int kBackupSlots = 10;

}  // namespace

// Defined here because the header only forward-declares DataManager, and destroying the unique_ptr
// members needs its full type.
PlayerDataCollectorModule::PlayerDataCollectorModule() = default;
PlayerDataCollectorModule::~PlayerDataCollectorModule() = default;

PlayerDataCollectorModule* PlayerDataCollectorModule::Find() {
  engine::World* world = engine::World::Current();
  return world ? world->FindObjectOfType<PlayerDataCollectorModule>() : nullptr;
}

// The first copy carries no number: for "save3", n = 1 gives "save3.unreadable" and n = 2 gives
// "save3.unreadable.2".
std::string PlayerDataCollectorModule::BackupKey(const std::string& key, int n) {
  std::string name = key + ".unreadable";
  if (n > 1) name.append(".").append(std::to_string(n));
  return name;
}

void PlayerDataCollectorModule::MakeDataManagers() {
  dataManagerJson = std::make_unique<DataManager>(SerializerType::Json);
  dataManagerBin = std::make_unique<DataManager>(SerializerType::Binary);
  playerDataPath = engine::Paths::PersistentDataPath() + "/playerData";
}

// Takes the first free slot, but stops early at one that already holds the same text. With other
// text in slot 1 and slot 2 free, the copy goes to slot 2. When all ten hold different texts,
// nothing is copied and the error is logged.
void PlayerDataCollectorModule::KeepUnreadable(const std::string& key) {
  engine::Preferences& prefs = engine::Preferences::Main();
  const std::string text = prefs.GetString(key);
  if (text.empty()) return;  // nothing was stored
  for (int n = 1; n <= kBackupSlots; ++n) {
    const std::string backup = BackupKey(key, n);
    if (!prefs.HasKey(backup)) {
      // Buffered like every change: it commits in the same transaction as the save that
      // writes the defaults over key, and is reported then.
      prefs.SetString(backup, text);
      std::erase_if(pendingCopies_, [&](const auto& copy) { return copy.second == backup; });
      pendingCopies_.emplace_back(key, backup);
      return;
    }
    if (prefs.GetString(backup) == text) return;  // already kept
  }
  engine::Log::Error("[PlayerDataCollectorModule] every backup of \"" + key +
                     "\" is taken; its unreadable text is replaced at the next save");
}

// Reads into a temporary, so record changes only after a successful read. On failure any stored
// text is backed up, then the given reset member puts in the defaults; the result tells which way
// it went.
template <class T>
bool PlayerDataCollectorModule::LoadRecord(const char* key, T& record, void (PlayerDataCollectorModule::*reset)()) {
  std::optional<T> loaded;
  if (dataManagerJson->TryLoad(playerDataPath, key, loaded)) {
    record = std::move(*loaded);
    return true;
  }
  KeepUnreadable(key);
  (this->*reset)();
  return false;
}

void PlayerDataCollectorModule::ReportKeptCopies() {
  for (const auto& [key, backup] : pendingCopies_)
    engine::Log::Warning("[PlayerDataCollectorModule] the unreadable \"" + key + "\" is kept under \"" + backup + "\"");
  // Cleared so that the next successful save does not report the same copies again.
  pendingCopies_.clear();
}

void PlayerDataCollectorModule::LoadPlayerData() {
  MakeDataManagers();
  hasRecords_ = true;

  std::optional<PlayerData> loaded;
  if (dataManagerJson->TryLoad(playerDataPath, PlayerDataKeys[0], loaded)) {
    playerData = std::move(*loaded);
  } else {
    // Done even if the legacy file can be read next, because the following save writes this key
    // again and would replace the unreadable text.
    KeepUnreadable(PlayerDataKeys[0]);
    if (dataManagerBin->TryLoad(playerDataPath + ".save", PlayerDataKeys[0], loaded))
      playerData = std::move(*loaded);
    else
      ResetPlayerData();
  }
  LoadRecord(PlayerDataKeys[1], playerDataU1, &PlayerDataCollectorModule::ResetPlayerDataU1);
  LoadRecord(PlayerDataKeys[2], playerDataU2, &PlayerDataCollectorModule::ResetPlayerDataU2);
  LoadRecord(PlayerDataKeys[3], playerDataU3, &PlayerDataCollectorModule::ResetPlayerDataU3);
  LoadRecord(PlayerDataKeys[4], playerDataU4, &PlayerDataCollectorModule::ResetPlayerDataU4);
  LoadRecord(PlayerDataKeys[5], playerDataU5, &PlayerDataCollectorModule::ResetPlayerDataU5);
  LoadRecord(PlayerDataKeys[6], playerDataU6, &PlayerDataCollectorModule::ResetPlayerDataU6);
  LoadRecord(PlayerDataKeys[7], playerDataU7, &PlayerDataCollectorModule::ResetPlayerDataU7);
  LoadRecord(PlayerDataKeys[8], playerDataU8, &PlayerDataCollectorModule::ResetPlayerDataU8);
  LoadRecord(PlayerDataKeys[9], playerDataU9, &PlayerDataCollectorModule::ResetPlayerDataU9);
  LoadRecord(PlayerDataKeys[10], playerDataU10, &PlayerDataCollectorModule::ResetPlayerDataU10);
  // The one result that is kept: it lets OnboardingRecordLoaded tell a stored record from fresh
  // defaults.
  onboardingRecordLoaded_ = LoadRecord(PlayerDataKeys[11], playerDataU11, &PlayerDataCollectorModule::ResetPlayerDataU11);
  LoadRecord(PlayerComplexityKey, playerComplexity, &PlayerDataCollectorModule::ResetPlayerComplexity);
  LoadRecord(DailyQuestsKey, dailyQuestsSaveData, &PlayerDataCollectorModule::ResetDailyQuestsSaveData);

  // Runs once all records are in place, since a hook may read several: the generator's parameters
  // lie in playerData and playerDataU2.
  if (onboardingHook.loaded) onboardingHook.loaded(*this);
  if (generatorHook.loaded) generatorHook.loaded(*this);
  PrepareSave();  // the first save in play then allocates nothing
}

// The keys in the order of a save; past the short-string size, so made once, not at every save.
const std::string* PlayerDataCollectorModule::RecordKeys() {
  // Positions must match the indexes in ForEachRecord: 0 to 11 are the player records, 12 the
  // quest day and 13 the difficulty record. Moving one side alone would store a record under
  // another's key.
  static const std::string keys[] = {PlayerDataKeys[0], PlayerDataKeys[1], PlayerDataKeys[2], PlayerDataKeys[3],
                                     PlayerDataKeys[4], PlayerDataKeys[5], PlayerDataKeys[6], PlayerDataKeys[7],
                                     PlayerDataKeys[8], PlayerDataKeys[9], PlayerDataKeys[10], PlayerDataKeys[11],
                                     DailyQuestsKey, PlayerComplexityKey};
  return keys;
}

// The record type differs from call to call, so f must be generic, like the lambdas taking const
// auto&. A new record needs a line here and a key in RecordKeys.
template <class F>
void PlayerDataCollectorModule::ForEachRecord(F&& f) const {
  const std::string* keys = RecordKeys();
  f(keys[0], playerData);
  f(keys[1], playerDataU1);
  f(keys[2], playerDataU2);
  f(keys[3], playerDataU3);
  f(keys[4], playerDataU4);
  f(keys[5], playerDataU5);
  f(keys[6], playerDataU6);
  f(keys[7], playerDataU7);
  f(keys[8], playerDataU8);
  f(keys[9], playerDataU9);
  f(keys[10], playerDataU10);
  f(keys[11], playerDataU11);
  f(keys[12], dailyQuestsSaveData);
  f(keys[13], playerComplexity);
}

void PlayerDataCollectorModule::PrepareSave() {
  DataManager& json = *dataManagerJson;
  ForEachRecord([&](const std::string& key, const auto& record) { json.Prepare(key, record); });
}

void PlayerDataCollectorModule::SavePlayerData() {
  if (!hasRecords_) {
    engine::Log::Error("[PlayerDataCollectorModule] save asked before the records were loaded; nothing written");
    return;
  }
  // ResetAllPlayerData permits a save without any load, so the managers may not exist yet.
  if (!dataManagerJson) MakeDataManagers();
  // The hooks write their state into the records, so they must run before the records are turned
  // into text.
  if (generatorHook.saving) generatorHook.saving(*this);
  if (onboardingHook.saving) onboardingHook.saving(*this);
  if (questsHook.saving) questsHook.saving(*this);

  // Every key is buffered, then one commit: a crash between two keys leaves the old profile.
  DataManager& json = *dataManagerJson;
  ForEachRecord([&](const std::string& key, const auto& record) { json.Save(playerDataPath, key, record); });
  // A flush that fails tells the player the progress is not saved.
  if (engine::Preferences::Main().Save())
    ReportKeptCopies();
  else
    EventManager::StorageAlarm();
}

void PlayerDataCollectorModule::SaveInCloud() {
  // The storage copy is written by the server after each acknowledged save, so only the post goes out.
  if (cloudPost) cloudPost();
}

void PlayerDataCollectorModule::AutoSave() {
  const double t = engine::Time::Now();
  // The comparison is strict: with autoSaveTime 30 and a last save at 0, t = 30 does nothing,
  // while t = 31 saves and becomes the new start. The time is noted before saving, so a failed
  // save also waits a full interval.
  if (t - lastAutoSaveTime > autoSaveTime) {
    lastAutoSaveTime = t;
    SavePlayerData();
  }
  if (t - lastAutoCloudSaveTime > autoCloudSaveTime) {
    lastAutoCloudSaveTime = t;
    SaveInCloud();
  }
}

void PlayerDataCollectorModule::ResetAllPlayerData() {
  ResetPlayerData();
  ResetPlayerDataU1();
  ResetPlayerDataU2();
  ResetPlayerDataU3();
  ResetPlayerDataU4();
  ResetPlayerDataU5();
  ResetPlayerDataU6();
  ResetPlayerDataU7();
  ResetPlayerDataU8();
  ResetPlayerDataU9();
  ResetPlayerDataU10();
  ResetPlayerDataU11();
  ResetDailyQuestsSaveData();
  ResetPlayerComplexity();
  // Defaults set by a full reset count as records, so a later save may write them over the stored
  // profile.
  hasRecords_ = true;
}

// The generator keeps state of its own outside the record, so it is cleared too; otherwise its
// saving hook could write old values into the new record.
void PlayerDataCollectorModule::ResetPlayerData() {
  playerData = PlayerData();
  ResetGeneratorData();
}
void PlayerDataCollectorModule::ResetPlayerDataU1() { playerDataU1 = PlayerDataU1(); }
void PlayerDataCollectorModule::ResetPlayerDataU2() { playerDataU2 = PlayerDataU2(); }
void PlayerDataCollectorModule::ResetPlayerDataU3() { playerDataU3 = PlayerDataU3(); }
void PlayerDataCollectorModule::ResetPlayerDataU4() { playerDataU4 = PlayerDataU4(); }
void PlayerDataCollectorModule::ResetPlayerDataU5() { playerDataU5 = PlayerDataU5(); }
void PlayerDataCollectorModule::ResetPlayerDataU6() { playerDataU6 = PlayerDataU6(); }
void PlayerDataCollectorModule::ResetPlayerDataU7() { playerDataU7 = PlayerDataU7(); }
void PlayerDataCollectorModule::ResetPlayerDataU8() { playerDataU8 = PlayerDataU8(); }
void PlayerDataCollectorModule::ResetPlayerDataU9() { playerDataU9 = PlayerDataU9(); }
void PlayerDataCollectorModule::ResetPlayerDataU10() { playerDataU10 = PlayerDataU10(); }
void PlayerDataCollectorModule::ResetPlayerDataU11() {
  playerDataU11 = PlayerDataU11();
  ResetFirstDateData();
}
void PlayerDataCollectorModule::ResetPlayerComplexity() { playerComplexity = PlayerComplexity(); }
void PlayerDataCollectorModule::ResetDailyQuestsSaveData() { dailyQuestsSaveData = DailyQuestsSaveData(); }

void PlayerDataCollectorModule::ResetGeneratorData() {
  // Calling an empty std::function throws, so an unwired hook is skipped.
  if (generatorHook.reset) generatorHook.reset();
}

void PlayerDataCollectorModule::ResetFirstDateData() {
  if (onboardingHook.reset) onboardingHook.reset();
}

}  // namespace thunk
