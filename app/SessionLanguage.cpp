/*
 * Works out the game's language name and locale from the environment of the desktop session.
 * ReadSessionLanguage picks the variable that counts and LanguageOfLocale takes its value apart. A
 * value that gives no language yields "Unknown".
 */
#include "SessionLanguage.h"

#include <array>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace thunk::app {
namespace {

// ISO 639-1 codes to the language names the game knows.
constexpr std::array<std::pair<std::string_view, std::string_view>, 25> kLanguages = {{
    {"ar", "Arabic"},     {"be", "Belarusian"}, {"cs", "Czech"},      {"de", "German"},    {"el", "Greek"},
    {"en", "English"},    {"es", "Spanish"},    {"fr", "French"},     {"hi", "Hindi"},     {"hu", "Hungarian"},
    {"id", "Indonesian"}, {"it", "Italian"},    {"ja", "Japanese"},   {"ko", "Korean"},    {"lt", "Lithuanian"},
    {"lv", "Latvian"},    {"nl", "Dutch"},      {"pl", "Polish"},     {"pt", "Portuguese"}, {"ru", "Russian"},
    {"sk", "Slovak"},     {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"}, {"zh", "ChineseSimplified"},
}};

// These three work on ASCII only, so the result does not depend on the C library's current locale.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

SessionLanguage LanguageOfLocale(const std::string& value) {
  SessionLanguage out{"Unknown", ""};
  // ll[_RR][.codeset][@modifier]
  const std::string_view text(value);
  // "pt_BR.UTF-8" is cut to "pt_BR", then split into "pt" and "BR". Where a separator is missing,
  // npos makes substr take the whole rest.
  const std::string_view name = text.substr(0, text.find_first_of(".@"));
  const size_t underscore = name.find('_');
  const std::string_view code = name.substr(0, underscore);
  const std::string_view region = underscore == std::string_view::npos ? std::string_view() : name.substr(underscore + 1);
  // A malformed code or region returns "Unknown" with an empty locale.
  if (code.size() < 2 || code.size() > 3) return out;
  for (char c : code)
    if (!IsLetter(c)) return out;
  for (char c : region)
    if (!IsLetter(c) && !(c >= '0' && c <= '9')) return out;
  std::string language;
  for (char c : code) language += Lower(c);
  std::string country;
  for (char c : region) country += Upper(c);
  // A well-formed code outside the table keeps "Unknown" but still gets its locale: "sv_SE" gives
  // "Unknown" and "sv_SE".
  for (const auto& [iso, english] : kLanguages)
    if (iso == language) out.language = english;
  // Chinese is told apart by its region: Taiwan, Hong Kong and Macau write traditional.
  if (language == "zh" && (country == "TW" || country == "HK" || country == "MO")) out.language = "ChineseTraditional";
  out.locale = country.empty() ? language : language + "_" + country;
  return out;
}

SessionLanguage ReadSessionLanguage(const std::function<const char*(const char*)>& getenv) {
  auto usable = [](const char* v) {
    return v && v[0] && std::string_view(v) != "C" && std::string_view(v) != "POSIX" &&
           !std::string_view(v).starts_with("C.");
  };
  // LANGUAGE is a list ("pt_BR:pt:en") and counts only beside a real locale, as in gettext.
  const char* locale = nullptr;
  // The first variable that is not empty decides, even if its value is then unusable: LC_ALL=C
  // hides a LANG of de_DE and gives "Unknown".
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = getenv(name);
    if (v && v[0]) {
      locale = v;
      break;
    }
  }
  if (!usable(locale)) return {"Unknown", ""};
  if (const char* list = getenv("LANGUAGE"); list && list[0]) {
    const std::string_view all(list);
    // Only the first entry of the list is tried; if its language is unknown, the locale decides.
    const std::string first(all.substr(0, all.find(':')));
    SessionLanguage fromList = LanguageOfLocale(first);
    if (fromList.language != "Unknown") return fromList;
  }
  return LanguageOfLocale(locale);
}

SessionLanguage ReadSessionLanguage() {
  // The other overload takes the lookup as a parameter, so it can run on any set of variables;
  // this one gives it the process environment.
  return ReadSessionLanguage([](const char* name) -> const char* { return std::getenv(name); });
}

}  // namespace thunk::app
