#pragma once
// A calendar date and time of day, kept as 100 ns ticks since 0001-01-01 00:00 on the
// proleptic Gregorian calendar. The kind says whether the ticks are UTC, local, or
// unknown; arithmetic and comparisons use the ticks alone and never convert between zones
// (Clock does that).
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };

struct DateTime {
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerDay = TicksPerSecond * 86'400;
  // Ticks of 1601-01-01 00:00, where file times start.
  static constexpr int64_t FileTimeEpochTicks = 504'911'232'000'000'000;

  int64_t ticks = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;

  // Parts out of range roll over (month 13 is January of the next year, second 60 the next
  // minute).
  static DateTime FromParts(int y, int mo, int d, int h = 0, int mi = 0, int s = 0,
                            DateTimeKind k = DateTimeKind::Utc);
  // fileTime: 100 ns ticks since 1601-01-01 UTC. The result is Utc.
  static DateTime FromFileTimeUtc(int64_t fileTime);
  // Ticks since 1601-01-01 as they stand; convert to UTC first.
  int64_t FileTimeTicks() const { return ticks - FileTimeEpochTicks; }

  // "YYYY-MM-DD[THH:MM[:SS[.fffffff]]][Z|+hh:mm|-hh:mm]". With Z or an offset the result is
  // Utc (the offset is taken off); without either it is Unspecified. nullopt when malformed.
  static std::optional<DateTime> ParseIso8601(std::string_view text);
  // "YYYY-MM-DDTHH:MM:SS", then ".fffffff" (trailing zeros dropped) when the second has a
  // fraction, then "Z" when Utc.
  std::string ToIso8601() const;

  int Year() const;
  int Month() const;      // 1..12
  int Day() const;        // 1..31
  int Hour() const;       // 0..23
  int Minute() const;     // 0..59
  int Second() const;     // 0..59
  int DayOfWeek() const;  // 0 = Sunday .. 6 = Saturday

  // Rounded to the nearest tick.
  DateTime AddSeconds(double seconds) const;
  DateTime AddDays(double days) const;
  // Midnight of the same day, same kind.
  DateTime Date() const;

  // b - a, in seconds.
  static double SecondsBetween(DateTime a, DateTime b);

  friend bool operator==(DateTime a, DateTime b) { return a.ticks == b.ticks; }
  friend std::strong_ordering operator<=>(DateTime a, DateTime b) { return a.ticks <=> b.ticks; }
};

}  // namespace engine
