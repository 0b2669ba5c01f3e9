#pragma once
// The server's command line.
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
};

struct ParsedOptions {
  std::optional<ServerOptions> options;
  int exitCode = 0;
};

ParsedOptions ParseServerOptions(int argc, char** argv);

}  // namespace thunk::server
