/*
 * Gives callers one typed interface over the virtual serializer. PlayerData goes straight to its
 * own overloads, while the templates wrap other records in a RecordView or RecordSlot, because a
 * virtual function cannot be a template.
 */
#pragma once
// The serializer front: holds the serializer chosen at construction and forwards to it.
#include <memory>
#include <optional>
#include <string>

#include "core/records/PlayerData.h"
#include "core/serialization/AnyRecord.h"
#include "core/serialization/ISerializer.h"
#include "core/serialization/SerializerType.h"

namespace thunk {

class DataManager {
 public:
  explicit DataManager(SerializerType serializerType);

  // For a PlayerData argument overload resolution prefers this non-template over the equally good
  // template below.
  void Save(const std::string& fullFilePath, const std::string& key, const PlayerData& data) {
    serializer->Serialize(fullFilePath, key, data);
  }
  template <JsonRecord T>
  void Save(const std::string& fullFilePath, const std::string& key, const T& data) {
    serializer->Serialize(fullFilePath, key, RecordView(data));
  }
  void Prepare(const std::string& key, const PlayerData& data) { serializer->Prepare(key, data); }
  template <JsonRecord T>
  void Prepare(const std::string& key, const T& data) {
    serializer->Prepare(key, RecordView(data));
  }
  bool TryLoad(const std::string& fullFilePath, const std::string& key, std::optional<PlayerData>& result) {
    return serializer->TryDeserialize(fullFilePath, key, result);
  }
  template <JsonRecord T>
  bool TryLoad(const std::string& fullFilePath, const std::string& key, std::optional<T>& result) {
    // The serializer sees only the slot, so a loaded record reaches result through it.
    RecordSlot slot(result);
    return serializer->TryDeserialize(fullFilePath, key, slot);
  }

  // Sole owner, set by both branches of the constructor; it makes a DataManager movable but not
  // copyable.
  std::unique_ptr<ISerializer> serializer;
};

}  // namespace thunk
