#pragma once
// The stored form of a date: one UTC file time (100 ns ticks since 1601-01-01 00:00 UTC).
// Dates before 2000 are stored as 2000-01-01 00:00; a local date is converted to UTC with
// the main clock's offset, and a date of no kind is taken as UTC as it stands.
#include <cstdint>

#include "engine/time/DateTime.h"

namespace thunk {

struct JsonDateTime {
  // File time of 2000-01-01 00:00 UTC, the earliest date stored.
  static constexpr int64_t Year2000FileTime = 125'911'584'000'000'000;
  // File time of 9999-12-31 23:59:59.9999999, the last date the calendar holds.
  static constexpr int64_t MaxFileTime = 3'155'378'975'999'999'999 - engine::DateTime::FileTimeEpochTicks;

  int64_t value = 0;

  JsonDateTime() = default;
  explicit JsonDateTime(engine::DateTime date);
  static JsonDateTime FromFileTime(int64_t fileTime);

  // The UTC date of value; values outside the calendar are clamped to its ends.
  engine::DateTime ToDateTime() const;
  static bool IsValidFileTime(int64_t fileTime) { return fileTime >= 0 && fileTime <= MaxFileTime; }

  bool operator==(const JsonDateTime&) const = default;
};

}  // namespace thunk
