#pragma once
// Stores each record as one pretty-printed JSON text under its key of the main preferences
// store (the file path is not used). Writes are buffered until the store is saved. The text
// and the stored form of PlayerData are kept between saves for their buffers.
#include <string>

#include "core/records/JsonPlayerData.h"
#include "core/serialization/ISerializer.h"

namespace thunk {

class JsonSerializer : public ISerializer {
 public:
  void Serialize(const std::string& fullFilePath, const std::string& key, const PlayerData& data) override;
  void Serialize(const std::string& fullFilePath, const std::string& key, const RecordView& data) override;
  bool TryDeserialize(const std::string& fullFilePath, const std::string& key, std::optional<PlayerData>& result) override;
  bool TryDeserialize(const std::string& fullFilePath, const std::string& key, RecordSlot& result) override;
  // Writes the record's text once (into the kept buffers) and reserves room for it in the store.
  void Prepare(const std::string& key, const PlayerData& data) override;
  void Prepare(const std::string& key, const RecordView& data) override;

 private:
  void Store(const std::string& key, int nonFinite);
  void Reserve(const std::string& key);

  std::string text_;
  JsonPlayerData stored_;
};

}  // namespace thunk
