/*
 * Checks that a date and time is written in the order, separators and hour style of a given
 * locale.
 */
#include <gtest/gtest.h>

#include "engine/time/CultureFormat.h"

namespace {

TEST(CultureFormat, DateTimeInTheDevicesCulture) {
  const engine::DateTime morning = engine::DateTime::FromParts(2026, 3, 7, 9, 5, 4);
  const engine::DateTime evening = engine::DateTime::FromParts(2026, 12, 27, 0, 30, 0);
  struct Case {
    const char* locale;
    engine::DateTime t;
    const char* text;
  };
  // Only en_US uses the 12-hour clock here, where half past midnight is 12:30 AM. ja_JP pads the
  // month but not the hour. The unknown "xx" falls back to a padded, month-first date with a
  // 24-hour time.
  for (const Case& c : {Case{"en_US", morning, "3/7/2026 9:05:04 AM"}, Case{"en_US", evening, "12/27/2026 12:30:00 AM"},
                        Case{"en_GB", morning, "07/03/2026 09:05:04"}, Case{"de_DE", morning, "07.03.2026 09:05:04"},
                        Case{"ru_RU", evening, "27.12.2026 00:30:00"}, Case{"pt_BR", morning, "07/03/2026 09:05:04"},
                        Case{"ja_JP", morning, "2026/03/07 9:05:04"}, Case{"de_AT", morning, "07.03.2026 09:05:04"},
                        Case{"xx", morning, "03/07/2026 09:05:04"}, Case{"", morning, "03/07/2026 09:05:04"}}) {
    EXPECT_EQ(engine::CultureFormat::DateTimeText(c.t, c.locale), c.text) << c.locale;
  }
}

}  // namespace
