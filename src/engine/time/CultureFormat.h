#pragma once
// Dates and times written as the device's culture writes them ("en_US": 12/27/2026 10:05:09
// AM, "de_DE": 27.12.2026 10:05:09, "ja_JP": 2026/12/27 10:05:09, ...). Locales without an
// entry of their own use the one of their language, then the invariant "MM/dd/yyyy HH:mm:ss".
#include <string>
#include <string_view>

#include "engine/time/DateTime.h"

namespace engine::CultureFormat {

std::string DateTimeText(const DateTime& t, std::string_view locale);

}  // namespace engine::CultureFormat
