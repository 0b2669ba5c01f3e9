#pragma once

namespace thunk {

// The kind of a flying points picture: a flip, or a stick (a stick, a target hit, a broken object).
enum class PoinsType { Turn = 0, Thrust = 1 };

}  // namespace thunk
