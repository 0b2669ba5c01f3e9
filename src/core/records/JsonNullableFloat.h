#pragma once
// The stored form of an optional float: the value, or -999 when there is none.
#include <optional>

namespace thunk {

struct JsonNullableFloat {
  static constexpr float Absent = -999.0f;

  float value = 0;

  JsonNullableFloat() = default;
  explicit JsonNullableFloat(std::optional<float> v) : value(v ? *v : Absent) {}

  // Absent when value is exactly -999, so a present -999 reads back as absent.
  std::optional<float> ToOptional() const {
    if (value == Absent) return std::nullopt;
    return value;
  }

  bool operator==(const JsonNullableFloat&) const = default;
};

}  // namespace thunk
