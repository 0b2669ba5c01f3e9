#pragma once
// Games-service sessions. Sign-in hands out a token of 32 random bytes (64 hex digits),
// kept at rest only as its SHA-256 and valid for 30 days. Any endpoint that needs a signed-in
// player asks SessionPlayer with the request: the token comes as "Authorization: Bearer TOKEN".
#include <cstdint>
#include <optional>
#include <string>

#include "Storage.h"

namespace httplib {
struct Request;
}

namespace thunk::server {

inline constexpr int64_t kSessionSeconds = 30LL * 24 * 3600;

// The player id of the request's session; nothing when the header is missing or malformed
// or the token is unknown or expired (answer 401 then).
std::optional<std::string> SessionPlayer(Storage& storage, const httplib::Request& request);
// The same for a bare token.
std::optional<std::string> VerifySession(Storage& storage, const std::string& token);

struct NewSession {
  std::string token;  // handed to the client once, never stored or logged
  int64_t expires = 0;
};
// A fresh session for the player, written inside the caller's transaction.
std::optional<NewSession> CreateSession(Sql& sql, const std::string& player, int64_t now);

// The server's secrets: libsodium's random bytes as lower-case hex, and SHA-256 as hex.
std::string RandomHex(size_t bytes);
std::string Sha256Hex(const std::string& text);
// Seconds since the Unix epoch.
int64_t UnixNow();

}  // namespace thunk::server
