#pragma once
// Where the server keeps what it is sent. One interface, two backends: SQLite (the default)
// and PostgreSQL. Every call is one transaction; it returns after the commit.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace thunk::server {

// The schema this build writes; older databases migrate at start.
inline constexpr int kSchemaVersion = 1;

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
};

// "postgresql://..." (or "postgres://...") opens PostgreSQL; anything else is a SQLite file.
std::unique_ptr<Storage> OpenStorage(const std::string& database);

}  // namespace thunk::server
