#pragma once

namespace thunk {

// Spin side of a throw; picks the left or the right landing window.
enum class Direction { Left = 0, Right = 1 };

}  // namespace thunk
