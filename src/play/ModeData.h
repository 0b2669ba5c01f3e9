#pragma once
#include "core/types/GameMode.h"

namespace thunk {

// How a mode card opens: bought with coins, or when a progress value reaches the price.
enum class ModeUnlockType { Money = 0, Quest = 2 };

// One card of the modes carousel.
struct ModeData {
  int index = 0;
  ModeUnlockType unlockType = ModeUnlockType::Quest;
  GameMode mode = GameMode::None;
  int unlockPrice = 0;  // coins (Money) or the progress needed (Quest)
  bool unlocked = false;
};

}  // namespace thunk
