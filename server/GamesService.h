#pragma once
// The games service: accounts, sign-in with sessions, the players' bests on the boards and
// their achievements.
//   POST /games/account      {"name","password"} -> 201 {"player","name","token","expires"}
//   POST /games/signin       {"name","password"} -> 200 the same; 401 wrong; 429 locked
//   GET  /games/session      the bearer's {"player","name"}
//   POST /games/score        {"board","score"} -> {"best"}
//   GET  /games/leaderboard  ?board=ID -> {"top":[{"rank","player","name","score"}],"rank","score","players"}
//   GET  /games/achievements -> {"achievements":[ids]};  POST {"id"} -> {"unlocked": new?}
// Names are 3-20 of [A-Za-z0-9_-], unique without regard to case; passwords 8-128 bytes,
// kept as Argon2id strings. Five failed sign-ins for a name, or from an address, within
// 15 minutes lock it for 15 minutes.
#include <cstdint>
#include <map>
#include <string>

#include "ServerOptions.h"
#include "Storage.h"

namespace httplib {
class Server;
}

namespace thunk::server {

inline constexpr int kSignInTries = 5;
inline constexpr int64_t kLockSeconds = 15 * 60;

class GamesService {
 public:
  GamesService(Storage& storage, const ServerOptions& options);
  void Routes(httplib::Server& server);

 private:
  Storage& storage_;
  std::map<std::string, int64_t> boards_;
  bool minimalCost_;
};

bool ValidPlayerName(const std::string& name);

}  // namespace thunk::server
