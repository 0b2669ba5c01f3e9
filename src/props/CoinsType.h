#pragma once

namespace thunk {

// Which owner a collectible coin belongs to.
enum class CoinsType { Endless = 0, Trees = 1, Race = 2, Fight = 3 };

}  // namespace thunk
