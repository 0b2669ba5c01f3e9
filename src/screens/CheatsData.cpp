/*
 * Loads the console's codes from JSON and holds the table that ties each command's name to the
 * field keeping its code. Load fetches the asset and hands it to FromJson, which walks the same
 * table that the console later searches.
 */
#include "screens/CheatsData.h"

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace thunk {

// Each name serves as JSON key, as log label and as the key CheatController::Run branches on, so a
// rename must be made in all of them. kCommandCount must equal the number of rows: a spare slot
// would hold a null member pointer, which the loops over the table would dereference.
const std::array<CheatsData::Command, CheatsData::kCommandCount>& CheatsData::Commands() {
  static const std::array<Command, kCommandCount> commands = {{
      {"resetCode", &CheatsData::resetCode},
      {"allAdsKnivesCode", &CheatsData::allAdsKnivesCode},
      {"moneyCode", &CheatsData::moneyCode},
      {"lockAllKnivesCode", &CheatsData::lockAllKnivesCode},
      {"showFpsCode", &CheatsData::showFpsCode},
      {"showComplexityCode", &CheatsData::showComplexityCode},
      {"allAchievements", &CheatsData::allAchievements},
      {"skipFightInvites", &CheatsData::skipFightInvites},
      {"setRaceFinalKnife", &CheatsData::setRaceFinalKnife},
      {"skipGachaTime", &CheatsData::skipGachaTime},
      {"achievementsKnives", &CheatsData::achievementsKnives},
      {"dailyPrizeKnives", &CheatsData::dailyPrizeKnives},
      {"disableQuestsSkipAds", &CheatsData::disableQuestsSkipAds},
      {"hideGui", &CheatsData::hideGui},
      {"allModesCode", &CheatsData::allModesCode},
      {"showMediationDebugger", &CheatsData::showMediationDebugger},
      {"requestTrackingAuthorization", &CheatsData::requestTrackingAuthorization},
  }};
  return commands;
}

std::optional<CheatsData> CheatsData::FromJson(const engine::Json& json) {
  if (!json.is_object()) {
    engine::Log::Error("[CheatsData] not a JSON object: the console has no codes");
    return std::nullopt;
  }
  CheatsData data;
  // An absent key, a value that isn't a string and an empty string all end in the same logged
  // error, with the field left at its empty default. One bad entry therefore doesn't stop the
  // others from being read.
  auto read = [&json](std::string_view name, std::string& out) {
    auto it = json.find(name);
    if (it != json.end() && it->is_string() && !it->get_ref<const std::string&>().empty()) {
      out = it->get<std::string>();
      return;
    }
    engine::Log::Error("[CheatsData] " + std::string(name) + " is missing or empty: it matches nothing");
  };
  read("adminKeyHash", data.adminKeyHash);
  for (const auto& [name, field] : Commands()) read(name, data.*field);
  return data;
}

// A failed load is logged here with the path, while a wrong top-level type is logged by FromJson;
// the caller gets no value in both cases.
std::optional<CheatsData> CheatsData::Load(std::string_view assetPath) {
  auto json = engine::Resources::LoadJson(assetPath);
  if (!json) {
    engine::Log::Error("[CheatsData] " + std::string(assetPath) + " is missing or not JSON: the console has no codes");
    return std::nullopt;
  }
  return FromJson(*json);
}

}  // namespace thunk
