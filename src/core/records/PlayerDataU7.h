#pragma once
// Player record under the key "save8": Boom progress, cross-promotion flag and offerwall total.

namespace thunk {

struct PlayerDataU7 {
  int boomLevel = 0;
  int maxBoomLevel = 0;
  int boomRocketsCount = 0;
  bool attemptsPower = false;
  bool isMarrowindReceived = false;
  int offerwallTotalCoins = 0;

  bool operator==(const PlayerDataU7&) const = default;

  // Every stored member in declaration order.
  template <class Self, class F>
  static void Fields(Self& s, F&& field) {
    field("boomLevel", s.boomLevel);
    field("maxBoomLevel", s.maxBoomLevel);
    field("boomRocketsCount", s.boomRocketsCount);
    field("attemptsPower", s.attemptsPower);
    field("isMarrowindReceived", s.isMarrowindReceived);
    field("offerwallTotalCoins", s.offerwallTotalCoins);
  }
};

}  // namespace thunk
