/*
 * Issues and checks login sessions with libsodium: the client gets a random token as hex, and the
 * table keeps its SHA-256. CreateSession works in a transaction the caller has open, while
 * VerifySession opens its own and finds the row by the token's hash. The random, hash and clock
 * helpers also serve the push code.
 */
#include "Sessions.h"

#include <httplib.h>
#include <sodium.h>

#include <algorithm>
#include <ctime>

namespace thunk::server {

namespace {

bool Hex(const std::string& text, size_t length) {
  return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

std::string ToHex(const unsigned char* bytes, size_t size) {
  // sodium_bin2hex also writes a terminating zero, so the buffer gets one extra place, which
  // pop_back drops again.
  std::string out(size * 2 + 1, '\0');
  sodium_bin2hex(out.data(), out.size(), bytes, size);
  out.pop_back();
  return out;
}

}  // namespace

std::string RandomHex(size_t bytes) {
  static const bool ready = sodium_init() >= 0;
  (void)ready;
  std::string raw(bytes, '\0');
  randombytes_buf(raw.data(), raw.size());
  return ToHex(reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
}

std::string Sha256Hex(const std::string& text) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(text.data()), text.size());
  return ToHex(digest, sizeof digest);
}

int64_t UnixNow() { return static_cast<int64_t>(std::time(nullptr)); }

std::optional<NewSession> CreateSession(Sql& sql, const std::string& player, int64_t now) {
  NewSession session{RandomHex(32), now + kSessionSeconds};
  // Expired sessions of the player go as a new one comes.
  if (!sql.Change("DELETE FROM sessions WHERE player = ? AND expires <= ?", {player, std::to_string(now)}))
    return std::nullopt;
  if (!sql.Change("INSERT INTO sessions (token_hash, player, expires) VALUES (?, ?, ?)",
                  {Sha256Hex(session.token), player, std::to_string(session.expires)}))
    return std::nullopt;
  return session;
}

// Malformed tokens are refused without a query. Unknown, expired and database failure all give
// nullopt, so callers can't tell them apart.
std::optional<std::string> VerifySession(Storage& storage, const std::string& token) {
  if (!Hex(token, 64)) return std::nullopt;
  std::optional<std::string> player;
  storage.Transaction([&](Sql& sql) {
    // A session expiring at 1000 is valid at 999 and refused at 1000, matching the cleanup in
    // CreateSession, which deletes at expires <= now.
    const auto rows = sql.Query("SELECT player FROM sessions WHERE token_hash = ? AND expires > ?",
                                {Sha256Hex(token), std::to_string(UnixNow())});
    if (rows && !rows->empty()) player = rows->front().at(0);
    return rows.has_value();
  });
  return player;
}

std::optional<std::string> SessionPlayer(Storage& storage, const httplib::Request& request) {
  const std::string header = request.get_header_value("Authorization");
  constexpr std::string_view kBearer = "Bearer ";
  // A missing header reads as an empty string and fails this test. The prefix is case-sensitive.
  if (header.compare(0, kBearer.size(), kBearer) != 0) return std::nullopt;
  return VerifySession(storage, header.substr(kBearer.size()));
}

}  // namespace thunk::server
