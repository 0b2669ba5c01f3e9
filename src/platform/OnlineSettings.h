#pragma once
// Where the online services go: our server, this app's id, the remote values' file and the
// network-time server. The host fills it from its command line before the scene is built;
// the scene's settings fill what the host left empty.
#include <string>

namespace thunk::platform {

struct OnlineSettings {
  std::string server;  // "https://host[:port]"; empty: no server
  std::string bundleId = "net.thunk.game";
  std::string remoteConfigFile;  // a file in place of the server's /config; empty: none
  std::string timeServer;        // host name of the SNTP server
  int timePort = 123;
  double pushPollSeconds = 60;  // how often push messaging asks the server

  // The server's address for a path ("/config"), or empty with no server.
  std::string Endpoint(const std::string& path) const {
    if (server.empty()) return {};
    return (server.back() == '/' ? server.substr(0, server.size() - 1) : server) + path;
  }
};

}  // namespace thunk::platform
