/*
 * Implements the storage on a single libpq connection shared under mutex_, and chooses the backend
 * for a database name. Open must come first: it connects and brings the schema up one version at a
 * time. Later calls take the mutex and go through Connected, which tries to revive a lost
 * connection. Command, Connected and VersionLocked take no lock and rely on the caller holding it.
 * Services run their own SQL through Transaction, which lends them a PostgresSql for the length of
 * one call.
 */
#include "PostgresStorage.h"

#include <libpq-fe.h>

#include <cstdlib>

#include "CloudSchema.h"
#include "GamesSchema.h"
#include "ServerLog.h"
#include "SqliteStorage.h"

namespace thunk::server {

namespace {

// A result that clears itself.
struct Result {
  // Takes ownership of r; a copy of the struct would clear the same result twice. Null, which
  // libpq gives when it cannot send or has no memory, is allowed: Is answers false and PQclear
  // ignores it.
  explicit Result(PGresult* r) : result(r) {}
  ~Result() { PQclear(result); }
  bool Is(ExecStatusType status) const { return result && PQresultStatus(result) == status; }
  PGresult* result;
};

// Statements with parameters go bound, never spliced into the text; a text without any
// (the migrations) may hold several statements.
PGresult* Run(pg_conn* db, const char* sql, const std::vector<std::string>& params) {
  if (params.empty()) return PQexec(db, sql);
  std::vector<const char*> values;
  values.reserve(params.size());
  for (const std::string& p : params) values.push_back(p.c_str());
  return PQexecParams(db, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
}

// The index is the version a step starts from. Add new steps at the end: a database already past a
// step never runs it again, so editing one does not reach it.
constexpr const char* kMigrations[] = {
    // 0 -> 1
    "CREATE TABLE events (id BIGSERIAL PRIMARY KEY, install TEXT NOT NULL, day TEXT NOT NULL, line TEXT NOT NULL);"
    "CREATE INDEX events_install_day ON events (install, day);",
    // 1 -> 2
    kGamesSchema,
    // 2 -> 3
    kCloudSchema,
};
// Open indexes the array up to kSchemaVersion, so a new step and the constant must change
// together.
static_assert(std::size(kMigrations) == kSchemaVersion);

// "?" placeholders as PostgreSQL's "$1", "$2", ... (the statements hold no quoted "?").
std::string Numbered(const std::string& sql) {
  // For example "board = ? AND player = ?" becomes "board = $1 AND player = $2".
  std::string out;
  int n = 0;
  for (char c : sql) {
    if (c == '?')
      out += "$" + std::to_string(++n);
    else
      out += c;
  }
  return out;
}

class PostgresSql final : public Sql {
 public:
  explicit PostgresSql(pg_conn* db) : db_(db) {}
  // Stays set once a statement has failed. PostgreSQL then refuses the rest of the transaction and
  // answers COMMIT with a rollback that libpq still reports as a completed command, so Transaction
  // must look here even when the body returned true.
  bool failed = false;

  std::optional<std::vector<SqlRow>> Query(const std::string& sql, const std::vector<std::string>& params) override {
    Result r(Send(sql, params));
    if (!r.Is(PGRES_TUPLES_OK) && !r.Is(PGRES_COMMAND_OK)) return Fail();
    std::vector<SqlRow> rows;
    // A statement that returns no row set gives an empty list, distinct from the nullopt of a
    // failure.
    if (!r.Is(PGRES_TUPLES_OK)) return rows;
    for (int i = 0; i < PQntuples(r.result); ++i) {
      SqlRow row;
      // A NULL column arrives as empty text, since PQgetvalue gives an empty string for it.
      for (int c = 0; c < PQnfields(r.result); ++c)
        row.emplace_back(PQgetvalue(r.result, i, c), static_cast<size_t>(PQgetlength(r.result, i, c)));
      rows.push_back(std::move(row));
    }
    return rows;
  }
  std::optional<int> Change(const std::string& sql, const std::vector<std::string>& params) override {
    Result r(Send(sql, params));
    if (!r.Is(PGRES_TUPLES_OK) && !r.Is(PGRES_COMMAND_OK)) return Fail();
    // The count comes as text. An insert stopped by ON CONFLICT DO NOTHING gives 0, which callers
    // use to detect duplicates.
    return std::atoi(PQcmdTuples(r.result));
  }

 private:
  // Always uses the extended protocol, even without parameters, so each call may hold only one
  // statement.
  PGresult* Send(const std::string& sql, const std::vector<std::string>& params) {
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const std::string& p : params) values.push_back(p.c_str());
    return PQexecParams(db_, Numbered(sql).c_str(), static_cast<int>(values.size()), nullptr, values.data(), nullptr,
                        nullptr, 0);
  }
  std::nullopt_t Fail() {
    LogLine(std::string("postgresql: ") + PQerrorMessage(db_));
    failed = true;
    return std::nullopt;
  }
  pg_conn* db_;
};

}  // namespace

PostgresStorage::~PostgresStorage() {
  if (db_) PQfinish(db_);
}

// The SQL goes out as it stands, so placeholders here are written $1, not "?".
bool PostgresStorage::Command(const char* sql, const std::vector<std::string>& params) {
  Result r(Run(db_, sql, params));
  if (r.Is(PGRES_COMMAND_OK) || r.Is(PGRES_TUPLES_OK)) return true;
  LogLine(std::string("postgresql: ") + PQerrorMessage(db_));
  return false;
}

// Tries one reset. The status is only what libpq last saw: a connection that dropped unnoticed
// still looks fine, the next statement fails, and the call after that reconnects.
bool PostgresStorage::Connected() {
  if (db_ && PQstatus(db_) == CONNECTION_OK) return true;
  if (db_) PQreset(db_);
  return db_ && PQstatus(db_) == CONNECTION_OK;
}

// Gives -1 when the query fails or the table has no row; Open takes that as the sign to insert
// version 0.
int PostgresStorage::VersionLocked() {
  Result r(Run(db_, "SELECT version FROM schema_version", {}));
  if (!r.Is(PGRES_TUPLES_OK) || PQntuples(r.result) < 1) return -1;
  return std::atoi(PQgetvalue(r.result, 0, 0));
}

bool PostgresStorage::Open() {
  std::lock_guard lock(mutex_);
  db_ = PQconnectdb(url_.c_str());
  if (PQstatus(db_) != CONNECTION_OK) {
    // The message names the host and port, never the password.
    LogLine(std::string("postgresql: cannot connect: ") + PQerrorMessage(db_));
    return false;
  }
  Command("SET client_min_messages TO WARNING");
  if (!Command("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)")) return false;
  if (VersionLocked() < 0 && !Command("INSERT INTO schema_version (version) VALUES (0)")) return false;
  int version = VersionLocked();
  if (version > kSchemaVersion) {
    LogLine("postgresql: the database's schema " + std::to_string(version) + " is newer than this server's " +
            std::to_string(kSchemaVersion));
    return false;
  }
  // Each step commits together with its version number. From version 1, kMigrations[1] runs and 2
  // is stored; if the following step fails, the database stays whole at 2 and the next Open
  // resumes there.
  for (; version < kSchemaVersion; ++version) {
    if (!Command("BEGIN")) return false;
    if (!Command(kMigrations[version]) ||
        !Command("UPDATE schema_version SET version = $1", {std::to_string(version + 1)}) || !Command("COMMIT")) {
      Command("ROLLBACK");
      return false;
    }
    LogLine("postgresql: schema migrated to " + std::to_string(version + 1));
  }
  return true;
}

bool PostgresStorage::Ping() {
  std::lock_guard lock(mutex_);
  if (!Connected()) return false;
  Result r(Run(db_, "SELECT 1", {}));
  return r.Is(PGRES_TUPLES_OK);
}

int PostgresStorage::SchemaVersion() {
  std::lock_guard lock(mutex_);
  return Connected() ? VersionLocked() : -1;
}

std::optional<StoredEvents> PostgresStorage::AddEvents(const std::string& install, const std::string& day,
                                                       const std::vector<std::string>& lines, int cap) {
  std::lock_guard lock(mutex_);
  if (!Connected() || !Command("BEGIN")) return std::nullopt;
  // One writer per install and day at a time, so two batches cannot both pass the cap.
  if (!Command("SELECT pg_advisory_xact_lock(hashtext($1 || '/' || $2))", {install, day})) {
    Command("ROLLBACK");
    return std::nullopt;
  }
  Result count(Run(db_, "SELECT COUNT(*) FROM events WHERE install = $1 AND day = $2", {install, day}));
  if (!count.Is(PGRES_TUPLES_OK)) {
    Command("ROLLBACK");
    return std::nullopt;
  }
  const int already = std::atoi(PQgetvalue(count.result, 0, 0));
  StoredEvents result;
  for (const std::string& line : lines) {
    // With a cap of 100, 98 lines already stored and 5 in the batch, 2 are stored and 3 counted as
    // dropped.
    if (already + result.stored >= cap) {
      ++result.dropped;
      continue;
    }
    // One failed insert undoes the whole batch, so no part of it stays behind.
    if (!Command("INSERT INTO events (install, day, line) VALUES ($1, $2, $3)", {install, day, line})) {
      Command("ROLLBACK");
      return std::nullopt;
    }
    ++result.stored;
  }
  if (!Command("COMMIT")) return std::nullopt;
  return result;
}

// Returns the lines in the order they were added. An empty list also stands for a lost connection
// or a failed query.
std::vector<std::string> PostgresStorage::Events(const std::string& install) {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  if (!Connected()) return out;
  Result r(Run(db_, "SELECT line FROM events WHERE install = $1 ORDER BY id", {install}));
  if (!r.Is(PGRES_TUPLES_OK)) return out;
  for (int i = 0; i < PQntuples(r.result); ++i)
    out.emplace_back(PQgetvalue(r.result, i, 0), static_cast<size_t>(PQgetlength(r.result, i, 0)));
  return out;
}

// Returns 0 for an install with no events, and nothing when the delete could not be done.
std::optional<int> PostgresStorage::ForgetInstall(const std::string& install) {
  std::lock_guard lock(mutex_);
  if (!Connected()) return std::nullopt;
  Result r(Run(db_, "DELETE FROM events WHERE install = $1", {install}));
  if (!r.Is(PGRES_COMMAND_OK)) return std::nullopt;
  return std::atoi(PQcmdTuples(r.result));
}

// The mutex is held while the body runs, so the body must use the Sql it is given and not call
// this storage's own methods, which would wait for the same mutex. Returning false rolls
// everything back.
bool PostgresStorage::Transaction(const std::function<bool(Sql&)>& body) {
  std::lock_guard lock(mutex_);
  if (!Connected() || !Command("BEGIN")) return false;
  PostgresSql sql(db_);
  if (!body(sql) || sql.failed) {
    Command("ROLLBACK");
    return false;
  }
  if (Command("COMMIT")) return true;
  Command("ROLLBACK");
  return false;
}

// Anything without one of the two URL prefixes is taken as an SQLite database. The caller still
// has to call Open.
std::unique_ptr<Storage> OpenStorage(const std::string& database) {
  if (database.rfind("postgresql://", 0) == 0 || database.rfind("postgres://", 0) == 0)
    return std::make_unique<PostgresStorage>(database);
  return std::make_unique<SqliteStorage>(database);
}

}  // namespace thunk::server
