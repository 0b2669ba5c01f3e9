/*
 * Fills the coach-line record from a JSON asset. Load walks the table from Lines to copy the
 * single lines, then reads the two reaction lists. Only a missing or non-object asset makes it
 * fail; other gaps are logged and loading goes on.
 */
#include "screens/FirstDateTexts.h"

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace thunk {

// Pairs each JSON name with a pointer to the field it fills. A new line needs a field, a row and a
// higher kLineCount: too many rows do not compile, but too few leave an empty name with a null
// member pointer that Load would write through.
const std::array<FirstDateTexts::Line, FirstDateTexts::kLineCount>& FirstDateTexts::Lines() {
  static const std::array<Line, kLineCount> lines = {{
      {"greetingText", &FirstDateTexts::greetingText},
      {"throwKnifeText", &FirstDateTexts::throwKnifeText},
      {"prepareComboFreeGame", &FirstDateTexts::prepareComboFreeGame},
      {"comboFreeGameSuccess", &FirstDateTexts::comboFreeGameSuccess},
      {"congrats", &FirstDateTexts::congrats},
      {"gotNewKnife", &FirstDateTexts::gotNewKnife},
      {"prepareGoldRushGame", &FirstDateTexts::prepareGoldRushGame},
      {"goldRushCongrats", &FirstDateTexts::goldRushCongrats},
      {"goldRushIdea", &FirstDateTexts::goldRushIdea},
      {"arcadeWelcome", &FirstDateTexts::arcadeWelcome},
      {"arcadePrepare", &FirstDateTexts::arcadePrepare},
      {"arcadeTryGame", &FirstDateTexts::arcadeTryGame},
      {"arcadeFinished", &FirstDateTexts::arcadeFinished},
      {"arcadeFinishedCollect", &FirstDateTexts::arcadeFinishedCollect},
      {"arcadeFinishedBye", &FirstDateTexts::arcadeFinishedBye},
      {"prize", &FirstDateTexts::prize},
      {"dailyQuests", &FirstDateTexts::dailyQuests},
  }};
  return lines;
}

std::optional<FirstDateTexts> FirstDateTexts::Load(std::string_view assetPath) {
  const std::string path(assetPath);
  auto json = engine::Resources::LoadJson(path);
  if (!json || !json->is_object()) {
    engine::Log::Error("[FirstDateTexts] " + path + " is missing or not an object");
    return std::nullopt;
  }
  FirstDateTexts texts;
  for (const auto& [name, field] : Lines()) {
    auto it = json->find(std::string(name));
    if (it != json->end() && it->is_string())
      texts.*field = it->get<std::string>();
    else
      engine::Log::Error("[FirstDateTexts] " + path + ": no line " + std::string(name));
  }
  // Skips entries that are not strings or are empty, which closes the gaps: from ["a", "", "b"],
  // "b" lands at index 1, not 2. Keep the asset's lists free of such entries, since the index
  // picks the pose.
  auto keys = [&](const char* name, std::vector<std::string>& out) {
    auto it = json->find(name);
    if (it != json->end() && it->is_array())
      for (const auto& key : *it)
        if (key.is_string() && !key.get<std::string>().empty()) out.push_back(key.get<std::string>());
    if (out.empty()) engine::Log::Error("[FirstDateTexts] " + path + ": no " + name);
  };
  keys("successfulTexts", texts.successfulTexts);
  keys("failTexts", texts.failTexts);
  return texts;
}

}  // namespace thunk
