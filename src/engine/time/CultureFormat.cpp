/*
 * Writes a date and time by choosing a pattern for the locale and printing the parts in its order,
 * separator and padding. Find searches the table twice, first for the full locale and then for its
 * language, and DateTimeText falls back to an invariant pattern when both fail. The value is
 * printed as it stands, with no conversion between time zones.
 */
#include "engine/time/CultureFormat.h"

#include <cstdio>

namespace engine::CultureFormat {
namespace {

enum class Order { MDY, DMY, YMD };
struct Pattern {
  const char* locale;  // full locale or a language alone
  Order order;
  char separator;
  bool twelveHour;
  bool padDay;  // two-digit day and month
  bool padHour;
};

// Full locales and bare languages can stand in any order, since exact matches are tried over the
// whole table first. A language row serves its regions without a row: "en_NZ" takes the one for
// "en".
constexpr Pattern kPatterns[] = {
    {"en_US", Order::MDY, '/', true, false, false}, {"en_GB", Order::DMY, '/', false, true, true},
    {"en_AU", Order::DMY, '/', true, false, false}, {"en_CA", Order::YMD, '-', true, true, false},
    {"en", Order::MDY, '/', true, false, false},    {"de", Order::DMY, '.', false, true, true},
    {"ru", Order::DMY, '.', false, true, true},     {"uk", Order::DMY, '.', false, true, true},
    {"pl", Order::DMY, '.', false, true, true},     {"tr", Order::DMY, '.', false, true, true},
    {"fr", Order::DMY, '/', false, true, true},     {"es", Order::DMY, '/', false, true, false},
    {"it", Order::DMY, '/', false, true, true},     {"pt", Order::DMY, '/', false, true, true},
    {"nl", Order::DMY, '-', false, false, true},    {"ja", Order::YMD, '/', false, true, false},
    {"zh", Order::YMD, '/', false, false, false},   {"ko", Order::YMD, '-', true, true, false},
};

const Pattern* Find(std::string_view locale) {
  for (const Pattern& p : kPatterns)
    if (locale == p.locale) return &p;
  // Without a separator find_first_of returns npos, and substr then keeps the whole string.
  const std::string_view lang = locale.substr(0, locale.find_first_of("_-"));
  for (const Pattern& p : kPatterns)
    if (lang == p.locale) return &p;
  return nullptr;
}

}  // namespace

std::string DateTimeText(const DateTime& t, std::string_view locale) {
  static constexpr Pattern kInvariant{"", Order::MDY, '/', false, true, true};
  const Pattern& p = Find(locale) ? *Find(locale) : kInvariant;
  char date[32], time[32];
  const int y = t.Year(), mo = t.Month(), d = t.Day();
  // Day and month share one format, so they are padded together or not at all.
  const char* dm = p.padDay ? "%02d" : "%d";
  char ds[8], ms[8];
  std::snprintf(ds, sizeof ds, dm, d);
  std::snprintf(ms, sizeof ms, dm, mo);
  switch (p.order) {
    case Order::MDY: std::snprintf(date, sizeof date, "%s%c%s%c%04d", ms, p.separator, ds, p.separator, y); break;
    case Order::DMY: std::snprintf(date, sizeof date, "%s%c%s%c%04d", ds, p.separator, ms, p.separator, y); break;
    case Order::YMD: std::snprintf(date, sizeof date, "%04d%c%s%c%s", y, p.separator, ms, p.separator, ds); break;
  }
  int h = t.Hour();
  const char* suffix = "";
  if (p.twelveHour) {
    // The suffix has to be chosen before h is reduced to the 12-hour range. Hour 0 becomes 12 AM,
    // 12 stays 12 PM and 15 becomes 3 PM.
    suffix = h < 12 ? " AM" : " PM";
    h = h % 12 == 0 ? 12 : h % 12;
  }
  // Only the hour's padding varies. For 5 March 2026, 15:04:09, "en_US" gives "3/5/2026 3:04:09
  // PM" and "de" gives "05.03.2026 15:04:09".
  std::snprintf(time, sizeof time, p.padHour ? "%02d:%02d:%02d%s" : "%d:%02d:%02d%s", h, t.Minute(), t.Second(), suffix);
  return std::string(date) + " " + time;
}

}  // namespace engine::CultureFormat
