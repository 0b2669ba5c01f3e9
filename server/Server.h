#pragma once
// The game's own server: health check, remote values, the event log and the games service,
// on cpp-httplib.
// Every endpoint caps its body at 64 KiB (413), reads and writes with 10 s time-outs, runs
// on a bounded worker pool and limits each address's rate (429); the app endpoints answer
// only the allowed apps (403, by the X-Bundle-Id header).
#include <memory>
#include <string>

#include "ServerOptions.h"
#include "Storage.h"

namespace httplib {
class Server;
}

namespace thunk::server {

class CloudService;
class GamesService;
class PushService;

inline constexpr size_t kMaxBody = 64 * 1024;

class Server {
 public:
  Server(ServerOptions options, std::unique_ptr<Storage> storage);
  ~Server();
  // Loads the remote values and binds; the port bound, or -1 with the reason logged.
  int Bind();
  // Serves until Stop.
  bool Listen();
  void Stop();

 private:
  void Routes();
  ServerOptions options_;
  std::unique_ptr<Storage> storage_;
  std::unique_ptr<httplib::Server> http_;
  std::unique_ptr<GamesService> games_;
  std::unique_ptr<CloudService> cloud_;
  std::unique_ptr<PushService> push_;
  std::string remoteValues_ = "{}";
  int listenSocket_ = -1;
};

// An install id: 32 lower-case hex digits.
bool ValidInstallId(const std::string& id);

}  // namespace thunk::server
