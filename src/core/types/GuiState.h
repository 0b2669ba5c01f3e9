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

}  // namespace thunk
