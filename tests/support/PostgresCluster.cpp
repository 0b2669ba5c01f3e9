/*
 * Builds and starts a throwaway database cluster in the constructor by running PostgreSQL's own
 * tools through the shell. Each failing step records its reason in problem_ and returns, leaving
 * running_ false, so Stop then does nothing. The destructor body stops the server before the dir_
 * member is destroyed.
 */
#include "PostgresCluster.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "ServerProcess.h"

namespace test {

namespace {

// The newest installed server's programs, or empty.
std::string PostgresBin() {
  namespace fs = std::filesystem;
  std::string best;
  // With an error code, a missing folder gives an empty loop instead of an exception.
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", error)) {
    const fs::path bin = entry.path() / "bin";
    if (fs::exists(bin / "initdb") && fs::exists(bin / "pg_ctl") && bin.string() > best) best = bin.string();
  }
  return best;
}

}  // namespace

PostgresCluster::PostgresCluster() {
  bin_ = PostgresBin();
  if (bin_.empty()) {
    problem_ = "PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb)";
    return;
  }
  data_ = dir_.File("pgdata");
  if (geteuid() == 0) {
    const passwd* user = getpwnam("postgres");
    if (!user) {
      problem_ = "running as root and there is no postgres user to run the cluster";
      return;
    }
    // mkdtemp made the folder private to root, and initdb must create pgdata inside it as
    // postgres.
    if (chown(dir_.Path().c_str(), user->pw_uid, user->pw_gid) != 0) {
      problem_ = "cannot hand the cluster's folder to the postgres user";
      return;
    }
    prefix_ = "runuser -u postgres -- ";
  }
  port_ = FreePort();
  if (Run(bin_ + "/initdb -D " + data_ + " -U thunk -A trust --no-sync -E UTF8 >" + dir_.File("initdb.log") + " 2>&1") != 0) {
    problem_ = "initdb failed";
    return;
  }
  // The Unix socket also goes in the temporary folder. Crash durability is turned off for speed,
  // since the data is thrown away.
  const std::string options = "-p " + std::to_string(port_) + " -k " + dir_.Path() +
                              " -c listen_addresses=127.0.0.1 -c fsync=off -c full_page_writes=off";
  // -w makes pg_ctl wait, up to 30 seconds, until the server is ready.
  if (Run(bin_ + "/pg_ctl -D " + data_ + " -l " + dir_.File("pg.log") + " -w -t 30 -o '" + options + "' start >/dev/null") != 0) {
    problem_ = "the cluster did not start";
    return;
  }
  running_ = true;
}

PostgresCluster::~PostgresCluster() { Stop(); }

int PostgresCluster::Run(const std::string& command) const { return std::system((prefix_ + command).c_str()); }

std::string PostgresCluster::Url() const { return "postgresql://thunk@127.0.0.1:" + std::to_string(port_) + "/postgres"; }

void PostgresCluster::Stop() {
  if (!running_) return;
  Run(bin_ + "/pg_ctl -D " + data_ + " -m immediate -w stop >/dev/null 2>&1");
  running_ = false;
}

}  // namespace test
