#pragma once
// Stores each record as one pretty-printed JSON text under its key of the main preferences
// store (the file path is not used). Writes are buffered until the store is saved.
#include "core/serialization/ISerializer.h"

namespace thunk {

class JsonSerializer : public ISerializer {
 public:
  void Serialize(const std::string& fullFilePath, const std::string& key, const PlayerData& data) override;
  void Serialize(const std::string& fullFilePath, const std::string& key, const RecordView& data) override;
  bool TryDeserialize(const std::string& fullFilePath, const std::string& key, std::optional<PlayerData>& result) override;
  bool TryDeserialize(const std::string& fullFilePath, const std::string& key, RecordSlot& result) override;
};

}  // namespace thunk
