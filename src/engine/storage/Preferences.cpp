#include "engine/storage/Preferences.h"

#include <sqlite3.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/base/Statics.h"
#include "engine/log/Log.h"
#include "engine/storage/SqliteHeap.h"

namespace engine {
namespace {

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

int crashAfterWrites = -1;

// Runs a prepared statement to completion and readies it for the next use.
int Run(sqlite3_stmt* statement) {
  int rc = sqlite3_step(statement);
  while (rc == SQLITE_ROW) rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc;
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

bool IsCorruption(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// "<path>.corrupt", or "<path>.corrupt.N" when earlier ones are still there.
std::string AsideName(const std::string& path) {
  std::string name = path + ".corrupt";
  std::error_code error;
  for (int n = 2; std::filesystem::exists(name, error); ++n) name = path + ".corrupt." + std::to_string(n);
  return name;
}

// True for a missing or empty file (a new store) and for one that starts like a database.
bool HasDatabaseHeader(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return true;
  char header[16] = {};
  const size_t read = std::fread(header, 1, sizeof header, file);
  std::fclose(file);
  return read == 0 || (read == sizeof header && std::memcmp(header, "SQLite format 3", sizeof header) == 0);
}

// Renames the damaged file, with its journal files, to a free "<path>.corrupt" name.
bool MoveAside(const std::string& path, const std::string& damage) {
  const std::string aside = AsideName(path);
  std::error_code error;
  std::filesystem::rename(path, aside, error);
  if (error) {
    Log::Error("Preferences: " + path + " is damaged (" + damage + ") and could not be moved aside: " + error.message());
    return false;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    std::error_code ignored;
    if (std::filesystem::exists(path + suffix, ignored)) std::filesystem::rename(path + suffix, aside + suffix, ignored);
  }
  Log::Error("Preferences: " + path + " is damaged (" + damage + "); moved it to " + aside + " and started empty");
  return true;
}

// A failed step of opening: the result code and SQLite's message.
struct OpenError {
  int rc;
  std::string message;
};

}  // namespace

struct Preferences::Database {
  std::unique_ptr<sqlite3, DbCloser> db;  // first, so the statements are finalized before it closes
  Statement begin, commit, rollback, upsert, remove, removeAll, selectAll;

  std::string Message() const { return sqlite3_errmsg(db.get()); }

  // Text of a column of the current row of selectAll, every byte kept.
  std::string Column(int index) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(selectAll.get(), index));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(selectAll.get(), index))) : std::string();
  }

  // Opens the file, sets the journal up, makes the table and loads it into values.
  std::optional<OpenError> Open(const std::string& path, Values& values) {
    SqliteHeap::Install();
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db.reset(raw);
    if (rc != SQLITE_OK) return OpenError{rc, raw ? Message() : sqlite3_errstr(rc)};
    // A write-protected file opens read-only without a word; every save would then fail.
    if (sqlite3_db_readonly(raw, "main") == 1) return OpenError{SQLITE_READONLY, "the file is read-only"};
    sqlite3_busy_timeout(raw, 250);  // one process owns the file; never stall a frame for long
    sqlite3_extended_result_codes(raw, 1);

    for (const char* sql : {"PRAGMA synchronous=NORMAL", "PRAGMA journal_mode=WAL",
                            "CREATE TABLE IF NOT EXISTS Preferences (key TEXT PRIMARY KEY, value TEXT)"}) {
      if (int step = sqlite3_exec(raw, sql, nullptr, nullptr, nullptr); step != SQLITE_OK) return OpenError{step, Message()};
    }
    const std::pair<Statement*, const char*> statements[] = {
        {&begin, "BEGIN IMMEDIATE"},
        {&commit, "COMMIT"},
        {&rollback, "ROLLBACK"},
        {&upsert, "INSERT INTO Preferences (key, value) VALUES (?1, ?2) "
                  "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&remove, "DELETE FROM Preferences WHERE key = ?1"},
        {&removeAll, "DELETE FROM Preferences"},
        {&selectAll, "SELECT key, value FROM Preferences"},
    };
    for (auto [statement, sql] : statements) {
      sqlite3_stmt* prepared = nullptr;
      const int prepare = sqlite3_prepare_v3(raw, sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
      statement->reset(prepared);
      if (prepare != SQLITE_OK) return OpenError{prepare, Message()};
    }
    if (auto error = CheckIntegrity()) return error;

    values.clear();
    int step;
    while ((step = sqlite3_step(selectAll.get())) == SQLITE_ROW) values.insert_or_assign(Column(0), Column(1));
    sqlite3_reset(selectAll.get());
    if (step != SQLITE_DONE) return OpenError{step, Message()};
    // A connection's first write transaction makes its working space: an empty one now, so
    // the first save in play does not.
    if (Run(begin.get()) == SQLITE_DONE) Run(commit.get());
    return std::nullopt;
  }

  // A damaged page reads as corruption here rather than failing a later save.
  std::optional<OpenError> CheckIntegrity() {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db.get(), "PRAGMA quick_check", -1, &raw, nullptr);
    Statement check(raw);
    if (rc != SQLITE_OK) return OpenError{rc, Message()};
    rc = sqlite3_step(raw);
    if (rc != SQLITE_ROW) return OpenError{rc, Message()};
    const auto* result = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    if (std::string_view(result ? result : "") != "ok") return OpenError{SQLITE_CORRUPT, result ? result : "damaged"};
    return std::nullopt;
  }
};

Preferences::Preferences() = default;
Preferences::~Preferences() = default;

Preferences& Preferences::Main() {
  static Preferences preferences;
  [[maybe_unused]] static const bool registered = (Statics::Register([] { preferences.Close(); }), true);
  return preferences;
}

bool Preferences::Open(const std::string& path) {
  Close();
  // A file that is not a database at all is set aside before SQLite opens it: SQLite would
  // otherwise drop the journal files beside it.
  std::string damage = HasDatabaseHeader(path) ? "" : "not a database file";
  auto db = std::make_unique<Database>();
  std::optional<OpenError> error;
  if (damage.empty()) {
    error = db->Open(path, saved_);
    if (error && IsCorruption(error->rc)) damage = error->message;
  }
  if (!damage.empty()) {
    db = std::make_unique<Database>();  // closes the damaged file first
    if (!MoveAside(path, damage)) {
      saved_.clear();
      return false;
    }
    error = db->Open(path, saved_);
  }
  if (error) {
    Log::Error("Preferences: cannot open " + path + ": " + error->message);
    saved_.clear();
    return false;
  }
  db_ = std::move(db);
  path_ = path;
  return true;
}

void Preferences::Close() {
  db_.reset();
  path_.clear();
  saved_.clear();
  pending_.clear();
  spare_.clear();
  changes_ = 0;
  pendingDeleteAll_ = false;
}

bool Preferences::IsOpen() const { return db_ != nullptr; }

const std::string* Preferences::Find(std::string_view key) const {
  if (auto it = pending_.find(key); it != pending_.end() && it->second.kind != Change::Kind::None)
    return it->second.kind == Change::Kind::Set ? &it->second.value : nullptr;
  if (pendingDeleteAll_) return nullptr;
  auto it = saved_.find(key);
  return it != saved_.end() ? &it->second : nullptr;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  const std::string* value = Find(key);
  return std::string(value ? std::string_view(*value) : fallback);
}

Preferences::Change& Preferences::Changed(std::string_view key, Change::Kind kind) {
  auto it = pending_.find(key);
  if (it == pending_.end()) it = pending_.emplace(std::string(key), Change{}).first;
  if (it->second.kind == Change::Kind::None) ++changes_;
  it->second.kind = kind;
  return it->second;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  Changed(key, Change::Kind::Set).value.assign(value);
}

int Preferences::GetInt(std::string_view key, int fallback) const {
  const std::string* value = Find(key);
  if (!value) return fallback;
  int result = 0;
  const char* end = value->data() + value->size();
  auto [ptr, ec] = std::from_chars(value->data(), end, result);
  return ec == std::errc() && ptr == end ? result : fallback;
}

void Preferences::SetInt(std::string_view key, int value) { SetString(key, std::to_string(value)); }

bool Preferences::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void Preferences::DeleteKey(std::string_view key) { Changed(key, Change::Kind::Delete); }

void Preferences::DeleteAll() {
  for (auto& [key, change] : pending_) change.kind = Change::Kind::None;
  changes_ = 0;
  pendingDeleteAll_ = true;
}

bool Preferences::Save() {
  if (!db_) {
    Log::Error("Preferences: cannot save, no file is open; changes are kept in memory only");
    return false;
  }
  if (changes_ == 0 && !pendingDeleteAll_) return true;

  const int crashAfter = std::exchange(crashAfterWrites, -1);
  int writes = 0;
  auto wrote = [&] {
    if (++writes == crashAfter) _exit(86);
  };
  Database& d = *db_;

  bool ok = Run(d.begin.get()) == SQLITE_DONE;
  if (ok && crashAfter == 0) _exit(86);
  if (ok && pendingDeleteAll_) {
    ok = Run(d.removeAll.get()) == SQLITE_DONE;
    wrote();
  }
  for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
    const auto& [key, change] = *it;
    if (change.kind == Change::Kind::None) continue;
    const bool set = change.kind == Change::Kind::Set;
    sqlite3_stmt* statement = set ? d.upsert.get() : d.remove.get();
    BindText(statement, 1, key);
    if (set) BindText(statement, 2, change.value);
    ok = Run(statement) == SQLITE_DONE;
    wrote();
  }
  ok = ok && Run(d.commit.get()) == SQLITE_DONE;
  if (!ok) {
    const std::string message = d.Message();
    if (!sqlite3_get_autocommit(d.db.get())) Run(d.rollback.get());
    Log::Error("Preferences: save to " + path_ + " failed: " + message);
    return false;
  }

  if (pendingDeleteAll_) saved_.clear();
  for (auto& [key, change] : pending_) {
    auto it = saved_.find(key);
    if (change.kind == Change::Kind::Set) {
      // The saved text's buffer comes back to the change for the next save; a new key's
      // change keeps its own.
      if (it != saved_.end()) {
        it->second.swap(change.value);
      } else if (auto node = spare_.extract(key)) {
        node.mapped().swap(change.value);
        saved_.insert(std::move(node));
      } else {
        saved_.emplace(key, change.value);
      }
    } else if (change.kind == Change::Kind::Delete && it != saved_.end()) {
      saved_.erase(it);
    }
    change.kind = Change::Kind::None;
  }
  changes_ = 0;
  pendingDeleteAll_ = false;
  return true;
}

void Preferences::Reserve(std::string_view key, size_t bytes) {
  auto change = pending_.find(key);
  if (change == pending_.end()) change = pending_.emplace(std::string(key), Change{}).first;
  change->second.value.reserve(bytes);
  auto saved = saved_.find(key);
  if (saved == saved_.end()) saved = spare_.find(key);
  if (saved == spare_.end()) saved = spare_.emplace(std::string(key), std::string()).first;
  saved->second.reserve(bytes);
  SqliteHeap::Reserve(bytes + key.size() + 64, 2);  // the row SQLite builds for the save
}

void Preferences::SetCrashAfterWritesForTest(int k) { crashAfterWrites = k; }

}  // namespace engine
