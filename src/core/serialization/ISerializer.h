#pragma once
// Puts a record under a key (or in a file) and gets it back. PlayerData has its own pair of
// operations because it is stored through JsonPlayerData; every other record goes through the
// type-erased views. No operation throws: failures are logged and reported as false.
#include <optional>
#include <string>

namespace thunk {

struct PlayerData;
class RecordView;
class RecordSlot;

class ISerializer {
 public:
  virtual ~ISerializer() = default;

  virtual void Serialize(const std::string& fullFilePath, const std::string& key, const PlayerData& data) = 0;
  virtual void Serialize(const std::string& fullFilePath, const std::string& key, const RecordView& data) = 0;
  // False with result none when nothing could be read.
  virtual bool TryDeserialize(const std::string& fullFilePath, const std::string& key, std::optional<PlayerData>& result) = 0;
  virtual bool TryDeserialize(const std::string& fullFilePath, const std::string& key, RecordSlot& result) = 0;
  // Readies the buffers a later Serialize of a record like this one uses; stores nothing.
  virtual void Prepare(const std::string& /*key*/, const PlayerData& /*data*/) {}
  virtual void Prepare(const std::string& /*key*/, const RecordView& /*data*/) {}
};

}  // namespace thunk
