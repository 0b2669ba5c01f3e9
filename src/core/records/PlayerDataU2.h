/*
 * Holds plain data for saving: the initializers describe a new record, and Fields hands each name
 * and member to a visitor that reads or fills them. Unlike PlayerData, it has no separate stored
 * twin, so its date and optional position are kept in their stored types and have to be converted
 * where they are used.
 */
#pragma once
// Player record under the key "save3": rewarded-video limit, lifetime counters, Race progress and
// the Race saved level.
#include <string>
#include <vector>

#include "core/records/JsonDateTime.h"
#include "core/records/JsonNullableFloat.h"
#include "core/records/SerializableVector3.h"

namespace thunk {

struct PlayerDataU2 {
  // Set explicitly, since a default JsonDateTime would be file time 0, in 1601, rather than 2000.
  JsonDateTime lastRewardVideoWatching = JsonDateTime::FromFileTime(JsonDateTime::Year2000FileTime);
  int nextRewardVideoWatchingMinutes = 60;
  int rewardVideoWatchingCount = 0;
  int allEarnedCoins = 0;
  int droneKickedCount = 0;
  int goldenBagCount = 0;
  int raceTotalObjects = 0;
  int raceTotalWeapons = 0;
  int genCountRace = 0;
  // A new record holds the present value 0, not the absent marker.
  JsonNullableFloat prevPosRace = JsonNullableFloat(0.0f);
  std::string lastRaceThrustedPlatformName;
  std::vector<SerializableVector3> activePoolRacePos;
  std::vector<std::string> activePoolRaceName;
  int raceWeaponsIndex = 0;
  int raceWeaponSaveIndex = 0;
  int raceLives = 0;
  // Starts true, so a text without this member still gives true when it is read over a default
  // record.
  bool raceTutor = true;
  bool updateInfo = false;

  bool operator==(const PlayerDataU2&) const = default;

  // Every stored member in declaration order.
  template <class Self, class F>
  static void Fields(Self& s, F&& field) {
    // A new member needs a line here as well as a declaration; without it the value is not stored
    // and a loaded record has the initializer instead.
    field("lastRewardVideoWatching", s.lastRewardVideoWatching);
    field("nextRewardVideoWatchingMinutes", s.nextRewardVideoWatchingMinutes);
    field("rewardVideoWatchingCount", s.rewardVideoWatchingCount);
    field("allEarnedCoins", s.allEarnedCoins);
    field("droneKickedCount", s.droneKickedCount);
    field("goldenBagCount", s.goldenBagCount);
    field("raceTotalObjects", s.raceTotalObjects);
    field("raceTotalWeapons", s.raceTotalWeapons);
    field("genCountRace", s.genCountRace);
    field("prevPosRace", s.prevPosRace);
    field("lastRaceThrustedPlatformName", s.lastRaceThrustedPlatformName);
    field("activePoolRacePos", s.activePoolRacePos);
    field("activePoolRaceName", s.activePoolRaceName);
    field("raceWeaponsIndex", s.raceWeaponsIndex);
    field("raceWeaponSaveIndex", s.raceWeaponSaveIndex);
    field("raceLives", s.raceLives);
    field("raceTutor", s.raceTutor);
    field("updateInfo", s.updateInfo);
  }
};

}  // namespace thunk
