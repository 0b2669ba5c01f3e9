#pragma once
// Our server as its own process on either storage backend; PostgreSQL runs in a private
// cluster on a free port, and a test skips with the reason when there is none.
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>
#include <vector>

#include "PostgresCluster.h"
#include "ServerProcess.h"
#include "Storage.h"

namespace test {

inline constexpr const char* kBundle = "net.thunk.game";

enum class Backend { Sqlite, Postgres };

class BackendTest : public ::testing::TestWithParam<Backend> {
 protected:
  void Start(const std::vector<std::string>& extra = {}) {
    std::string database;
    if (GetParam() == Backend::Postgres) {
      cluster = std::make_unique<PostgresCluster>();
      if (!cluster->Problem().empty()) GTEST_SKIP() << "no PostgreSQL cluster: " << cluster->Problem();
      database = cluster->Url();
    }
    server = std::make_unique<ServerProcess>(extra, database);
    ASSERT_TRUE(server->Started()) << server->Log();
    client = std::make_unique<httplib::Client>("127.0.0.1", server->Port());
    database_ = database.empty() ? server->Dir().File("server.sqlite") : database;
  }
  // The storage as the server left it, opened from the test's side.
  std::unique_ptr<thunk::server::Storage> Stored() {
    auto storage = thunk::server::OpenStorage(database_);
    EXPECT_TRUE(storage->Open());
    return storage;
  }

  std::unique_ptr<PostgresCluster> cluster;
  std::unique_ptr<ServerProcess> server;
  std::unique_ptr<httplib::Client> client;
  std::string database_;
};

inline std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
  return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

}  // namespace test
