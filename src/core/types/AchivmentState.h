#pragma once

namespace thunk {

// An achievement's state: Open is reached with the reward not yet taken. Stored as its number.
enum class AchivmentState { Open = 0, Closed = 1, Rewarded = 2 };

}  // namespace thunk
