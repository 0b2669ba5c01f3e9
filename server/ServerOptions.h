#pragma once
// The server's command line.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace thunk::server {

struct ServerOptions {
  std::string address = "127.0.0.1";
  int port = 8080;  // 0: a free one, printed at start
  std::string database = "thunk-server.sqlite";
  std::vector<std::string> bundleIds = {"net.thunk.game"};
  std::string remoteValues;  // a JSON object served at GET /config; empty: {}
  std::string cert, key;     // both set: TLS
  int workers = 8;
  double ratePerSecond = 20;
  double rateBurst = 40;
  int eventsPerDay = 5000;
  // The games service's boards and the highest score each takes.
  std::map<std::string, int64_t> boards = {
      {"endless", 100000}, {"meditation", 1000000}, {"trees", 100000}, {"target", 100000}};
  bool minimalPasswordCost = false;  // Argon2id at the library's lowest limits: tests only
  // What a cloud state may hold: the catalogue's and the achievement list's lengths.
  int cloudWeapons = 126;
  int cloudAchievements = 60;
};

struct ParsedOptions {
  std::optional<ServerOptions> options;
  int exitCode = 0;
};

ParsedOptions ParseServerOptions(int argc, char** argv);

}  // namespace thunk::server
