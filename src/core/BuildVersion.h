#pragma once
// This build's version number: the version check compares it with the newest published one,
// and `thunk --version` prints it.

namespace thunk {

inline constexpr int kBuildVersion = 1;

}  // namespace thunk
