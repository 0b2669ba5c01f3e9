/*
 * Checks a clock that either follows the machine or, after SetManual, stands still until told to
 * move. Advance moves only the manual clock, while Jump shifts the time in both modes. Tests
 * against the machine's time allow two seconds of difference; those in manual mode compare ticks.
 * Two tests reset the shared clock or change the process's time zone, so they put that state back
 * before they end.
 */
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Statics.h"

namespace engine {
namespace {

// Ticks are 100 ns counted from 0001-01-01. 1970-01-01 is 719162 days later, at 864000000000 ticks
// a day.
constexpr int64_t UnixEpochTicks = 621355968000000000;

// std::time gives whole seconds, so the clock under test may rightly be almost a second ahead of
// this value.
DateTime SystemNow() { return {UnixEpochTicks + int64_t{std::time(nullptr)} * DateTime::TicksPerSecond, DateTimeKind::Utc}; }

TEST(Clock, SystemClockFollowsTheMachine) {
  Clock clock;
  EXPECT_FALSE(clock.IsManual());
  EXPECT_NEAR(DateTime::SecondsBetween(SystemNow(), clock.UtcNow()), 0, 2);
  EXPECT_EQ(clock.UtcNow().kind, DateTimeKind::Utc);
  clock.Advance(3600);  // game time does not move the system clock
  EXPECT_NEAR(DateTime::SecondsBetween(SystemNow(), clock.UtcNow()), 0, 2);
  clock.Jump(-86400);
  // SecondsBetween is its second argument minus its first, so a jump one day back gives a negative
  // result.
  EXPECT_NEAR(DateTime::SecondsBetween(SystemNow(), clock.UtcNow()), -86400, 2);
}

TEST(Clock, ManualClockMovesOnlyWhenTold) {
  Clock clock;
  const DateTime start = DateTime::FromParts(2026, 12, 27, 13);
  clock.SetManual(start);
  EXPECT_TRUE(clock.IsManual());
  EXPECT_EQ(clock.UtcNow(), start);
  EXPECT_EQ(clock.UtcNow(), start);
  // 0.02 s at 10000000 ticks a second is 200000 ticks.
  clock.Advance(0.02);
  EXPECT_EQ(clock.UtcNow().ticks, start.ticks + 200000);
  clock.Jump(-3600);
  EXPECT_EQ(clock.UtcNow().ticks, start.ticks + 200000 - 3600 * DateTime::TicksPerSecond);
  clock.SetManual(start);  // a new start drops earlier jumps
  EXPECT_EQ(clock.UtcNow(), start);
}

TEST(Clock, ManyFrameAdvancesDoNotDrift) {
  Clock clock;
  const DateTime start = DateTime::FromParts(2026, 1, 1);
  clock.SetManual(start);
  // A frame of 1/60 s is 166666.67 ticks. Rounding each frame to a whole tick would add a third of
  // a tick every time, 72000 ticks over these 216000 frames, so fractions have to be carried
  // along.
  for (int frame = 0; frame < 60 * 3600; ++frame) clock.Advance(1.0 / 60.0);
  EXPECT_NEAR(static_cast<double>(clock.UtcNow().ticks - start.ticks), 3600.0 * DateTime::TicksPerSecond, 1);
  // Another 600 s at a different frame length, on top of the first 3600 s.
  for (int frame = 0; frame < 59 * 600; ++frame) clock.Advance(1.0 / 59.0);
  EXPECT_NEAR(static_cast<double>(clock.UtcNow().ticks - start.ticks), 4200.0 * DateTime::TicksPerSecond, 1);
}

TEST(Clock, LocalTimeUsesTheOffset) {
  Clock clock;
  clock.SetManual(DateTime::FromParts(2026, 12, 27, 23, 30));
  EXPECT_EQ(clock.LocalOffsetMinutes(), 0);
  EXPECT_EQ(clock.LocalNow().ticks, clock.UtcNow().ticks);
  EXPECT_EQ(clock.LocalNow().kind, DateTimeKind::Local);

  // 23:30 plus 2:30 is 02:00 on the next day, so the date must roll over too.
  clock.SetLocalOffsetMinutes(150);
  const DateTime local = clock.LocalNow();
  EXPECT_EQ(local.kind, DateTimeKind::Local);
  EXPECT_EQ(local.Day(), 28);
  EXPECT_EQ(local.Hour(), 2);
  EXPECT_EQ(local.Minute(), 0);
  // 23:30 less five hours is 18:30.
  clock.SetLocalOffsetMinutes(-300);
  EXPECT_EQ(clock.LocalNow().Hour(), 18);
}

TEST(Clock, ConvertsBetweenZones) {
  Clock clock;
  clock.SetManual(DateTime::FromParts(2026, 1, 1));
  clock.SetLocalOffsetMinutes(-120);
  const int64_t t = DateTime::FromParts(2026, 6, 1, 12).ticks;
  const int64_t shift = 120 * 60 * DateTime::TicksPerSecond;
  struct Case {
    DateTimeKind in;
    int64_t universal;  // ticks after ToUniversal
    int64_t local;      // ticks after ToLocal
  };
  // A time already in the target zone keeps its ticks. Unspecified is taken as local by
  // ToUniversal and as UTC by ToLocal, so it is shifted both times. With the zone two hours west,
  // going to universal adds the shift and going to local subtracts it.
  const Case cases[] = {
      {DateTimeKind::Utc, t, t - shift},
      {DateTimeKind::Local, t + shift, t},
      {DateTimeKind::Unspecified, t + shift, t - shift},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.in));
    const DateTime universal = clock.ToUniversal({t, c.in});
    const DateTime local = clock.ToLocal({t, c.in});
    EXPECT_EQ(universal.ticks, c.universal);
    EXPECT_EQ(universal.kind, DateTimeKind::Utc);
    EXPECT_EQ(local.ticks, c.local);
    EXPECT_EQ(local.kind, DateTimeKind::Local);
  }
  EXPECT_EQ(clock.ToUniversal(clock.ToLocal({t, DateTimeKind::Utc})).ticks, t);
}

TEST(Clock, SystemOffsetDefaultsToTheMachineZone) {
  const char* saved = std::getenv("TZ");
  // Copied because setenv may invalidate the pointer getenv returned.
  const std::string savedTz = saved ? saved : "";
  setenv("TZ", "UTC-3", 1);  // POSIX sign: three hours east
  tzset();
  Clock clock;
  EXPECT_EQ(clock.LocalOffsetMinutes(), 180);
  clock.SetManual(DateTime::FromParts(2026, 1, 1));
  // Manual mode ignores the machine's zone and starts at offset 0, so its results are the same on
  // every machine.
  EXPECT_EQ(clock.LocalOffsetMinutes(), 0);
  // An unset TZ means something other than an empty one, so the two cases are restored
  // differently; tzset then makes the C library read it again.
  if (saved) setenv("TZ", savedTz.c_str(), 1); else unsetenv("TZ");
  tzset();
}

TEST(Clock, ResetReturnsToTheSystemClock) {
  Clock& clock = Clock::Main();
  clock.SetManual(DateTime::FromParts(2001, 1, 1));
  clock.Jump(500);
  clock.SetLocalOffsetMinutes(60);
  Statics::ResetAll();
  EXPECT_FALSE(clock.IsManual());
  EXPECT_NEAR(DateTime::SecondsBetween(SystemNow(), clock.UtcNow()), 0, 2);

  clock.Jump(7200);
  clock.SetLocalOffsetMinutes(60);
  clock.Reset();
  EXPECT_NEAR(DateTime::SecondsBetween(SystemNow(), clock.UtcNow()), 0, 2);
  // In system mode the offset would be the machine's own, unknown to the test; manual mode shows
  // whether the set one is gone.
  clock.SetManual(DateTime::FromParts(2001, 1, 1));
  EXPECT_EQ(clock.LocalOffsetMinutes(), 0);  // the offset set before the reset is gone
  // Main is shared by the whole process, so it must not stay manual for later tests.
  clock.Reset();
}

TEST(Clock, SetSystemDropsTheJumpOfEitherMode) {
  Clock clock;
  clock.Jump(7200);
  clock.SetSystem();
  EXPECT_NEAR(DateTime::SecondsBetween(SystemNow(), clock.UtcNow()), 0, 2);
  clock.SetManual(DateTime::FromParts(2001, 1, 1));
  clock.Jump(7200);
  clock.SetSystem();
  EXPECT_FALSE(clock.IsManual());
  EXPECT_NEAR(DateTime::SecondsBetween(SystemNow(), clock.UtcNow()), 0, 2);
}

}  // namespace
}  // namespace engine

TEST(Clock, ParsesAnOffsetOfARealZoneOnly) {
  // Accepts "Z" or a sign, two digits, a colon and two digits, from -12:00 to +14:00. The sign
  // covers the minutes too: -09:30 is -(9 * 60 + 30) = -570. {} means no value, which keeps a
  // rejected text apart from a valid offset of 0.
  const std::vector<std::pair<std::string, std::optional<int>>> cases = {
      {"+03:00", 180}, {"-09:30", -570}, {"+00:00", 0}, {"Z", 0},        {"+14:00", 840},
      {"-12:00", -720}, {"+05:45", 345}, {"+14:01", {}}, {"-12:30", {}}, {"+3:00", {}},
      {"03:00", {}},    {"+03:60", {}},  {"+0300", {}},  {"", {}},       {"+03:00 ", {}},
      {"+ab:cd", {}}};
  for (const auto& [text, minutes] : cases) EXPECT_EQ(engine::Clock::ParseOffset(text), minutes) << text;
}
