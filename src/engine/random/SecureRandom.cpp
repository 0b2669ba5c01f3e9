/*
 * Draws random bytes through libsodium and returns them as hex text.
 */
#include "engine/random/SecureRandom.h"

#include <sodium.h>

#include <vector>

namespace engine {

std::string SecureRandomHex(size_t bytes) {
  static const bool ready = sodium_init() >= 0;
  (void)ready;
  std::vector<unsigned char> raw(bytes);
  randombytes_buf(raw.data(), raw.size());
  // The extra character holds the terminator that sodium_bin2hex writes, and pop_back removes it:
  // 16 bytes need 33 characters and return 32.
  std::string hex(bytes * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), raw.data(), raw.size());
  hex.pop_back();
  return hex;
}

}  // namespace engine
