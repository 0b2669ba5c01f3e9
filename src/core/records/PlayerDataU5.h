#pragma once
// Player record under the key "save6": Race scissors, club weapons and flag, granted packs.
#include <vector>

namespace thunk {

struct PlayerDataU5 {
  int raceScissors = 0;
  std::vector<int> subscriptionWeapons;
  bool anySubscriptionWasActivated = false;
  bool weaponsPack14 = false;
  bool weaponsPack15 = false;

  bool operator==(const PlayerDataU5&) const = default;

  // Every stored member in declaration order.
  template <class Self, class F>
  static void Fields(Self& s, F&& field) {
    field("raceScissors", s.raceScissors);
    field("subscriptionWeapons", s.subscriptionWeapons);
    field("anySubscriptionWasActivated", s.anySubscriptionWasActivated);
    field("weaponsPack14", s.weaponsPack14);
    field("weaponsPack15", s.weaponsPack15);
  }
};

}  // namespace thunk
