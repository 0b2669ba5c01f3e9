#pragma once

namespace thunk {

// The screens of the screen controller. Only Menu, GamePlay, Achivments, Weapons, GoldenShop,
// DailyPrize and Modes ever become the current screen.
enum class GuiState {
  Menu = 0,
  GamePlay = 1,
  GameOver = 2,
  Achivments = 3,
  Weapons = 4,
  About = 5,
  GoldenShop = 6,
  Language = 7,
  Settings = 8,
  DailyPrize = 9,
  None = 10,
  Concent = 11,
  Modes = 12,
};

// The screen's name as the enumeration spells it; "?" outside it.
inline const char* GuiStateName(GuiState state) {
  static constexpr const char* kNames[] = {"Menu",       "GamePlay", "GameOver", "Achivments", "Weapons",
                                           "About",      "GoldenShop", "Language", "Settings", "DailyPrize",
                                           "None",       "Concent",  "Modes"};
  const int i = static_cast<int>(state);
  return i >= 0 && i < static_cast<int>(sizeof kNames / sizeof kNames[0]) ? kNames[i] : "?";
}

}  // namespace thunk
