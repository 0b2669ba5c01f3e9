/*
 * Stands in for a reader of binary saves: no call writes a file or yields a PlayerData. The
 * PlayerData load only checks whether the file exists, to choose between an information line and
 * an error in the log.
 */
#include "core/serialization/BinarySerializer.h"

#include <filesystem>
#include <system_error>

#include "engine/log/Log.h"
#include "core/records/PlayerData.h"
#include "core/serialization/AnyRecord.h"

namespace thunk {

void BinarySerializer::Serialize(const std::string&, const std::string&, const PlayerData&) {
  engine::Log::Error("Failed to serialize Binary. Reason: this build does not write the legacy binary profile format");
}

void BinarySerializer::Serialize(const std::string&, const std::string&, const RecordView&) {}

bool BinarySerializer::TryDeserialize(const std::string& fullFilePath, const std::string&, std::optional<PlayerData>& result) {
  result.reset();
  std::filesystem::path path(fullFilePath);
  // A path ending in "profile" becomes "profile.save", while "profile.dat" stays as it is.
  if (!path.has_extension()) path += ".save";
  std::error_code error;
  const bool exists = std::filesystem::exists(path, error);
  // A missing file leaves error clear. If the check itself fails, error is set and the call goes
  // on to the error log.
  if (!exists && !error) {
    engine::Log::Info("Binary Nothing to load");
    return false;
  }
  engine::Log::Error("Failed to deserialize Binary. Reason: " +
                     (error ? "cannot check " + path.string() + ": " + error.message()
                            : path.string() + " is in the legacy binary profile format, which this build does not read"));
  return false;
}

bool BinarySerializer::TryDeserialize(const std::string&, const std::string&, RecordSlot& result) {
  result.Clear();
  return true;
}

}  // namespace thunk
