#pragma once
// The desktop session's language and locale, read from the locale environment the way
// gettext does: LANGUAGE (its first entry), then LC_ALL, LC_MESSAGES and LANG. A value such as
// "pt_BR.UTF-8" gives the language by its English name ("Portuguese") and the locale "pt_BR".
#include <functional>
#include <string>

namespace thunk::app {

struct SessionLanguage {
  std::string language;  // "Unknown" when no variable names a language ("C", "POSIX" or unset)
  std::string locale;    // "ll_RR", "ll" without a region, empty when unknown
};

// One locale value ("pt_BR.UTF-8@euro") to its language and locale.
SessionLanguage LanguageOfLocale(const std::string& value);
// getenv by default; tests pass their own table.
SessionLanguage ReadSessionLanguage(const std::function<const char*(const char*)>& getenv);
SessionLanguage ReadSessionLanguage();

}  // namespace thunk::app
