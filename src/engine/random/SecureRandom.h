#pragma once
// Random bytes from the operating system's source (libsodium), for identifiers that must
// not be guessed; never the game's seeded random source.
#include <cstddef>
#include <string>

namespace engine {

// `bytes` random bytes as lower-case hex (two digits a byte).
std::string SecureRandomHex(size_t bytes);

}  // namespace engine
