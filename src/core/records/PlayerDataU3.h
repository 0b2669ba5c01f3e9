#pragma once
// Player record under the key "save4": a granted pack, games-service and cloud-storage flags.

namespace thunk {

struct PlayerDataU3 {
  bool weaponsPack8 = false;
  bool skipSocialAuthenticate = false;
  bool allowUpload = false;

  bool operator==(const PlayerDataU3&) const = default;

  // Every stored member in declaration order.
  template <class Self, class F>
  static void Fields(Self& s, F&& field) {
    field("weaponsPack8", s.weaponsPack8);
    field("skipSocialAuthenticate", s.skipSocialAuthenticate);
    field("allowUpload", s.allowUpload);
  }
};

}  // namespace thunk
