/*
 * Keeps the server's data behind one SQLite connection, and its calls hold mutex_ for their whole
 * length. Open comes first: it sets the journal mode, then runs the pending migrations one
 * transaction at a time; until then db_ is null and the other calls answer false, -1, nothing or
 * an empty list. Statement wraps a single prepared statement and carries its first error through
 * to Step. SqliteSql lends the open transaction to the body given to Transaction and remembers
 * whether any statement failed, which decides between commit and rollback.
 */
#include "SqliteStorage.h"

#include <sqlite3.h>

#include "CloudSchema.h"
#include "GamesSchema.h"
#include "ServerLog.h"

namespace thunk::server {

namespace {

// A prepared statement that finalises itself.
class Statement {
 public:
  // A failed prepare leaves stmt_ null and ok_ false; Bind and Step then do nothing but pass the
  // failure on, so callers need to check only the result of Step.
  Statement(sqlite3* db, const char* sql) { ok_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) == SQLITE_OK; }
  ~Statement() { sqlite3_finalize(stmt_); }
  bool Ok() const { return ok_; }
  Statement& Bind(int index, const std::string& text) {
    // Parameters count from 1, while columns count from 0. SQLITE_TRANSIENT makes SQLite copy the
    // text, so the string may die before Step.
    ok_ = ok_ && sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    return *this;
  }
  Statement& Bind(int index, int value) {
    ok_ = ok_ && sqlite3_bind_int(stmt_, index, value) == SQLITE_OK;
    return *this;
  }
  // SQLITE_ROW, SQLITE_DONE or an error.
  int Step() { return ok_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
  // A statement that has been stepped refuses new values until it is reset, so this must run
  // between two uses in a loop. It does not restore ok_ after an error.
  void Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  int Int(int column) { return sqlite3_column_int(stmt_, column); }
  int Columns() { return sqlite3_column_count(stmt_); }
  std::string Text(int column) {
    // The text is asked for before its size, because sqlite3_column_bytes then counts the bytes of
    // that same UTF-8 form. NULL comes back as a null pointer and turns into "".
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  bool ok_ = false;
};

// Each step brings the schema one version up.
constexpr const char* kMigrations[] = {
    // 0 -> 1
    "CREATE TABLE events (id INTEGER PRIMARY KEY, install TEXT NOT NULL, day TEXT NOT NULL, line TEXT NOT NULL);"
    "CREATE INDEX events_install_day ON events (install, day);",
    // 1 -> 2
    kGamesSchema,
    // 2 -> 3
    kCloudSchema,
};
// Entry i takes version i to i + 1, so a new migration goes at the end and kSchemaVersion rises
// with it, or the build stops here.
static_assert(std::size(kMigrations) == kSchemaVersion);

// Statements of one transaction; every parameter bound as text (the column's type makes
// numbers of it).
class SqliteSql final : public Sql {
 public:
  explicit SqliteSql(sqlite3* db) : db_(db) {}
  // Set by the first failing statement and never cleared, so the transaction is rolled back even
  // if the body ignores the error and answers true.
  bool failed = false;

  std::optional<std::vector<SqlRow>> Query(const std::string& sql, const std::vector<std::string>& params) override {
    Statement statement(db_, sql.c_str());
    for (size_t i = 0; i < params.size(); ++i) statement.Bind(static_cast<int>(i) + 1, params[i]);
    std::vector<SqlRow> rows;
    for (;;) {
      const int step = statement.Step();
      if (step == SQLITE_DONE) return rows;
      if (step != SQLITE_ROW) return Fail();
      SqlRow row;
      for (int c = 0; c < statement.Columns(); ++c) row.push_back(statement.Text(c));
      rows.push_back(std::move(row));
    }
  }
  std::optional<int> Change(const std::string& sql, const std::vector<std::string>& params) override {
    // Query steps the statement to its end, so the change is complete before the count is read.
    // sqlite3_changes speaks of the connection's latest INSERT, UPDATE or DELETE, which holds
    // because the transaction keeps the lock.
    if (!Query(sql, params)) return std::nullopt;
    return sqlite3_changes(db_);
  }

 private:
  std::nullopt_t Fail() {
    LogLine(std::string("sqlite: ") + sqlite3_errmsg(db_));
    failed = true;
    return std::nullopt;
  }
  sqlite3* db_;
};

}  // namespace

SqliteStorage::~SqliteStorage() { sqlite3_close(db_); }

bool SqliteStorage::Exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
  LogLine(std::string("sqlite: ") + (error ? error : "error"));
  sqlite3_free(error);
  return false;
}

// The caller must hold mutex_. Answers -1 when the table has no row or cannot be read.
int SqliteStorage::VersionLocked() {
  Statement select(db_, "SELECT version FROM schema_version");
  return select.Step() == SQLITE_ROW ? select.Int(0) : -1;
}

bool SqliteStorage::Open() {
  std::lock_guard lock(mutex_);
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    LogLine("sqlite: cannot open the database");
    return false;
  }
  sqlite3_busy_timeout(db_, 5000);
  if (!Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;")) return false;
  if (!Exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)")) return false;
  // A new database has an empty schema_version table, which reads as -1; the row with 0 makes
  // every migration below apply.
  if (VersionLocked() < 0 && !Exec("INSERT INTO schema_version (version) VALUES (0)")) return false;
  int version = VersionLocked();
  if (version > kSchemaVersion) {
    LogLine("sqlite: the database's schema " + std::to_string(version) + " is newer than this server's " +
            std::to_string(kSchemaVersion));
    return false;
  }
  // A database at version 1 runs kMigrations[1] and then kMigrations[2], ending at 3. Each step
  // commits on its own, so a failure in the second keeps the first, and the next start resumes
  // from there.
  for (; version < kSchemaVersion; ++version) {
    if (!Exec("BEGIN IMMEDIATE")) return false;
    Statement bump(db_, "UPDATE schema_version SET version = ?");
    // The schema change and the new version number share a transaction, so the stored version
    // never runs ahead of the tables.
    if (!Exec(kMigrations[version]) || bump.Bind(1, version + 1).Step() != SQLITE_DONE) {
      Exec("ROLLBACK");
      return false;
    }
    if (!Exec("COMMIT")) return false;
    LogLine("sqlite: schema migrated to " + std::to_string(version + 1));
  }
  return true;
}

bool SqliteStorage::Ping() {
  std::lock_guard lock(mutex_);
  if (!db_) return false;
  Statement select(db_, "SELECT 1");
  return select.Step() == SQLITE_ROW;
}

int SqliteStorage::SchemaVersion() {
  std::lock_guard lock(mutex_);
  return db_ ? VersionLocked() : -1;
}

std::optional<StoredEvents> SqliteStorage::AddEvents(const std::string& install, const std::string& day,
                                                     const std::vector<std::string>& lines, int cap) {
  std::lock_guard lock(mutex_);
  // IMMEDIATE takes the write lock before the count, so no other connection can add lines between
  // counting and inserting and push the day past the cap.
  if (!db_ || !Exec("BEGIN IMMEDIATE")) return std::nullopt;
  StoredEvents result;
  Statement count(db_, "SELECT COUNT(*) FROM events WHERE install = ? AND day = ?");
  int already = 0;
  if (count.Bind(1, install).Bind(2, day).Step() == SQLITE_ROW) {
    already = count.Int(0);
  } else {
    Exec("ROLLBACK");
    return std::nullopt;
  }
  Statement insert(db_, "INSERT INTO events (install, day, line) VALUES (?, ?, ?)");
  for (const std::string& line : lines) {
    // With 98 lines already there, a cap of 100 and five new lines, two are stored and three
    // dropped. Dropping is no error: the rest still commits.
    if (already + result.stored >= cap) {
      ++result.dropped;
      continue;
    }
    // One failed insert undoes the whole batch, so the caller never gets a partial count.
    if (insert.Bind(1, install).Bind(2, day).Bind(3, line).Step() != SQLITE_DONE) {
      Exec("ROLLBACK");
      return std::nullopt;
    }
    insert.Reset();
    ++result.stored;
  }
  if (!Exec("COMMIT")) return std::nullopt;
  return result;
}

std::vector<std::string> SqliteStorage::Events(const std::string& install) {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  if (!db_) return out;
  Statement select(db_, "SELECT line FROM events WHERE install = ? ORDER BY id");
  select.Bind(1, install);
  while (select.Step() == SQLITE_ROW) out.push_back(select.Text(0));
  return out;
}

std::optional<int> SqliteStorage::ForgetInstall(const std::string& install) {
  std::lock_guard lock(mutex_);
  if (!db_) return std::nullopt;
  Statement remove(db_, "DELETE FROM events WHERE install = ?");
  if (remove.Bind(1, install).Step() != SQLITE_DONE) return std::nullopt;
  return sqlite3_changes(db_);
}

// The body must work through the Sql it is given: mutex_ is held and not recursive, so calling
// back into this storage from the body would lock it twice.
bool SqliteStorage::Transaction(const std::function<bool(Sql&)>& body) {
  std::lock_guard lock(mutex_);
  if (!db_ || !Exec("BEGIN IMMEDIATE")) return false;
  SqliteSql sql(db_);
  if (!body(sql) || sql.failed) {
    Exec("ROLLBACK");
    return false;
  }
  if (Exec("COMMIT")) return true;
  // A failed COMMIT can leave the transaction open, and the next BEGIN on this connection would
  // then fail.
  Exec("ROLLBACK");
  return false;
}

}  // namespace thunk::server
