#pragma once
// The cloud copy of the progress (format version 1) and the server's state patch, with their
// compact JSON form. Game and server read both through the same strict decoder: every known
// member's type and range is checked, arrays are capped at the catalogue and achievement
// counts, unknown members are ignored, and a text over 32 KiB or nested deeper than the record
// is refused whole. Nothing here depends on the game: the server compiles this file too.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace thunk {

inline constexpr size_t kMaxCloudStateBytes = 32 * 1024;

// What a decoded record may hold: the catalogue and the achievement list's lengths.
struct CloudSaveLimits {
  int weapons = 126;
  int achievements = 60;
};

struct CloudSave {
  int version = 1;
  int coins = 0;
  float treesMaxHeight = 0;
  float treesFlagHeight = 0;
  int endlessTotalObjects = 0;
  int meditationMaxThrust = 0;
  int targetMaxCombo = 0;
  int gachaOpenCount = 0;
  int gachaWeaponsCount = 0;
  std::vector<int> basicWeapons;  // weapon numbers (index + 1)
  std::vector<int> allWeapons;
  std::vector<int> weaponStates;  // ItemState numbers per catalogue index
  std::vector<int> weaponsAdsPrice;
  std::vector<int> achivmentStates;  // AchivmentState numbers per achievement
  int dailyPrizeDay = 0;
  int throws = 0;
  int allEarnedCoins = 0;
  int droneKickedCount = 0;
  int goldenBagCount = 0;
  int raceTotalObjects = 0;
  int raceTotalWeapons = 0;
  bool noAds = false;
  int raceWeaponsIndex = 0;
  int raceLives = 0;
  int raceWeaponSaveIndex = 0;
  std::vector<int> subscriptionWeapons;
  bool hasSubscriptionWeapons = true;  // false when a read text had no such member
  bool anySubscriptionWasActivated = false;
  int fightLevel = 0;
  int maxFightLevel = 0;
  int boomLevel = 0;
  int maxBoomLevel = 0;
  int boomRocketsCount = 0;
  bool premiumWasActivated = false;
  int firstDateState = 0;
  int raceScissors = 0;
  bool attemptsPower = false;
  int64_t saveTime = 0;  // UTC file time
  std::string saveTimeString;

  bool operator==(const CloudSave&) const = default;
};

// A gift and flags the server attaches to a load. "id" names the patch, so a device grants it
// once however often it is sent.
struct CloudSaveStatePatch {
  std::string id;
  bool hasStateParams = false;
  bool forceLoad = false;
  bool deleteState = false;
  bool hasCustomResources = false;
  int gold = 0;
  int knife = 0;        // weapon number: catalogue index + 1
  int achievement = 0;  // achievement index + 1

  bool operator==(const CloudSaveStatePatch&) const = default;
};

// One compact object, members in declaration order.
std::string CloudSaveJson(const CloudSave& save);
std::string CloudSaveStatePatchJson(const CloudSaveStatePatch& patch);

// Nothing when the text does not fit; error (when given) then names the member and the fault.
std::optional<CloudSave> DecodeCloudSave(std::string_view text, const CloudSaveLimits& limits,
                                         std::string* error = nullptr);
std::optional<CloudSaveStatePatch> DecodeCloudSaveStatePatch(std::string_view text, std::string* error = nullptr);

}  // namespace thunk
