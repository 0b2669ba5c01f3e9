#pragma once
#include <string>

#include "core/types/GameMode.h"

namespace engine {
class Animator;
}

namespace thunk {

// How a mode card opens: bought with coins, or when a progress value reaches the price.
enum class ModeUnlockType { Money = 0, Quest = 2 };

// One card of the modes carousel.
struct ModeData {
  int index = 0;
  // The name of the card's look; the carousel builds it (ModeScroll::buildCard).
  std::string cardTemplate;
  ModeUnlockType unlockType = ModeUnlockType::Quest;
  GameMode mode = GameMode::None;
  int unlockPrice = 0;  // coins (Money) or the progress needed (Quest)
  // Run time: the mode is open; the placed card's animator.
  bool unlocked = false;
  engine::Animator* animator = nullptr;
};

}  // namespace thunk
