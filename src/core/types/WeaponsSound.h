#pragma once
// A weapon's sound family: it picks the swipe, stick and fail sounds.
namespace thunk {

enum class WeaponsSound {
  Light = 0, Middle = 1, Heavy = 2, Axe = 3, CS = 4, DF = 5, Homa = 6, Hot = 7, Mine = 8, Frozen = 9,
  Wolf = 10, DarkSide = 11, LightSide = 12, Frodo = 13, Wolve = 14, Wand = 15, Riki = 16, Saw = 17,
  Katana = 18, Ak = 19, Iceaxe = 20, Flamethrower = 21, Tukan = 22, Guitar = 23, Utility = 24,
  Destiny = 25, Glass = 26, Snowman = 27, Tree = 28, Scythe = 29, Skull = 30, Power = 31,
  Shuriken = 32, Perf = 33, QG = 34,
};

}  // namespace thunk
