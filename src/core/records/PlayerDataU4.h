#pragma once
// Player record under the key "save5": daily prize, Fight progress and the update-info version.
#include "core/records/JsonDateTime.h"

namespace thunk {

struct PlayerDataU4 {
  int dailyPrizeDay = 0;
  JsonDateTime dailyPrizeLastDay = JsonDateTime::FromFileTime(JsonDateTime::Year2000FileTime);
  bool weaponsPack9 = false;
  int fightLevel = 0;
  int maxFightLevel = 0;
  bool fightLevelUnlocked = false;
  int updateInfoVersion = 0;

  bool operator==(const PlayerDataU4&) const = default;

  // Every stored member in declaration order.
  template <class Self, class F>
  static void Fields(Self& s, F&& field) {
    field("dailyPrizeDay", s.dailyPrizeDay);
    field("dailyPrizeLastDay", s.dailyPrizeLastDay);
    field("weaponsPack9", s.weaponsPack9);
    field("fightLevel", s.fightLevel);
    field("maxFightLevel", s.maxFightLevel);
    field("fightLevelUnlocked", s.fightLevelUnlocked);
    field("updateInfoVersion", s.updateInfoVersion);
  }
};

}  // namespace thunk
