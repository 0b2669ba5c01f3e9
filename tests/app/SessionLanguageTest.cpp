// The desktop session's language and locale from the locale environment.
#include "SessionLanguage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using thunk::app::ReadSessionLanguage;

struct Case {
  // Holds only the variables that are set; a name missing here is reported as unset.
  std::map<std::string, std::string> env;
  std::string language;
  std::string locale;
};

TEST(SessionLanguage, TakesTheFirstLocaleVariableTheWayGettextDoes) {
  // The encoding and the "@" modifier are cut from the locale. The region decides the language for
  // Chinese, where CN gives the simplified script and TW and HK the traditional one. A well-formed
  // locale without a known language, sw_KE, keeps its locale, while "C", "POSIX" and a path-like
  // value give an empty one.
  const std::vector<Case> cases = {
      {{{"LANG", "pt_BR.UTF-8"}}, "Portuguese", "pt_BR"},
      {{{"LANG", "pt_PT.UTF-8"}}, "Portuguese", "pt_PT"},
      {{{"LANG", "es_MX.utf8"}}, "Spanish", "es_MX"},
      {{{"LANG", "de_DE.UTF-8@euro"}}, "German", "de_DE"},
      {{{"LANG", "fr"}}, "French", "fr"},
      {{{"LANG", "zh_CN.UTF-8"}}, "ChineseSimplified", "zh_CN"},
      {{{"LANG", "zh_TW.UTF-8"}}, "ChineseTraditional", "zh_TW"},
      {{{"LANG", "zh_HK"}}, "ChineseTraditional", "zh_HK"},
      {{{"LANG", "ar_EG.UTF-8"}}, "Arabic", "ar_EG"},
      {{{"LANG", "sw_KE.UTF-8"}}, "Unknown", "sw_KE"},
      {{{"LANG", "C.UTF-8"}}, "Unknown", ""},
      {{{"LANG", "POSIX"}}, "Unknown", ""},
      {{}, "Unknown", ""},
      {{{"LANG", "../../etc"}}, "Unknown", ""},
      // LC_ALL over LC_MESSAGES over LANG.
      {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "it_IT.UTF-8"}}, "Italian", "it_IT"},
      {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "it_IT.UTF-8"}, {"LC_ALL", "ja_JP.UTF-8"}}, "Japanese", "ja_JP"},
      // LANGUAGE's first entry names the language, beside a real locale only.
      {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "pt_BR:pt:en"}}, "Portuguese", "pt_BR"},
      {{{"LANG", "C"}, {"LANGUAGE", "pt_BR:pt:en"}}, "Unknown", ""},
      {{{"LANG", "es_ES.UTF-8"}, {"LANGUAGE", "xx:es"}}, "Spanish", "es_ES"},
  };
  for (const auto& c : cases) {
    // Follows getenv's contract, with null for an unset variable. The returned pointers belong to
    // the case's map, which outlives the call.
    const auto session = ReadSessionLanguage([&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    });
    // Lists the whole environment, so a failure shows which case it was.
    std::string shown;
    for (const auto& [k, v] : c.env) shown += k + "=" + v + " ";
    EXPECT_EQ(session.language, c.language) << shown;
    EXPECT_EQ(session.locale, c.locale) << shown;
  }
}

}  // namespace
