#pragma once

namespace thunk {

enum class PrizeType { Knife = 0, Money = 1 };

// One prize for the gift window.
struct PrizeParams {
  PrizeType prizeType = PrizeType::Knife;
  int knifeIndex = 0;   // catalogue index of a weapon prize
  int coinsAmount = 0;  // coins of a money prize
};

}  // namespace thunk
