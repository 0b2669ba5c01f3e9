/*
 * Converts between a single tick count and calendar parts, and reads and writes ISO 8601 text.
 * DaysFromCivil and CivilFromDays are inverse day-count conversions: FromParts builds on the
 * first, and the date accessors run the second on each call. ParseIso8601 checks the ranges itself
 * before calling FromParts, which rolls excess parts over instead of rejecting them. Divisions of
 * ticks round down, so that times before year 1 still split into valid parts.
 */
#include "engine/time/DateTime.h"

#include <cmath>
#include <cstdio>

namespace engine {
namespace {

struct Civil {
  int64_t year;
  int month;
  int day;
};

// Plain division rounds towards zero; this rounds down. FloorDiv(-1, 7) is -1 where -1 / 7 is 0,
// and FloorMod(-1, 7) is 6, so the remainder is never negative for a positive b.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
int64_t FloorMod(int64_t a, int64_t b) { return a - FloorDiv(a, b) * b; }

// Days since 0001-01-01 of a proleptic Gregorian date (month 1..12, day taken as an offset
// from the first of the month). The calendar is counted in 400-year eras from March 1st so
// the leap day falls at the end of a year.
int64_t DaysFromCivil(int64_t y, int m, int64_t d) {
  // January and February count as the last months of the previous year. 0001-01-01 thus becomes
  // year 0 with doy 306, and the final subtraction of 306 makes it day 0.
  y -= m <= 2;
  const int64_t era = FloorDiv(y, 400);
  const int64_t yoe = y - era * 400;                                    // [0, 399]
  // From March, month lengths repeat in groups of five that total 153 days (31, 30, 31, 30, 31).
  // April, one month in, gives (153 + 2) / 5 = 31 days before it.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;   // [0, 365] when d is a day
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;            // [0, 146096]
  // 0000-03-01 is day 0 of the count; 0001-01-01 comes 306 days later.
  return era * 146097 + doe - 306;
}

Civil CivilFromDays(int64_t days) {
  const int64_t z = days + 306;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  // Takes out the leap days so that dividing by 365 gives the year of the era. The last term
  // matters on the era's final day: for 146096, 146096 - 100 + 4 - 1 = 145999 gives year 399,
  // where 146000 would give 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Inverts the month formula: day 31 of the March-based year gives (155 + 2) / 153 = 1, which is
  // April, and the line below makes it the 1st.
  const int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February get back the year that counting from March took off.
  return {yoe + era * 400 + (month <= 2), month, day};
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// A cursor over the text being parsed; every read fails softly.
struct Reader {
  std::string_view text;
  size_t pos = 0;

  bool AtEnd() const { return pos >= text.size(); }
  bool Peek(char c) const { return !AtEnd() && text[pos] == c; }
  bool Take(char c) {
    if (!Peek(c)) return false;
    ++pos;
    return true;
  }
  // Takes exactly count digits, with no sign or blanks. On failure pos stays at the offending
  // character and out holds a partial value, so the caller has to give up.
  bool Digits(int count, int& out) {
    out = 0;
    for (int i = 0; i < count; ++i, ++pos) {
      if (AtEnd() || text[pos] < '0' || text[pos] > '9') return false;
      out = out * 10 + (text[pos] - '0');
    }
    return true;
  }
};

}  // namespace

DateTime DateTime::FromParts(int y, int mo, int d, int h, int mi, int s, DateTimeKind k) {
  // Counting months from year 0 lets the month carry into the year both ways: month 13 of 2026 is
  // January 2027, and month 0 is December 2025. Excess days, hours, minutes and seconds carry by
  // plain addition.
  const int64_t months = static_cast<int64_t>(y) * 12 + (mo - 1);
  const int64_t days = DaysFromCivil(FloorDiv(months, 12), static_cast<int>(FloorMod(months, 12)) + 1, d);
  const int64_t seconds = static_cast<int64_t>(h) * 3600 + static_cast<int64_t>(mi) * 60 + s;
  return {days * TicksPerDay + seconds * TicksPerSecond, k};
}

DateTime DateTime::FromFileTimeUtc(int64_t fileTime) {
  return {fileTime + FileTimeEpochTicks, DateTimeKind::Utc};
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text) {
  Reader r{text};
  int y, mo, d, h = 0, mi = 0, s = 0;
  if (!r.Digits(4, y) || !r.Take('-') || !r.Digits(2, mo) || !r.Take('-') || !r.Digits(2, d)) return std::nullopt;
  // The month is checked before DaysInMonth uses it as an index. Without the day check, FromParts
  // would turn 30 February into a date in March.
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo)) return std::nullopt;

  int64_t fraction = 0;  // ticks
  if (r.Take('T') || r.Take(' ')) {
    if (!r.Digits(2, h) || !r.Take(':') || !r.Digits(2, mi)) return std::nullopt;
    if (r.Take(':')) {
      if (!r.Digits(2, s)) return std::nullopt;
      if (r.Take('.') || r.Take(',')) {
        int digits = 0;
        for (; !r.AtEnd() && r.text[r.pos] >= '0' && r.text[r.pos] <= '9'; ++r.pos, ++digits) {
          if (digits < 7) fraction = fraction * 10 + (r.text[r.pos] - '0');  // finer digits are dropped
        }
        if (digits == 0) return std::nullopt;
        // Scales a short fraction up to ticks: ".5" reads as 5 and becomes 5,000,000, half a
        // second.
        for (; digits < 7; ++digits) fraction *= 10;
      }
    }
    if (h > 23 || mi > 59 || s > 59) return std::nullopt;
  }

  DateTime result = FromParts(y, mo, d, h, mi, s, DateTimeKind::Unspecified);
  result.ticks += fraction;
  if (r.Take('Z')) {
    result.kind = DateTimeKind::Utc;
  } else if (r.Peek('+') || r.Peek('-')) {
    const int sign = r.Take('-') ? -1 : 1;
    // Skips a plus sign; after a minus, already taken above, it normally finds a digit and does
    // nothing.
    r.Take('+');
    int oh, om = 0;
    if (!r.Digits(2, oh)) return std::nullopt;
    // The minutes are optional, so "+03" is accepted, but "+0300" leaves two digits over and fails
    // the end check below.
    if (r.Take(':') && !r.Digits(2, om)) return std::nullopt;
    if (oh > 23 || om > 59) return std::nullopt;
    // An offset east of UTC is subtracted: 12:00+03:00 becomes 09:00 UTC.
    result.ticks -= sign * (oh * 3600 + om * 60) * TicksPerSecond;
    result.kind = DateTimeKind::Utc;
  }
  if (!r.AtEnd()) return std::nullopt;
  return result;
}

std::string DateTime::ToIso8601() const {
  char buffer[48];
  int n = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", Year(), Month(), Day(), Hour(),
                        Minute(), Second());
  std::string out(buffer, static_cast<size_t>(n));
  if (int64_t fraction = FloorMod(ticks, TicksPerSecond); fraction != 0) {
    std::snprintf(buffer, sizeof buffer, ".%07lld", static_cast<long long>(fraction));
    std::string digits(buffer);
    // The fraction is not zero here, so a digit remains after the point: ".5000000" becomes ".5".
    digits.erase(digits.find_last_not_of('0') + 1);
    out += digits;
  }
  if (kind == DateTimeKind::Utc) out += 'Z';
  return out;
}

int DateTime::Year() const { return static_cast<int>(CivilFromDays(FloorDiv(ticks, TicksPerDay)).year); }
int DateTime::Month() const { return CivilFromDays(FloorDiv(ticks, TicksPerDay)).month; }
int DateTime::Day() const { return CivilFromDays(FloorDiv(ticks, TicksPerDay)).day; }
int DateTime::Hour() const { return static_cast<int>(FloorMod(ticks, TicksPerDay) / (3600 * TicksPerSecond)); }
int DateTime::Minute() const { return static_cast<int>(FloorMod(ticks, 3600 * TicksPerSecond) / (60 * TicksPerSecond)); }
int DateTime::Second() const { return static_cast<int>(FloorMod(ticks, 60 * TicksPerSecond) / TicksPerSecond); }
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const { return static_cast<int>(FloorMod(FloorDiv(ticks, TicksPerDay) + 1, 7)); }

DateTime DateTime::AddSeconds(double seconds) const {
  // Only the added span goes through double. Present-day tick counts exceed the 2^53 up to which a
  // double holds every integer, so converting the sum would lose ticks.
  return {ticks + std::llround(seconds * static_cast<double>(TicksPerSecond)), kind};
}

// A day is a fixed 24 hours, and fractions count: 0.5 adds 12 hours.
DateTime DateTime::AddDays(double days) const {
  return {ticks + std::llround(days * static_cast<double>(TicksPerDay)), kind};
}

DateTime DateTime::Date() const { return {ticks - FloorMod(ticks, TicksPerDay), kind}; }

double DateTime::SecondsBetween(DateTime a, DateTime b) {
  // Subtracts as integers first, so that short spans between large tick counts stay exact before
  // the division.
  return static_cast<double>(b.ticks - a.ticks) / static_cast<double>(TicksPerSecond);
}

}  // namespace engine
