#pragma once
// A weapon's coin multiplier class and weight class, carried by the weapon-change event.

namespace thunk {

enum class CoinsRatio { x1 = 0, x2 = 1, x3 = 2, None = 3 };
enum class Weight { L = 0, M = 1, H = 2, None = 3 };

}  // namespace thunk
