#pragma once
// The legacy profile file of the earliest versions, in a platform's binary object format.
// This build does not decode that format: a general object decoder of files is a known way in
// for hostile data, and no such file can come from this build. An existing file is reported as
// unreadable, so the caller's fallback applies; the file itself is never changed.
#include "core/serialization/ISerializer.h"

namespace thunk {

class BinarySerializer : public ISerializer {
 public:
  // Writes nothing and logs the error; nothing calls it.
  void Serialize(const std::string& fullFilePath, const std::string& key, const PlayerData& data) override;
  // Does nothing.
  void Serialize(const std::string& fullFilePath, const std::string& key, const RecordView& data) override;
  // The file is fullFilePath, with ".save" appended when it has no extension. Missing: logs
  // "Binary Nothing to load"; present: logs it as unreadable. Always false with result none.
  bool TryDeserialize(const std::string& fullFilePath, const std::string& key, std::optional<PlayerData>& result) override;
  // Sets result to none and returns true without reading anything.
  bool TryDeserialize(const std::string& fullFilePath, const std::string& key, RecordSlot& result) override;
};

}  // namespace thunk
