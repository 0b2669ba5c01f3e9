#pragma once
// Salted password hashes (Argon2id, in the self-describing text form "$argon2id$v=19$..."),
// for secrets that data files must not hold in the clear. Verify reads the cost from the
// hash itself, so a cheap hash made for a test checks as fast as it was made.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class PasswordHash {
 public:
  enum class Cost {
    Interactive,  // the library's interactive limits: what a shipped secret should use
    Minimal,      // the library's lowest limits: for tests only
  };

  // A new hash of the secret with a fresh random salt; none when the library cannot start
  // or runs out of memory.
  static std::optional<std::string> Create(std::string_view secret, Cost cost = Cost::Interactive);
  // True when the secret matches the hash; false for any other secret and for a text that
  // is not such a hash.
  static bool Verify(std::string_view hash, std::string_view secret);
};

}  // namespace engine
