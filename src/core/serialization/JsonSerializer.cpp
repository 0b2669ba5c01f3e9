/*
 * Saving turns a record into text in text_ and hands that to the preferences store; loading parses
 * the stored text and converts the JSON into the record. PlayerData passes through JsonPlayerData
 * both ways. Standard exceptions end in the log at each public method. Saves and prepares share
 * text_ and stored_, so calls on one serializer must not overlap.
 */
#include "core/serialization/JsonSerializer.h"

#include <exception>

#include "core/serialization/RecordText.h"
#include "engine/log/Log.h"
#include "engine/storage/Preferences.h"
#include "core/serialization/AnyRecord.h"

namespace thunk {
namespace {

// The parsed text of key, or nullopt after logging why there is none.
std::optional<engine::Json> ReadText(const std::string& key) {
  const std::string text = engine::Preferences::Main().GetString(key);
  // An empty text counts as nothing saved and is logged as information, not as an error.
  if (text.empty()) {
    engine::Log::Info("Nothing to load Json");
    return std::nullopt;
  }
  std::string error;
  std::optional<engine::Json> json = engine::ParseJson(text, &error);
  if (!json) engine::Log::Error("Failed to deserialize Json. Reason: " + error);
  return json;
}

void LogFormatError(const std::exception& e) { engine::Log::Error(std::string("Failed to deserialize Json. Reason: ") + e.what()); }

}  // namespace

void JsonSerializer::Store(const std::string& key, int nonFinite) {
  engine::Preferences::Main().SetString(key, text_);
  // The warning does not stop the save: by now the text is already in the store.
  if (nonFinite > 0)
    engine::Log::Warning("\"" + key + "\": " + std::to_string(nonFinite) +
                         " number(s) that were not finite were saved as 0");
}

void JsonSerializer::Serialize(const std::string&, const std::string& key, const PlayerData& data) {
  try {
    int nonFinite = 0;
    stored_.Assign(data);
    WriteRecordText(stored_, text_, &nonFinite);
    Store(key, nonFinite);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Failed to save data Json: ") + e.what());
  }
}

void JsonSerializer::Serialize(const std::string&, const std::string& key, const RecordView& data) {
  try {
    int nonFinite = 0;
    data.WriteText(text_, &nonFinite);
    Store(key, nonFinite);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Failed to save data Json: ") + e.what());
  }
}

// Room for a record that grows by half before its next save.
void JsonSerializer::Reserve(const std::string& key) {
  // A text of 1000 bytes reserves 1000 + 500 + 256 = 1756; the constant gives very short texts
  // some room too.
  const size_t bytes = text_.size() + text_.size() / 2 + 256;
  text_.reserve(bytes);
  engine::Preferences::Main().Reserve(key, bytes);
}

void JsonSerializer::Prepare(const std::string& key, const PlayerData& data) {
  try {
    stored_.Assign(data);
    WriteRecordText(stored_, text_);
    // Must follow the writing of the text, whose size Reserve measures.
    Reserve(key);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Failed to save data Json: ") + e.what());
  }
}

void JsonSerializer::Prepare(const std::string& key, const RecordView& data) {
  try {
    data.WriteText(text_);
    Reserve(key);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Failed to save data Json: ") + e.what());
  }
}

bool JsonSerializer::TryDeserialize(const std::string&, const std::string& key, std::optional<PlayerData>& result) {
  result.reset();
  try {
    std::optional<engine::Json> json = ReadText(key);
    if (!json) return false;
    // A fresh object rather than stored_, so members absent from the text keep their defaults and
    // not values from the last save.
    JsonPlayerData stored;
    RecordFromJson(*json, stored);
    result = std::move(stored).GetPlayerData();
    return true;
  } catch (const std::exception& e) {
    LogFormatError(e);
    result.reset();
    return false;
  }
}

bool JsonSerializer::TryDeserialize(const std::string&, const std::string& key, RecordSlot& result) {
  result.Clear();
  try {
    std::optional<engine::Json> json = ReadText(key);
    if (!json) return false;
    result.Read(*json);
    return true;
  } catch (const std::exception& e) {
    LogFormatError(e);
    // Reading can fail partway through the record, so the slot is cleared again to keep false
    // paired with no result.
    result.Clear();
    return false;
  }
}

}  // namespace thunk
