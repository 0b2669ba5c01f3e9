#pragma once
// Player record under the key "save9": premium weapons, premium flag and the last premium daily
// reward.
#include <vector>

#include "core/records/JsonDateTime.h"

namespace thunk {

struct PlayerDataU8 {
  std::vector<int> premiumWeapons;
  bool premiumWasActivated = false;
  // Always false: the pack 15 grant sets PlayerDataU5.weaponsPack15. Kept in the stored text.
  bool weaponsPack15 = false;
  // File time 0: 1601-01-01 00:00 UTC.
  JsonDateTime awardingSubscriptionTime;

  bool operator==(const PlayerDataU8&) const = default;

  // Every stored member in declaration order.
  template <class Self, class F>
  static void Fields(Self& s, F&& field) {
    field("premiumWeapons", s.premiumWeapons);
    field("premiumWasActivated", s.premiumWasActivated);
    field("weaponsPack15", s.weaponsPack15);
    field("awardingSubscriptionTime", s.awardingSubscriptionTime);
  }
};

}  // namespace thunk
