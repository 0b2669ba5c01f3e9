#pragma once
// The PostgreSQL backend (libpq): one connection behind a lock, every statement with bound
// parameters, one transaction a call.
#include <mutex>

#include "Storage.h"

struct pg_conn;

namespace thunk::server {

class PostgresStorage final : public Storage {
 public:
  explicit PostgresStorage(std::string url) : url_(std::move(url)) {}
  ~PostgresStorage() override;
  bool Open() override;
  bool Ping() override;
  int SchemaVersion() override;
  std::optional<StoredEvents> AddEvents(const std::string& install, const std::string& day,
                                        const std::vector<std::string>& lines, int cap) override;
  std::vector<std::string> Events(const std::string& install) override;
  std::optional<int> ForgetInstall(const std::string& install) override;
  bool Transaction(const std::function<bool(Sql&)>& body) override;

 private:
  bool Command(const char* sql, const std::vector<std::string>& params = {});
  bool Connected();
  int VersionLocked();
  std::string url_;
  pg_conn* db_ = nullptr;
  std::mutex mutex_;
};

}  // namespace thunk::server
