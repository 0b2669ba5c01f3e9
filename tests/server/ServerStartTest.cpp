/*
 * Checks when a server process starts, when it refuses to, and when it reports itself unhealthy.
 * Each test prepares one input (a remote values file, a database with a chosen schema version, or
 * a PostgreSQL cluster), launches a server on it and judges the outcome by Started, the log or the
 * HTTP answers.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <fstream>
#include <string>

#include "PostgresCluster.h"
#include "ServerProcess.h"
#include "Storage.h"
#include "TempDir.h"

namespace {

TEST(ServerStartTest, ServesTheRemoteValuesFileAndRefusesABadOne) {
  test::TempDir dir;
  {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // server reads it.
    std::ofstream(dir.File("values.json")) << R"({"StoreVersion": 5, "InterstitialGameOverData": {"androidFirstCall": 3}})";
    test::ServerProcess server({"--remote-values", dir.File("values.json")});
    ASSERT_TRUE(server.Started()) << server.Log();
    httplib::Client client("127.0.0.1", server.Port());
    auto config = client.Get("/config", {{"X-Bundle-Id", "net.thunk.game"}});
    ASSERT_TRUE(config);
    EXPECT_EQ(config->status, 200);
    // The file names StoreVersion first and has spaces; the answer is compact with sorted keys, so
    // the server sends its own serialisation and not the file's bytes.
    EXPECT_EQ(config->body, R"({"InterstitialGameOverData":{"androidFirstCall":3},"StoreVersion":5})");
  }
  std::ofstream(dir.File("list.json")) << "[1, 2]";
  // A valid object of a little over 70 KiB, so only its size can be the reason for refusal. It is
  // closed by hand because the stream outlives the server starts below.
  std::ofstream big(dir.File("big.json"));
  big << "{\"k\": \"" << std::string(70 * 1024, 'x') << "\"}";
  big.close();
  for (const char* bad : {"list.json", "big.json", "missing.json"}) {
    test::ServerProcess server({"--remote-values", dir.File(bad)});
    EXPECT_FALSE(server.Started()) << bad;
    server.Stop();
    EXPECT_NE(server.Log().find("the remote values file is missing"), std::string::npos) << bad;
  }
}

TEST(ServerStartTest, MigratesAnOlderSqliteSchemaAndRefusesANewerOne) {
  test::TempDir dir;
  const std::string old = dir.File("old.sqlite");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(old.c_str(), &db), SQLITE_OK);
  // The database has nothing but a version row of 0, so the server has to migrate it before it can
  // serve.
  sqlite3_exec(db, "CREATE TABLE schema_version (version INTEGER NOT NULL); INSERT INTO schema_version VALUES (0);",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  {
    test::ServerProcess server({}, old);
    ASSERT_TRUE(server.Started()) << server.Log();
    server.Stop();
    EXPECT_NE(server.Log().find("sqlite: schema migrated to 1"), std::string::npos) << server.Log();
  }
  auto storage = thunk::server::OpenStorage(old);
  ASSERT_TRUE(storage->Open());
  EXPECT_EQ(storage->SchemaVersion(), thunk::server::kSchemaVersion);
  // Lets go of the storage before the raw connection below changes the same file.
  storage.reset();

  ASSERT_EQ(sqlite3_open(old.c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "UPDATE schema_version SET version = 99", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  test::ServerProcess newer({}, old);
  EXPECT_FALSE(newer.Started());
  newer.Stop();
  EXPECT_NE(newer.Log().find("is newer than this server's"), std::string::npos) << newer.Log();
}

TEST(ServerStartTest, TheHealthCheckFailsOnceTheDatabaseIsGone) {
  test::PostgresCluster cluster;
  if (!cluster.Problem().empty()) GTEST_SKIP() << "no PostgreSQL cluster: " << cluster.Problem();
  test::ServerProcess server({}, cluster.Url());
  ASSERT_TRUE(server.Started()) << server.Log();
  httplib::Client client("127.0.0.1", server.Port());
  EXPECT_EQ(client.Get("/healthcheck/")->status, 200);
  cluster.Stop();
  // The server itself is still running, so 503 shows that the check looks at the database on each
  // request.
  EXPECT_EQ(client.Get("/healthcheck/")->status, 503);
}

}  // namespace
