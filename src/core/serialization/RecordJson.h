#pragma once
// The JSON form of the stored records: one object whose members are the record's fields, all
// of them, in declaration order, under their field names. Numbers stay numbers, enumerations
// are their numbers, lists are arrays, dates and optional floats are objects with the one
// member "value", vectors are objects with "x", "y", "z", nested records are objects.
//
// Reading is strict about what is there and lenient about what is not: a member of the wrong
// type, a number out of its type's range, an enumeration number outside the enumeration or a
// date outside the calendar throws RecordFormatError naming the member, while an absent member
// keeps the value the record already holds. Members the record does not know are ignored.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/records/JsonDateTime.h"
#include "core/records/JsonNullableFloat.h"
#include "core/records/SerializableVector3.h"
#include "engine/json/Json.h"
#include "core/types/AchivmentState.h"
#include "core/types/ItemState.h"

namespace thunk {

// A stored text that parses as JSON but does not fit the record.
class RecordFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {
struct AnyField {
  template <class V>
  void operator()(const char*, V&) const {}
};
}  // namespace detail

// A record that lists its stored members with a static Fields(record, visitor).
template <class T>
concept JsonRecord = std::is_class_v<T> && requires(T& t) { T::Fields(t, detail::AnyField{}); };

// Enumerations a record may hold: their last number and their name for error texts.
template <class E>
struct StoredEnum;
template <>
struct StoredEnum<ItemState> {
  static constexpr int last = 2;
  static constexpr const char* name = "ItemState";
};
template <>
struct StoredEnum<AchivmentState> {
  static constexpr int last = 2;
  static constexpr const char* name = "AchivmentState";
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// An object's members as the vector they are kept in.
using Members = std::vector<std::pair<const std::string, engine::Json>>;
inline const Members& MembersOf(const engine::Json::object_t& object) { return object; }

// Where a value sits in the record, for error texts; built on the stack, read only on error.
struct JsonPath {
  const JsonPath* parent = nullptr;
  const char* member = nullptr;  // set for a member of an object
  size_t index = 0;              // used when member is null: an element of an array

  std::string Text() const;
};

[[noreturn]] void Fail(const JsonPath& path, std::string_view what, const engine::Json& found);
const char* JsonTypeName(const engine::Json& value);

// The shortest decimal that reads back as f, so 0.1f is written as 0.1. Non-finite values
// cannot be written in JSON: they are written as 0 and counted.
engine::Json FloatToJson(float f, int& nonFinite);
// The double a finite float is stored as: its shortest decimal read back.
double StoredDouble(float f);

int64_t ReadInteger(const engine::Json& value, int64_t min, int64_t max, const JsonPath& path);
float ReadFloat(const engine::Json& value, const JsonPath& path);

// Finds a member, trying first the one after the previous find: stored texts keep the
// declaration order, so reading a whole record is linear.
const engine::Json* FindMember(const engine::Json::object_t& object, std::string_view name, size_t& cursor);

template <class T>
engine::Json ToJsonValue(const T& value, int& nonFinite);
template <class T>
void FromJsonValue(const engine::Json& json, T& value, const JsonPath& path);

template <class T>
engine::Json ToJsonValue(const T& value, int& nonFinite) {
  if constexpr (std::is_same_v<T, bool>) {
    return value;
  } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, int64_t>) {
    return value;
  } else if constexpr (std::is_same_v<T, float>) {
    return FloatToJson(value, nonFinite);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return value;
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<int>(value);
  } else if constexpr (std::is_same_v<T, JsonDateTime>) {
    engine::Json object = engine::Json::object();
    object["value"] = value.value;
    return object;
  } else if constexpr (std::is_same_v<T, JsonNullableFloat>) {
    engine::Json object = engine::Json::object();
    object["value"] = FloatToJson(value.value, nonFinite);
    return object;
  } else if constexpr (std::is_same_v<T, SerializableVector3>) {
    engine::Json object = engine::Json::object();
    object["x"] = FloatToJson(value.x, nonFinite);
    object["y"] = FloatToJson(value.y, nonFinite);
    object["z"] = FloatToJson(value.z, nonFinite);
    return object;
  } else if constexpr (IsVector<T>::value) {
    engine::Json array = engine::Json::array();
    auto& elements = array.get_ref<engine::Json::array_t&>();
    elements.reserve(value.size());
    for (const auto& element : value) elements.push_back(ToJsonValue<typename T::value_type>(element, nonFinite));
    return array;
  } else {
    static_assert(JsonRecord<T>, "not a storable type");
    engine::Json object = engine::Json::object();
    // Members are unique by construction: append without the map's own search.
    Members& members = object.get_ref<engine::Json::object_t&>();
    T::Fields(value, [&](const char* name, const auto& field) {
      members.emplace_back(name, ToJsonValue<std::decay_t<decltype(field)>>(field, nonFinite));
    });
    return object;
  }
}

template <class T>
void FromJsonValue(const engine::Json& json, T& value, const JsonPath& path) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!json.is_boolean()) Fail(path, "expected true or false", json);
    value = json.get<bool>();
  } else if constexpr (std::is_same_v<T, int>) {
    value = static_cast<int>(ReadInteger(json, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), path));
  } else if constexpr (std::is_same_v<T, int64_t>) {
    value = ReadInteger(json, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), path);
  } else if constexpr (std::is_same_v<T, float>) {
    value = ReadFloat(json, path);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!json.is_string()) Fail(path, "expected a string", json);
    value = json.get_ref<const std::string&>();
  } else if constexpr (std::is_enum_v<T>) {
    if (!json.is_number()) Fail(path, std::string("expected a number of ") + StoredEnum<T>::name, json);
    const int64_t number = ReadInteger(json, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), path);
    if (number < 0 || number > StoredEnum<T>::last)
      Fail(path, std::string("not a number of ") + StoredEnum<T>::name + " (0 to " + std::to_string(StoredEnum<T>::last) + ")",
           json);
    value = static_cast<T>(number);
  } else if constexpr (std::is_same_v<T, JsonDateTime>) {
    if (!json.is_object()) Fail(path, "expected an object with the member \"value\"", json);
    size_t cursor = 0;
    if (const engine::Json* member = FindMember(json.get_ref<const engine::Json::object_t&>(), "value", cursor)) {
      const JsonPath inner{&path, "value"};
      const int64_t fileTime = ReadInteger(*member, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), inner);
      if (!JsonDateTime::IsValidFileTime(fileTime)) Fail(inner, "a file time outside the calendar", *member);
      value.value = fileTime;
    }
  } else if constexpr (std::is_same_v<T, JsonNullableFloat>) {
    if (!json.is_object()) Fail(path, "expected an object with the member \"value\"", json);
    size_t cursor = 0;
    if (const engine::Json* member = FindMember(json.get_ref<const engine::Json::object_t&>(), "value", cursor))
      value.value = ReadFloat(*member, JsonPath{&path, "value"});
  } else if constexpr (std::is_same_v<T, SerializableVector3>) {
    if (!json.is_object()) Fail(path, "expected an object with the members \"x\", \"y\", \"z\"", json);
    const auto& object = json.get_ref<const engine::Json::object_t&>();
    size_t cursor = 0;
    for (auto [name, coordinate] : {std::pair{"x", &value.x}, std::pair{"y", &value.y}, std::pair{"z", &value.z}})
      if (const engine::Json* member = FindMember(object, name, cursor)) *coordinate = ReadFloat(*member, JsonPath{&path, name});
  } else if constexpr (IsVector<T>::value) {
    using Element = typename T::value_type;
    if (!json.is_array()) Fail(path, "expected an array", json);
    const auto& elements = json.get_ref<const engine::Json::array_t&>();
    value.clear();
    value.reserve(elements.size());
    for (size_t i = 0; i < elements.size(); ++i) {
      Element element{};
      FromJsonValue(elements[i], element, JsonPath{&path, nullptr, i});
      value.push_back(std::move(element));
    }
  } else {
    static_assert(JsonRecord<T>, "not a storable type");
    if (!json.is_object()) Fail(path, "expected an object", json);
    const auto& object = json.get_ref<const engine::Json::object_t&>();
    size_t cursor = 0;
    T::Fields(value, [&](const char* name, auto& field) {
      if (const engine::Json* member = FindMember(object, name, cursor)) FromJsonValue(*member, field, JsonPath{&path, name});
    });
  }
}

}  // namespace detail

// The record as one JSON object; nonFinite (when given) counts floats that were not finite
// and were written as 0.
template <JsonRecord T>
engine::Json RecordToJson(const T& record, int* nonFinite = nullptr) {
  int count = 0;
  engine::Json json = detail::ToJsonValue(record, count);
  if (nonFinite) *nonFinite = count;
  return json;
}

// Reads json over record (absent members keep their values); throws RecordFormatError.
template <JsonRecord T>
void RecordFromJson(const engine::Json& json, T& record) {
  if (!json.is_object()) throw RecordFormatError(std::string("the text holds ") + detail::JsonTypeName(json) + ", not an object");
  detail::FromJsonValue(json, record, detail::JsonPath{});
}

}  // namespace thunk
