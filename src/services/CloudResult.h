#pragma once

namespace thunk {

// How a transfer with the backend storage copy ended.
enum class CloudResult { Saved = 0, Downloaded = 1, Unavailable = 2, Error = 3, None = 4 };

}  // namespace thunk
