#pragma once

namespace thunk {

// Which weapon particles play: a stick, a loss, or none.
enum class ParticlesType { Thrust = 0, Fall = 1, None = 2 };

}  // namespace thunk
