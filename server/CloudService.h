#pragma once
// The cloud save: profiles with per-device secrets, states written by compare-and-swap, links
// to proven games-service logins, patches, and the storage copies of linked profiles.
//   POST /load     form id, login, idfa, bundleId -> REGISTERED {id, secret, timestamp} for an
//                  empty id; LOADED {id, state, timestamp, statePatch} (with a new "secret"
//                  when it answers for the other profile of a proven login); UNKNOW_USER
//   POST /check    -> CHECKED {timestamp}
//   POST /save     + state, timestamp -> SAVED {timestamp} when the timestamp is the stored one
//                  (then max(now in µs, old + 1)), else DENIED {timestamp}
//   POST /resolve  + oldId, statePatch -> RESOLVED: links the id to the proven login, unlinks
//                  oldId from it (kept), confirms the patch named
//   GET  /storage/whoami              the session's {userId, displayName, firstUse}
//   GET  /storage/users/ACCOUNT/NAME  the copy, for the session of ACCOUNT only
// A request for an id carries its secret as "Authorization: Bearer"; the server keeps only
// the secret's hash (BLAKE2b) and compares in constant time: a missing or wrong one is 401
// with nothing read or written. "login" counts only with a valid games-service session in
// "X-Games-Session"; "idfa" is ignored.
#include <cstdint>
#include <optional>
#include <string>

#include "ServerOptions.h"
#include "Storage.h"
#include "core/records/CloudSave.h"

namespace httplib {
class Server;
}

namespace thunk::server {

enum class CloudStatus { Registered = 0, Loaded, Saved, UnknownUser, Resolved, Error, Denied, Checked };

class CloudService {
 public:
  CloudService(Storage& storage, const ServerOptions& options);
  void Routes(httplib::Server& server);

 private:
  Storage& storage_;
  const ServerOptions& options_;
  CloudSaveLimits limits_;
};

// A patch for the profile, pending until a resolve confirms it; its id, or nothing.
std::optional<std::string> AddCloudPatch(Storage& storage, const std::string& profile, CloudSaveStatePatch patch);
// The hash kept of a secret (BLAKE2b-256, hex).
std::string SecretHash(const std::string& secret);
// Microseconds since the Unix epoch.
int64_t NowMicros();

}  // namespace thunk::server
