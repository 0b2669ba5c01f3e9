#pragma once
// The SQLite backend: one connection behind a lock, WAL journal with synchronous=FULL, so a
// committed answer survives a power cut.
#include <mutex>

#include "Storage.h"

struct sqlite3;

namespace thunk::server {

class SqliteStorage final : public Storage {
 public:
  explicit SqliteStorage(std::string path) : path_(std::move(path)) {}
  ~SqliteStorage() override;
  bool Open() override;
  bool Ping() override;
  int SchemaVersion() override;
  std::optional<StoredEvents> AddEvents(const std::string& install, const std::string& day,
                                        const std::vector<std::string>& lines, int cap) override;
  std::vector<std::string> Events(const std::string& install) override;
  std::optional<int> ForgetInstall(const std::string& install) override;
  bool Transaction(const std::function<bool(Sql&)>& body) override;

 private:
  bool Exec(const char* sql);
  int VersionLocked();
  std::string path_;
  sqlite3* db_ = nullptr;
  std::mutex mutex_;
};

}  // namespace thunk::server
