#pragma once
// Push messages: an install registers once and gets a token (which messages are sent to)
// and a secret (only its SHA-256 is kept); while the game runs it polls with both. The
// server keeps at most 100 messages a token for 7 days; a message stays until a later poll
// acknowledges its id, so each is delivered once even when the game quits between polls.
//   POST /push/register -> 201 {"token","secret"}
//   POST /push/poll {"token","secret","ack":[ids]} -> {"messages":[{"id","data":{key: text}}]}
// Messages are queued by the admin command `thunk-server push`, not by an endpoint.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Storage.h"

namespace httplib {
class Server;
}

namespace thunk::server {

inline constexpr int kPushQueueLimit = 100;
inline constexpr int64_t kPushKeepSeconds = 7LL * 24 * 3600;

class PushService {
 public:
  explicit PushService(Storage& storage) : storage_(storage) {}
  void Routes(httplib::Server& server);

 private:
  Storage& storage_;
};

struct QueuedPush {
  int queued = 0;
  std::vector<std::string> full;  // tokens whose queue already held 100 messages
};
// Queues one message with the data for the token, or for every registered token when `to`
// is empty; nothing when the database fails.
std::optional<QueuedPush> QueuePush(Storage& storage, const std::string& to,
                                    const std::map<std::string, std::string>& data, int64_t now);

// `thunk-server push --db PATH|URL (--to TOKEN | --all) --data KEY=VALUE ...`: the exit code.
int RunPushCommand(int argc, char** argv);

}  // namespace thunk::server
