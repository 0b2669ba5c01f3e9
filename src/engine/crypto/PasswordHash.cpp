/*
 * Makes and checks password hashes with libsodium, which writes the salt and cost into the hash
 * string, so Verify needs nothing but that string and the secret. Both methods call Ready first,
 * because the library must be initialised before use.
 */
#include "engine/crypto/PasswordHash.h"

#include <sodium.h>

namespace engine {
namespace {
bool Ready() {
  // sodium_init returns 1 when it has already run, so only a negative result is a failure.
  static const bool ready = sodium_init() >= 0;
  return ready;
}
}  // namespace

std::optional<std::string> PasswordHash::Create(std::string_view secret, Cost cost) {
  if (!Ready()) return std::nullopt;
  const bool minimal = cost == Cost::Minimal;
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, secret.data(), secret.size(),
                        minimal ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        minimal ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    return std::nullopt;
  return std::string(out);
}

bool PasswordHash::Verify(std::string_view hash, std::string_view secret) {
  // The size limit leaves room for the terminating zero below.
  if (!Ready() || hash.empty() || hash.size() >= crypto_pwhash_STRBYTES) return false;
  // The library reads a terminated string of at most STRBYTES.
  char terminated[crypto_pwhash_STRBYTES] = {};
  hash.copy(terminated, hash.size());
  return crypto_pwhash_str_verify(terminated, secret.data(), secret.size()) == 0;
}

}  // namespace engine
