#pragma once
// The games-service session of this install, kept in the key-value store under
// "GamesSession": the player's id and name and the server's session token. Requests to our
// server that act for the player carry AuthorizationHeader(). The token is a secret: it is
// never logged or shown.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace thunk::platform {

struct GamesSession {
  static constexpr const char* kKey = "GamesSession";

  std::string player;  // the server's public player id
  std::string name;
  std::string token;
  int64_t expires = 0;  // Unix seconds

  // The stored session; none when there is none or it does not read.
  static std::optional<GamesSession> Load();
  // Keeps it and saves the store.
  void Store() const;
  static void Clear();
  // {"Authorization", "Bearer TOKEN"} of the stored session; none when signed out.
  static std::optional<std::pair<std::string, std::string>> AuthorizationHeader();
};

// A player id for log lines: its last 4 characters ("****1a2b").
std::string MaskedId(const std::string& id);

}  // namespace thunk::platform
