/*
 * Checks a date type made of a tick count and a kind. Known dates fix the absolute tick values,
 * and a walk through eight centuries checks the calendar between them. Further tests cover parts,
 * file times, ISO 8601 text and arithmetic. Comparison looks at ticks alone, so wherever the kind
 * matters the tests check it separately.
 */
#include "engine/time/DateTime.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// dayOfWeek counts from Sunday as 0, so 1 is Monday and 6 is Saturday.
struct KnownDate {
  int y, mo, d;
  int64_t ticks;
  int dayOfWeek;
};

TEST(DateTime, KnownDatesHaveTheirTicksAndWeekday) {
  // The dates include both century rules: 1900 had no February 29, so March 1 follows the 28th,
  // while 2000 had one.
  const KnownDate cases[] = {
      {1, 1, 1, 0, 1},
      {1601, 1, 1, 504911232000000000, 1},
      {1900, 3, 1, 599317056000000000, 4},
      {1970, 1, 1, 621355968000000000, 4},
      {2000, 2, 29, 630873792000000000, 2},
      {2024, 3, 10, 638456256000000000, 0},
      {2026, 12, 27, 639339264000000000, 0},
      {9999, 12, 31, 3155378112000000000, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.y << "-" << c.mo << "-" << c.d);
    const DateTime t = DateTime::FromParts(c.y, c.mo, c.d);
    EXPECT_EQ(t.ticks, c.ticks);
    EXPECT_EQ(t.kind, DateTimeKind::Utc);
    EXPECT_EQ(t.Year(), c.y);
    EXPECT_EQ(t.Month(), c.mo);
    EXPECT_EQ(t.Day(), c.d);
    EXPECT_EQ(t.DayOfWeek(), c.dayOfWeek);
  }
}

// Walks day by day with a plain month table, so every leap rule is checked against ticks.
TEST(DateTime, EveryDayFrom1599To2401FollowsTheCalendar) {
  auto leap = [](int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; };
  const int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The start comes from FromParts itself, so this walk proves only the steps from day to day; the
  // absolute values rest on the known dates above.
  int64_t expected = DateTime::FromParts(1599, 1, 1).ticks;
  int weekday = DateTime::FromParts(1599, 1, 1).DayOfWeek();
  // The range holds the leap centuries 1600, 2000 and 2400 and the common ones 1700, 1800, 1900,
  // 2100, 2200 and 2300.
  for (int y = 1599; y <= 2401; ++y) {
    for (int mo = 1; mo <= 12; ++mo) {
      // The condition adds 1 as an int, which gives February 29 days in leap years.
      const int days = monthDays[mo - 1] + (mo == 2 && leap(y));
      for (int d = 1; d <= days; ++d) {
        const DateTime t = DateTime::FromParts(y, mo, d);
        ASSERT_EQ(t.ticks, expected) << y << "-" << mo << "-" << d;
        ASSERT_TRUE(t.Year() == y && t.Month() == mo && t.Day() == d) << y << "-" << mo << "-" << d;
        ASSERT_EQ(t.DayOfWeek(), weekday) << y << "-" << mo << "-" << d;
        expected += DateTime::TicksPerDay;
        weekday = (weekday + 1) % 7;
      }
    }
  }
}

TEST(DateTime, PartsOutOfRangeRollOver) {
  EXPECT_EQ(DateTime::FromParts(2023, 13, 1), DateTime::FromParts(2024, 1, 1));
  EXPECT_EQ(DateTime::FromParts(2024, 0, 1), DateTime::FromParts(2023, 12, 1));
  // 2024 is a leap year, so February 30 is one day past the 29th.
  EXPECT_EQ(DateTime::FromParts(2024, 2, 30), DateTime::FromParts(2024, 3, 1));
  // Day 0 is the day before the 1st, which makes it the last day of the previous month.
  EXPECT_EQ(DateTime::FromParts(2024, 3, 0), DateTime::FromParts(2024, 2, 29));
  EXPECT_EQ(DateTime::FromParts(2024, 12, 31, 23, 59, 60), DateTime::FromParts(2025, 1, 1));
  EXPECT_EQ(DateTime::FromParts(2024, 1, 1, 25), DateTime::FromParts(2024, 1, 2, 1));
  EXPECT_EQ(DateTime::FromParts(2024, 1, 1, 0, 0, -1), DateTime::FromParts(2023, 12, 31, 23, 59, 59));
}

TEST(DateTime, TimeOfDayAccessors) {
  // The extra 0.75 s must not round the second up to 60, and Date has to drop it along with the
  // time.
  const DateTime t = DateTime::FromParts(2026, 12, 27, 13, 4, 59).AddSeconds(0.75);
  EXPECT_EQ(t.Hour(), 13);
  EXPECT_EQ(t.Minute(), 4);
  EXPECT_EQ(t.Second(), 59);
  EXPECT_EQ(t.Date(), DateTime::FromParts(2026, 12, 27));
}

TEST(DateTime, FileTimesCountFrom1601Utc) {
  EXPECT_EQ(DateTime::FromFileTimeUtc(0), DateTime::FromParts(1601, 1, 1));
  EXPECT_EQ(DateTime::FromFileTimeUtc(0).kind, DateTimeKind::Utc);
  // 2026-12-27 13:00 UTC as a file time.
  const int64_t fileTime = 639339264000000000 + 13 * 3600 * DateTime::TicksPerSecond - 504911232000000000;
  const DateTime t = DateTime::FromParts(2026, 12, 27, 13);
  EXPECT_EQ(t.FileTimeTicks(), fileTime);
  EXPECT_EQ(DateTime::FromFileTimeUtc(fileTime), t);
  // No zone conversion: a local time gives its own ticks.
  EXPECT_EQ(DateTime::FromParts(2026, 12, 27, 13, 0, 0, DateTimeKind::Local).FileTimeTicks(), fileTime);
}

struct ParseCase {
  const char* text;
  DateTime expected;
};

TEST(DateTime, ParsesIso8601) {
  const DateTime base = DateTime::FromParts(2026, 12, 27, 13);
  // Text without a zone gives Unspecified. An offset is subtracted to reach UTC: 15:30+02:30 is
  // 13:00, and 00:30+01:00 on New Year's Day falls back into the old year. Fraction digits past
  // the seventh are cut, not rounded: .123456789 gives 1234567 ticks, not 1234568.
  const ParseCase cases[] = {
      {"2026-12-27T13:00:00Z", base},
      {"2026-12-27T13:00:00", {base.ticks, DateTimeKind::Unspecified}},
      {"2026-12-27T13:00Z", base},
      {"2026-12-27 13:00:00Z", base},
      {"2026-12-27T13:00:00.5Z", base.AddSeconds(0.5)},
      {"2026-12-27T13:00:00.1234567Z", {base.ticks + 1234567, DateTimeKind::Utc}},
      {"2026-12-27T13:00:00.123456789Z", {base.ticks + 1234567, DateTimeKind::Utc}},
      {"2026-12-27T15:30:00+02:30", base},
      {"2026-12-27T08:00:00-05:00", base},
      {"2026-12-27T13:00:00+00:00", base},
      {"2026-12-28T01:00:00+12", base},
      {"2026-12-27", {DateTime::FromParts(2026, 12, 27).ticks, DateTimeKind::Unspecified}},
      {"2024-02-29T00:00:00Z", DateTime::FromParts(2024, 2, 29)},
      {"2027-01-01T00:30:00+01:00", DateTime::FromParts(2026, 12, 31, 23, 30)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto parsed = DateTime::ParseIso8601(c.text);
    ASSERT_TRUE(parsed);
    // Ticks and kind are compared one by one because == on two DateTimes would let a wrong kind
    // pass.
    EXPECT_EQ(parsed->ticks, c.expected.ticks);
    EXPECT_EQ(parsed->kind, c.expected.kind);
  }
}

TEST(DateTime, RejectsMalformedIso8601) {
  // Parsing is strict where FromParts rolls over: 2026-02-29 is refused instead of becoming March
  // 1. The whole text has to match, so missing digits, a lone hour, hour 24, second 60 and
  // anything after the zone fail.
  for (const char* text : {"", "2026", "2026-12", "2026-1-27", "26-12-27", "2026-13-01", "2026-00-10",
                           "2026-02-29", "2026-04-31", "0000-01-01", "2026-12-27T", "2026-12-27T13",
                           "2026-12-27T24:00:00", "2026-12-27T13:60:00", "2026-12-27T13:00:60",
                           "2026-12-27T13:00:00.", "2026-12-27T13:00:00Zx", "2026-12-27T13:00:00+2",
                           "2026-12-27T13:00:00+02:", "2026-12-27T13:00:00+24:00", "2026-12-27T13:00:00 ",
                           "2026/12/27", "x2026-12-27"}) {
    EXPECT_FALSE(DateTime::ParseIso8601(text)) << text;
  }
}

TEST(DateTime, WritesIso8601AndReadsItBack) {
  const DateTime base = DateTime::FromParts(2026, 12, 27, 13, 5, 9);
  // Only Utc gets a "Z". The fraction is left out when zero and otherwise loses its trailing
  // zeros, while a single tick needs all seven digits.
  const std::pair<DateTime, const char*> cases[] = {
      {base, "2026-12-27T13:05:09Z"},
      {{base.ticks, DateTimeKind::Unspecified}, "2026-12-27T13:05:09"},
      {{base.ticks, DateTimeKind::Local}, "2026-12-27T13:05:09"},
      {base.AddSeconds(0.25), "2026-12-27T13:05:09.25Z"},
      {{base.ticks + 1, DateTimeKind::Utc}, "2026-12-27T13:05:09.0000001Z"},
      {DateTime::FromParts(1, 1, 1), "0001-01-01T00:00:00Z"},
      {DateTime::FromParts(9999, 12, 31, 23, 59, 59), "9999-12-31T23:59:59Z"},
  };
  for (const auto& [t, text] : cases) {
    EXPECT_EQ(t.ToIso8601(), text);
    auto back = DateTime::ParseIso8601(t.ToIso8601());
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(back->ticks, t.ticks) << text;
    // Local time is written without an offset, so the text cannot tell it from Unspecified and it
    // reads back as the latter.
    EXPECT_EQ(back->kind, t.kind == DateTimeKind::Utc ? DateTimeKind::Utc : DateTimeKind::Unspecified) << text;
  }
}

TEST(DateTime, ArithmeticKeepsKindAndRoundsToTicks) {
  const DateTime t = DateTime::FromParts(2024, 2, 28, 12, 0, 0, DateTimeKind::Local);
  // The expected value is Utc while t is Local; they are equal because == ignores the kind, which
  // is why it is checked on its own below.
  EXPECT_EQ(t.AddDays(1), DateTime::FromParts(2024, 2, 29, 12));
  EXPECT_EQ(t.AddDays(2), DateTime::FromParts(2024, 3, 1, 12));
  EXPECT_EQ(t.AddDays(-0.5), DateTime::FromParts(2024, 2, 28));
  EXPECT_EQ(t.AddDays(1).kind, DateTimeKind::Local);
  // One tick is 1e-7 s. The next line adds 0.4 of a tick, which rounds to nothing.
  EXPECT_EQ(t.AddSeconds(1e-7).ticks, t.ticks + 1);
  EXPECT_EQ(t.AddSeconds(0.04e-6).ticks, t.ticks);
  EXPECT_EQ(t.AddSeconds(-3600).Hour(), 11);
  EXPECT_EQ(t.Date().kind, DateTimeKind::Local);
  EXPECT_EQ(t.Date().Date(), t.Date());
}

TEST(DateTime, SecondsBetweenIsLaterMinusEarlier) {
  const DateTime a = DateTime::FromParts(2026, 1, 1);
  EXPECT_DOUBLE_EQ(DateTime::SecondsBetween(a, a.AddSeconds(90.5)), 90.5);
  EXPECT_DOUBLE_EQ(DateTime::SecondsBetween(a.AddSeconds(90.5), a), -90.5);
  EXPECT_DOUBLE_EQ(DateTime::SecondsBetween(a, a.AddDays(1)), 86400);
  // The kind is left to its default here, since only the ticks enter the difference.
  EXPECT_DOUBLE_EQ(DateTime::SecondsBetween(a, {a.ticks + 1}), 1e-7);
}

// Equal ticks of different kinds count as equal even when they mean different moments, so convert
// both to one zone before comparing times of mixed kinds.
TEST(DateTime, ComparesTicksOnly) {
  const DateTime utc = DateTime::FromParts(2026, 1, 1);
  const DateTime local{utc.ticks, DateTimeKind::Local};
  EXPECT_EQ(utc, local);
  EXPECT_LT(utc, utc.AddSeconds(1e-7));
  EXPECT_GT(utc, utc.AddDays(-1));
  EXPECT_LE(utc, local);
  EXPECT_NE(utc, utc.AddSeconds(1));
}

}  // namespace
}  // namespace engine
