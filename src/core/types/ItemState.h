#pragma once

namespace thunk {

// A catalogue weapon's state; stored as its number.
enum class ItemState { Open = 0, Closed = 1, Selected = 2 };

}  // namespace thunk
