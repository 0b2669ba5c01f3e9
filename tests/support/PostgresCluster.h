#pragma once
// A private PostgreSQL cluster for one test: initdb in a temporary folder, started on a
// free port on 127.0.0.1, stopped and removed at the end. Run as root, the cluster's
// programs run as the "postgres" user, since PostgreSQL refuses to run as root.
#include <string>

#include "TempDir.h"

namespace test {

class PostgresCluster {
 public:
  PostgresCluster();
  ~PostgresCluster();
  PostgresCluster(const PostgresCluster&) = delete;
  PostgresCluster& operator=(const PostgresCluster&) = delete;

  // Empty when it runs; else why not (no PostgreSQL installed, initdb failed, ...).
  const std::string& Problem() const { return problem_; }
  // "postgresql://thunk@127.0.0.1:PORT/postgres"
  std::string Url() const;
  void Stop();

 private:
  int Run(const std::string& command) const;
  TempDir dir_;
  std::string bin_, data_, prefix_;
  int port_ = -1;
  bool running_ = false;
  std::string problem_;
};

}  // namespace test
