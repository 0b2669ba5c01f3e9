#pragma once
// Where the server keeps what it is sent. One interface, two backends: SQLite (the default)
// and PostgreSQL. Every call is one transaction; it returns after the commit.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace thunk::server {

// The schema this build writes; older databases migrate at start.
inline constexpr int kSchemaVersion = 3;

// One row of an answer, every column as text (a NULL reads as "").
using SqlRow = std::vector<std::string>;

// Statements inside one transaction of Storage::Transaction. The text uses "?" for each
// parameter, in order; every value goes bound, never spliced in. Both backends take the
// same portable SQL (TEXT and BIGINT columns, ON CONFLICT upserts).
class Sql {
 public:
  virtual ~Sql() = default;
  // The rows it answers (none for a statement that answers none); nothing on an error.
  virtual std::optional<std::vector<SqlRow>> Query(const std::string& sql, const std::vector<std::string>& params = {}) = 0;
  // The number of rows it changed; nothing on an error.
  virtual std::optional<int> Change(const std::string& sql, const std::vector<std::string>& params = {}) = 0;
};

struct StoredEvents {
  int stored = 0;   // lines written
  int dropped = 0;  // lines past the install's daily cap
};

class Storage {
 public:
  virtual ~Storage() = default;
  // Opens, brings the schema to kSchemaVersion; false with the reason logged.
  virtual bool Open() = 0;
  // The database answers.
  virtual bool Ping() = 0;
  virtual int SchemaVersion() = 0;
  // Stores the lines for the install and UTC day, at most `cap` lines a day in all.
  virtual std::optional<StoredEvents> AddEvents(const std::string& install, const std::string& day,
                                                const std::vector<std::string>& lines, int cap) = 0;
  // The install's lines in the order they came, for every day.
  virtual std::vector<std::string> Events(const std::string& install) = 0;
  // Deletes every line of the install; the number deleted, or nothing on a failure.
  virtual std::optional<int> ForgetInstall(const std::string& install) = 0;
  // Runs the body in one transaction: committed when it answers true, rolled back when it
  // answers false or a statement failed. False when not committed.
  virtual bool Transaction(const std::function<bool(Sql&)>& body) = 0;
};

// "postgresql://..." (or "postgres://...") opens PostgreSQL; anything else is a SQLite file.
std::unique_ptr<Storage> OpenStorage(const std::string& database);

}  // namespace thunk::server
