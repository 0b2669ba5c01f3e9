#pragma once
// Our server run as its own process for a test: started with --port 0 on 127.0.0.1 with
// its database in a temporary folder, it prints the port it took; stopped by its pid.
#include <string>
#include <vector>

#include "TempDir.h"

namespace test {

class ServerProcess {
 public:
  // `extra` arguments go after the fixture's own; the database defaults to a SQLite file in
  // the folder. Started() tells whether it came up.
  explicit ServerProcess(const std::vector<std::string>& extra = {}, const std::string& database = "");
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  bool Started() const { return port_ > 0; }
  int Port() const { return port_; }
  // "http://127.0.0.1:PORT"
  std::string Url() const;
  // Stops it (SIGTERM; SIGKILL when it still runs 0.3 s later); its log stays readable.
  void Stop();
  // Everything it wrote to stderr so far.
  std::string Log() const;
  const TempDir& Dir() const { return dir_; }

 private:
  TempDir dir_;
  int pid_ = -1;
  int port_ = -1;
};

// A free TCP port on 127.0.0.1 at the moment of asking.
int FreePort();

}  // namespace test
