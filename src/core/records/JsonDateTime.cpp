/*
 * Converts between calendar dates and stored file times; only the constructor applies the 2000
 * floor, while FromFileTime keeps any number as given.
 */
#include "core/records/JsonDateTime.h"

#include <algorithm>

#include "engine/time/Clock.h"

namespace thunk {

JsonDateTime::JsonDateTime(engine::DateTime date) {
  if (date.Year() < 2000) {
    value = Year2000FileTime;
    return;
  }
  if (date.kind == engine::DateTimeKind::Local) date = engine::Clock::Main().ToUniversal(date);
  value = date.FileTimeTicks();
}

JsonDateTime JsonDateTime::FromFileTime(int64_t fileTime) {
  JsonDateTime result;
  result.value = fileTime;
  return result;
}

engine::DateTime JsonDateTime::ToDateTime() const {
  // A value of -5 reads as 0, the start of 1601.
  return engine::DateTime::FromFileTimeUtc(std::clamp<int64_t>(value, 0, MaxFileTime));
}

}  // namespace thunk
