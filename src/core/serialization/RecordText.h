#pragma once
// A record's stored text written straight from its fields into a buffer the caller keeps:
// byte for byte what engine::ToPrettyJson prints of RecordToJson's value, with no JSON value
// built, so a save that reuses its buffer does not allocate.
#include <string>
#include <string_view>
#include <type_traits>

#include "core/serialization/RecordJson.h"

namespace thunk {

namespace detail {

// Appends the number as the JSON printer writes it.
void AppendInteger(std::string& out, int64_t value);
void AppendFloat(std::string& out, float value, int& nonFinite);
// Quoted and escaped as the JSON printer writes it (invalid UTF-8 as U+FFFD).
void AppendString(std::string& out, std::string_view text);
void AppendBreak(std::string& out, int depth);

template <class T>
void AppendValue(std::string& out, const T& value, int depth, int& nonFinite);

template <class T>
void AppendValue(std::string& out, const T& value, int depth, int& nonFinite) {
  if constexpr (std::is_same_v<T, bool>) {
    out += value ? "true" : "false";
  } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, int64_t>) {
    AppendInteger(out, value);
  } else if constexpr (std::is_same_v<T, float>) {
    AppendFloat(out, value, nonFinite);
  } else if constexpr (std::is_same_v<T, std::string>) {
    AppendString(out, value);
  } else if constexpr (std::is_enum_v<T>) {
    AppendInteger(out, static_cast<int>(value));
  } else if constexpr (IsVector<T>::value) {
    if (value.empty()) {
      out += "[]";
      return;
    }
    out += '[';
    bool first = true;
    for (auto&& element : value) {
      out += first ? "" : ",";
      first = false;
      AppendBreak(out, depth + 1);
      AppendValue<typename T::value_type>(out, element, depth + 1, nonFinite);
    }
    AppendBreak(out, depth);
    out += ']';
  } else {
    out += '{';
    bool first = true;
    auto member = [&](const char* name, const auto& field) {
      out += first ? "" : ",";
      first = false;
      AppendBreak(out, depth + 1);
      AppendString(out, name);
      out += ": ";
      AppendValue<std::decay_t<decltype(field)>>(out, field, depth + 1, nonFinite);
    };
    if constexpr (std::is_same_v<T, JsonDateTime>) {
      member("value", value.value);
    } else if constexpr (std::is_same_v<T, JsonNullableFloat>) {
      member("value", value.value);
    } else if constexpr (std::is_same_v<T, SerializableVector3>) {
      member("x", value.x);
      member("y", value.y);
      member("z", value.z);
    } else {
      static_assert(JsonRecord<T>, "not a storable type");
      T::Fields(value, member);
    }
    if (!first) AppendBreak(out, depth);
    out += '}';
  }
}

}  // namespace detail

// Replaces out with the record's text; nonFinite (when given) counts floats that were not
// finite and were written as 0.
template <JsonRecord T>
void WriteRecordText(const T& record, std::string& out, int* nonFinite = nullptr) {
  int count = 0;
  out.clear();
  detail::AppendValue(out, record, 0, count);
  if (nonFinite) *nonFinite = count;
}

}  // namespace thunk
