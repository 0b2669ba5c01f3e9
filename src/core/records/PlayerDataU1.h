#pragma once
// Player record under the key "save2": settings and granted packs.

namespace thunk {

struct PlayerDataU1 {
  bool sound = true;
  bool music = true;
  bool drag = true;
  bool smile = true;
  bool weaponsPack7 = false;
  bool weaponsPack10 = false;
  bool weaponsPack11 = false;
  bool weaponsPack12 = false;
  bool weaponsPack13 = false;

  bool operator==(const PlayerDataU1&) const = default;

  // Every stored member in declaration order.
  template <class Self, class F>
  static void Fields(Self& s, F&& field) {
    field("sound", s.sound);
    field("music", s.music);
    field("drag", s.drag);
    field("smile", s.smile);
    field("weaponsPack7", s.weaponsPack7);
    field("weaponsPack10", s.weaponsPack10);
    field("weaponsPack11", s.weaponsPack11);
    field("weaponsPack12", s.weaponsPack12);
    field("weaponsPack13", s.weaponsPack13);
  }
};

}  // namespace thunk
