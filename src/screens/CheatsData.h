#pragma once
// The developer console's codes, from the data asset "Cheats/CheatsData". The access code is
// held only as a salted password hash (adminKeyHash); the command codes are plain texts,
// compared exactly, and do nothing without the access code.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonFwd.h"

namespace thunk {

struct CheatsData {
  std::string adminKeyHash;
  std::string resetCode;
  std::string allAdsKnivesCode;
  std::string moneyCode;
  std::string lockAllKnivesCode;
  std::string showFpsCode;
  std::string showComplexityCode;
  std::string allAchievements;
  std::string skipFightInvites;
  std::string setRaceFinalKnife;
  std::string skipGachaTime;
  std::string achievementsKnives;
  std::string dailyPrizeKnives;
  std::string disableQuestsSkipAds;
  std::string hideGui;
  std::string allModesCode;
  std::string showMediationDebugger;
  std::string requestTrackingAuthorization;

  // The command codes with their field names, in the order they are compared.
  static constexpr size_t kCommandCount = 17;
  using Command = std::pair<std::string_view, std::string CheatsData::*>;
  static const std::array<Command, kCommandCount>& Commands();

  // Reads the asset's JSON; a missing or empty field is logged and left empty (an empty code
  // matches nothing). None when the text is not an object.
  static std::optional<CheatsData> FromJson(const engine::Json& json);
  // Loads the asset by its path; none, with an error logged, when it is missing or broken.
  static std::optional<CheatsData> Load(std::string_view assetPath = "Cheats/CheatsData");
};

}  // namespace thunk
