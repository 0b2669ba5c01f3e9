#pragma once
// Type-erased views of a record for the serializers, which handle records of every type
// through one interface: RecordView reads a record's JSON form or writes its text, RecordSlot
// fills an optional record from JSON.
#include <optional>

#include "core/serialization/RecordJson.h"
#include "core/serialization/RecordText.h"
#include "engine/json/Json.h"

namespace thunk {

class RecordView {
 public:
  template <JsonRecord T>
  explicit RecordView(const T& record)
      : record_(&record),
        toJson_([](const void* r, int* nonFinite) { return RecordToJson(*static_cast<const T*>(r), nonFinite); }),
        writeText_([](const void* r, std::string& out, int* nonFinite) {
          WriteRecordText(*static_cast<const T*>(r), out, nonFinite);
        }) {}

  engine::Json ToJson(int* nonFinite = nullptr) const { return toJson_(record_, nonFinite); }
  // The stored text into out, replacing what it held.
  void WriteText(std::string& out, int* nonFinite = nullptr) const { writeText_(record_, out, nonFinite); }

 private:
  const void* record_;
  engine::Json (*toJson_)(const void*, int*);
  void (*writeText_)(const void*, std::string&, int*);
};

class RecordSlot {
 public:
  template <JsonRecord T>
  explicit RecordSlot(std::optional<T>& result)
      : result_(&result),
        clear_([](void* r) { static_cast<std::optional<T>*>(r)->reset(); }),
        read_([](void* r, const engine::Json& json) {
          T record;  // the record's own defaults stand for absent members
          RecordFromJson(json, record);
          *static_cast<std::optional<T>*>(r) = std::move(record);
        }) {}

  // Sets the result to none.
  void Clear() { clear_(result_); }
  // Sets the result to a new record read from json; throws RecordFormatError (result unchanged).
  void Read(const engine::Json& json) { read_(result_, json); }

 private:
  void* result_;
  void (*clear_)(void*);
  void (*read_)(void*, const engine::Json&);
};

}  // namespace thunk
