#pragma once
// Player record under the key "save11": a granted pack and the predicted-event flag.

namespace thunk {

struct PlayerDataU10 {
  bool weaponsPack16 = false;
  bool sendPredictedRewardedVideoSessionTarget = false;

  bool operator==(const PlayerDataU10&) const = default;

  // Every stored member in declaration order.
  template <class Self, class F>
  static void Fields(Self& s, F&& field) {
    field("weaponsPack16", s.weaponsPack16);
    field("sendPredictedRewardedVideoSessionTarget", s.sendPredictedRewardedVideoSessionTarget);
  }
};

}  // namespace thunk
