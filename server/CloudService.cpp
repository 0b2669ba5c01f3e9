/*
 * Serves cloud saves over HTTP, with profiles named by an id and opened by a bearer secret, and a
 * login's copies read back by session. The profile endpoints first pass one shared gate, then
 * compare the secret and do their work inside a storage transaction, and build the HTTP answer
 * after it ends. A client gets its id, secret and timestamp from /load, sends that timestamp back
 * with /save, and settles two competing profiles or confirms a patch through /resolve. The count
 * of wrong secrets is held in memory and shared by those endpoints; everything else lives in the
 * database.
 */
#include "CloudService.h"

#include <httplib.h>
#include <sodium.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>

#include "JsonAnswer.h"
#include "Sessions.h"

namespace thunk::server {

namespace {

constexpr int kAuthFailures = 20;           // wrong secrets for one id before it is held
// Measured from the first wrong secret, not the last: if the 20th comes 100 seconds after the
// first, the id stays held for about 800 seconds more.
constexpr int64_t kAuthHoldSeconds = 15 * 60;
constexpr size_t kMaxIdLength = 64;

// Wrong secrets per profile id: past kAuthFailures within the hold, the id answers 429.
class AuthFailures {
 public:
  // Also the place where an old entry expires. At exactly 900 seconds the entry still counts; at
  // 901 it is erased and the id starts again from zero.
  bool Held(const std::string& id) {
    std::lock_guard lock(mutex_);
    const auto it = failures_.find(id);
    if (it == failures_.end()) return false;
    if (UnixNow() - it->second.since > kAuthHoldSeconds) {
      failures_.erase(it);
      return false;
    }
    return it->second.count >= kAuthFailures;
  }
  // Does not look at the entry's age itself; it relies on Held having run earlier in the same
  // request and erased an expired one.
  void Fail(const std::string& id) {
    std::lock_guard lock(mutex_);
    // Bounds the map's memory: past 100,000 ids the whole table is emptied and counting starts
    // over.
    if (failures_.size() > 100'000) failures_.clear();
    auto& entry = failures_[id];
    // Only the first failure sets the start, so later ones raise the count without prolonging the
    // hold.
    if (entry.count == 0) entry.since = UnixNow();
    ++entry.count;
  }

 private:
  struct Entry {
    int count = 0;
    int64_t since = 0;
  };
  // Guards failures_, since the server may run handlers on several threads at once.
  std::mutex mutex_;
  std::map<std::string, Entry> failures_;
};

std::string Base64Url(const unsigned char* bytes, size_t size) {
  // The length libsodium gives includes the terminating zero: 32 bytes need 44, of which 43 are
  // text. The resize below cuts the string at that zero so it does not become part of the secret.
  const size_t length = sodium_base64_encoded_len(size, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  std::string out(length, '\0');
  sodium_bin2base64(out.data(), out.size(), bytes, size, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  out.resize(out.find('\0') == std::string::npos ? out.size() : out.find('\0'));
  return out;
}

// The plain text exists only in the answer that hands it out; the database gets its hash, so a
// lost secret can be replaced but not read back.
std::string NewSecret() {
  unsigned char bytes[32];
  randombytes_buf(bytes, sizeof bytes);
  return Base64Url(bytes, sizeof bytes);
}

// The prefix is matched with its exact case and one space: "Bearer abc" gives "abc". Another
// scheme or no header gives an empty string, which SecretMatches refuses.
std::string Bearer(const httplib::Request& req) {
  const std::string header = req.get_header_value("Authorization");
  constexpr std::string_view kBearer = "Bearer ";
  return header.compare(0, kBearer.size(), kBearer) == 0 ? header.substr(kBearer.size()) : std::string();
}

// Outcomes the client must tell apart travel in the body's "status" under HTTP 200; the HTTP error
// codes are left to refusals and database failures. A "status" already in the body is overwritten.
void Answer(httplib::Response& res, CloudStatus status, nlohmann::json body = nlohmann::json::object()) {
  body["status"] = static_cast<int>(status);
  Json(res, 200, body);
}

// The profile's secrets include this one (each hash compared in constant time).
bool SecretMatches(Sql& sql, const std::string& id, const std::string& secret) {
  const auto rows = sql.Query("SELECT hash FROM cloud_secrets WHERE profile = ?", {id});
  if (!rows || secret.empty()) return false;
  const std::string hash = SecretHash(secret);
  bool match = false;
  // The loop goes on after a match, so its length does not depend on which row matched. The sizes
  // are compared first because sodium_memcmp reads the same number of bytes from both sides.
  for (const SqlRow& row : *rows)
    if (row.at(0).size() == hash.size() && sodium_memcmp(row.at(0).data(), hash.data(), hash.size()) == 0) match = true;
  return match;
}

// Adds to the profile's secrets without replacing any, so devices holding earlier ones keep their
// access.
bool AddSecret(Sql& sql, const std::string& id, const std::string& secret) {
  return sql
      .Change("INSERT INTO cloud_secrets (hash, profile, created) VALUES (?, ?, ?)",
              {SecretHash(secret), id, std::to_string(UnixNow())})
      .has_value();
}

// The oldest patch of the profile not yet confirmed, as the client reads it.
std::string PendingPatch(Sql& sql, const std::string& id) {
  // The id breaks ties between patches created in the same microsecond, which keeps the order
  // stable. The same patch is returned on each load until /resolve confirms it.
  const auto rows = sql.Query(
      "SELECT patch FROM cloud_patches WHERE profile = ? AND confirmed = 0 ORDER BY created, id LIMIT 1", {id});
  return rows && !rows->empty() ? rows->front().at(0) : std::string();
}

struct Profile {
  std::string state;
  int64_t timestamp = 0;
  std::string login;
};

std::optional<Profile> ReadProfile(Sql& sql, const std::string& id) {
  const auto rows = sql.Query("SELECT state, timestamp, login FROM cloud_profiles WHERE id = ?", {id});
  if (!rows || rows->empty()) return std::nullopt;
  return Profile{rows->front().at(0), std::stoll(rows->front().at(1)), rows->front().at(2)};
}

// Takes the whole text or nothing: "12x" stops after 2 of 3 characters and is refused, and a value
// beyond 64 bits makes stoll throw. Twenty characters are enough for a sign and 19 digits.
std::optional<int64_t> ParseTimestamp(const std::string& text) {
  if (text.empty() || text.size() > 20) return std::nullopt;
  size_t used = 0;
  try {
    const long long value = std::stoll(text, &used);
    if (used != text.size()) return std::nullopt;
    return value;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

// Unkeyed, so equal secrets give equal hashes; both the lookup and the primary key of
// cloud_secrets depend on that. Changing the algorithm or the hex form would leave the stored
// secrets unmatched.
std::string SecretHash(const std::string& secret) {
  unsigned char digest[crypto_generichash_BYTES];
  crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(secret.data()), secret.size(),
                     nullptr, 0);
  char hex[crypto_generichash_BYTES * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
  return hex;
}

// Wall-clock time, which can step backwards; /save allows for that. Profile timestamps and patch
// times use it, while the profiles' created and unlinked columns take UnixNow.
int64_t NowMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::optional<std::string> AddCloudPatch(Storage& storage, const std::string& profile, CloudSaveStatePatch patch) {
  // Set before the patch is serialised; the same id keys the row and is what /resolve receives to
  // confirm it.
  patch.id = "p-" + RandomHex(8);
  bool found = false;
  const bool ok = storage.Transaction([&](Sql& sql) {
    const auto rows = sql.Query("SELECT id FROM cloud_profiles WHERE id = ?", {profile});
    if (!rows) return false;
    found = !rows->empty();
    // An unknown profile is not a database error, so the transaction ends normally and found
    // carries the result. The caller gets nullopt in either case.
    if (!found) return true;
    return sql
        .Change("INSERT INTO cloud_patches (id, profile, patch, created, confirmed) VALUES (?, ?, ?, ?, 0)",
                {patch.id, profile, CloudSaveStatePatchJson(patch), std::to_string(NowMicros())})
        .has_value();
  });
  if (!ok || !found) return std::nullopt;
  return patch.id;
}

CloudService::CloudService(Storage& storage, const ServerOptions& options)
    : storage_(storage), options_(options), limits_{.weapons = options.cloudWeapons, .achievements = options.cloudAchievements} {}

void CloudService::Routes(httplib::Server& s) {
  // Shared by the lambdas below, whose copies live on in the server's handlers after Routes
  // returns. A restart forgets the counts.
  auto failures = std::make_shared<AuthFailures>();

  // Runs the endpoint's body for a request that names a profile: the app allowed, the id's
  // secret right (401 and nothing touched otherwise), the login proven or dropped.
  struct Request {
    // Each may be empty. Without an id, /load registers a profile or follows the login, while
    // /check, /save and /resolve answer 401.
    std::string id, login, secret;
    std::optional<std::string> proven;  // the login, when its session is valid
  };
  // On a refusal it has already written the answer, so the handler only returns. The secret is
  // merely read here; each handler compares it inside its own transaction.
  auto begin = [this, failures](const httplib::Request& req, httplib::Response& res) -> std::optional<Request> {
    Request r{req.get_param_value("id"), req.get_param_value("login"), Bearer(req), std::nullopt};
    const std::string bundle = req.get_param_value("bundleId");
    if (std::find(options_.bundleIds.begin(), options_.bundleIds.end(), bundle) == options_.bundleIds.end()) {
      Error(res, 403, "app not allowed");
      return std::nullopt;
    }
    // Comes before the failure table is consulted, so its keys stay within 64 characters.
    if (r.id.size() > kMaxIdLength || r.login.size() > kMaxIdLength) {
      Error(res, 400, "id too long");
      return std::nullopt;
    }
    if (!r.id.empty() && failures->Held(r.id)) {
      Error(res, 429, "too many wrong secrets");
      return std::nullopt;
    }
    // A login whose session does not verify is not refused: proven stays empty and the request
    // goes on as if no login had been given.
    if (!r.login.empty()) {
      const auto player = VerifySession(storage_, req.get_header_value("X-Games-Session"));
      if (player && *player == r.login) r.proven = r.login;
    }
    return r;
  };
  auto unauthorized = [failures](const Request& r, httplib::Response& res) {
    if (!r.id.empty()) failures->Fail(r.id);
    Error(res, 401, "unauthorized");
  };
  auto unavailable = [](httplib::Response& res) { Error(res, 503, "database unavailable"); };

  // Picks one of three outcomes in order: the login's other profile, a new registration when no id
  // was sent, or the profile named by the id.
  s.Post("/load", [=, this](const httplib::Request& req, httplib::Response& res) {
    const auto r = begin(req, res);
    if (!r) return;
    // The transaction's body returns false only for a failed step. A refusal returns true and is
    // passed out through this flag, so that it becomes 401 and not 503.
    bool denied = false;
    nlohmann::json answer;
    CloudStatus status = CloudStatus::Error;
    const bool ok = storage_.Transaction([&](Sql& sql) {
      // The other profile of a proven login, when it holds a state.
      std::string linked;
      if (r->proven) {
        const auto rows = sql.Query(
            "SELECT id FROM cloud_profiles WHERE login = ? AND id <> ? AND state <> '' ORDER BY timestamp DESC LIMIT 1",
            {*r->proven, r->id});
        if (!rows) return false;
        if (!rows->empty()) linked = rows->front().at(0);
      }
      // Checked before the linked profile is handed over, so a request that names an id needs that
      // id's secret even with a proven login.
      if (!r->id.empty() && !SecretMatches(sql, r->id, r->secret)) {
        denied = true;
        return true;
      }
      if (!linked.empty()) {
        const auto profile = ReadProfile(sql, linked);
        // The linked profile's existing secrets are known only as hashes, so this device is given
        // one of its own. The profile it asked with is left as it is until /resolve.
        const std::string secret = NewSecret();
        if (!profile || !AddSecret(sql, linked, secret)) return false;
        status = CloudStatus::Loaded;
        answer = {{"id", linked}, {"secret", secret}, {"state", profile->state}, {"timestamp", profile->timestamp},
                  {"statePatch", PendingPatch(sql, linked)}, {"message", "the login's profile"}};
        return true;
      }
      if (r->id.empty()) {
        const std::string id = RandomHex(12), secret = NewSecret();
        const int64_t now = NowMicros();
        // Only profiles without a state can still hold the login here, since one with a state was
        // answered above. They are unlinked first, leaving the new row as the login's only holder.
        if (r->proven && !sql.Change("UPDATE cloud_profiles SET login = '', unlinked = ? WHERE login = ?",
                                     {std::to_string(UnixNow()), *r->proven}))
          return false;
        if (!sql.Change("INSERT INTO cloud_profiles (id, state, timestamp, login, created, unlinked) VALUES (?, '', ?, ?, ?, 0)",
                        {id, std::to_string(now), r->proven.value_or(""), std::to_string(UnixNow())}) ||
            !AddSecret(sql, id, secret))
          return false;
        status = CloudStatus::Registered;
        answer = {{"id", id}, {"secret", secret}, {"timestamp", now}, {"message", "registered"}};
        return true;
      }
      const auto profile = ReadProfile(sql, r->id);
      if (!profile) {
        denied = true;
        return true;
      }
      // A proven login no other profile holds is linked here.
      if (r->proven && profile->login != *r->proven &&
          !sql.Change("UPDATE cloud_profiles SET login = ?, unlinked = 0 WHERE id = ?", {*r->proven, r->id}))
        return false;
      // Registered but never saved. The timestamp is still returned because the first /save has to
      // send it.
      if (profile->state.empty()) {
        status = CloudStatus::UnknownUser;
        answer = {{"id", r->id}, {"timestamp", profile->timestamp}};
        return true;
      }
      status = CloudStatus::Loaded;
      answer = {{"id", r->id}, {"state", profile->state}, {"timestamp", profile->timestamp},
                {"statePatch", PendingPatch(sql, r->id)}, {"message", "loaded"}};
      return true;
    });
    if (denied) return unauthorized(*r, res);
    if (!ok) return unavailable(res);
    Answer(res, status, answer);
  });

  // Changes no profile; it returns the timestamp that the next /save must match.
  s.Post("/check", [=, this](const httplib::Request& req, httplib::Response& res) {
    const auto r = begin(req, res);
    if (!r) return;
    bool denied = false;
    int64_t timestamp = 0;
    const bool ok = storage_.Transaction([&](Sql& sql) {
      const auto profile = r->id.empty() ? std::nullopt : ReadProfile(sql, r->id);
      if (!profile || !SecretMatches(sql, r->id, r->secret)) {
        denied = true;
        return true;
      }
      timestamp = profile->timestamp;
      return true;
    });
    if (denied) return unauthorized(*r, res);
    if (!ok) return unavailable(res);
    Answer(res, CloudStatus::Checked, {{"timestamp", timestamp}, {"message", "checked"}});
  });

  // Accepts a state only from a client that has seen the latest one. With 1000 stored, a save
  // sending 1000 at time 5000 stores 5000; a second device still sending 1000 is then Denied and
  // told 5000.
  s.Post("/save", [=, this](const httplib::Request& req, httplib::Response& res) {
    const auto r = begin(req, res);
    if (!r) return;
    bool denied = false, stale = false;
    int64_t timestamp = 0;
    std::string refused;
    const auto seen = ParseTimestamp(req.get_param_value("timestamp"));
    std::string error;
    // Decoded before the transaction, but a bad state is reported only after the secret has
    // matched, so a caller with a wrong secret gets 401 whatever it sent.
    const auto state = DecodeCloudSave(req.get_param_value("state"), limits_, &error);
    const bool ok = storage_.Transaction([&](Sql& sql) {
      const auto profile = r->id.empty() ? std::nullopt : ReadProfile(sql, r->id);
      if (!profile || !SecretMatches(sql, r->id, r->secret)) {
        denied = true;
        return true;
      }
      if (!state || !seen) {
        refused = state ? "the timestamp is not a whole number" : "the state is refused: " + error;
        return true;
      }
      timestamp = profile->timestamp;
      if (*seen != profile->timestamp) {
        stale = true;
        return true;
      }
      // Keeps timestamps strictly rising even if the clock steps back: with 5000 stored and the
      // clock at 4990, the next is 5001. An equal value would let an outdated client pass the
      // check.
      const int64_t next = std::max(NowMicros(), profile->timestamp + 1);
      // What is stored is the decoded state written out again, not the client's own text.
      const std::string text = CloudSaveJson(*state);
      // The timestamp is repeated in the WHERE clause so that a save landing between the read and
      // this update changes no row and is reported as stale.
      const auto changed = sql.Change("UPDATE cloud_profiles SET state = ?, timestamp = ? WHERE id = ? AND timestamp = ?",
                                      {text, std::to_string(next), r->id, std::to_string(profile->timestamp)});
      if (!changed) return false;
      if (*changed != 1) {
        stale = true;
        return true;
      }
      // A linked profile's copy in the storage follows each acknowledged save.
      if (!profile->login.empty() &&
          !sql.Change("INSERT INTO storage_copies (account, name, data, updated) VALUES (?, ?, ?, ?) "
                      "ON CONFLICT (account, name) DO UPDATE SET data = excluded.data, updated = excluded.updated",
                      {profile->login, profile->login, text, std::to_string(UnixNow())}))
        return false;
      // Until here it held the stored value, which the Denied answer needs; it takes the new one
      // only after both writes succeeded.
      timestamp = next;
      return true;
    });
    if (denied) return unauthorized(*r, res);
    if (!ok) return unavailable(res);
    if (!refused.empty()) return Answer(res, CloudStatus::Error, {{"message", refused}});
    if (stale) return Answer(res, CloudStatus::Denied, {{"timestamp", timestamp}, {"message", "not the stored timestamp"}});
    Answer(res, CloudStatus::Saved, {{"timestamp", timestamp}, {"message", "saved"}});
  });

  // The profile named by the id is the one kept. Without a proven login no link changes and only
  // the patch is confirmed.
  s.Post("/resolve", [=, this](const httplib::Request& req, httplib::Response& res) {
    const auto r = begin(req, res);
    if (!r) return;
    bool denied = false;
    const std::string patch = req.get_param_value("statePatch");
    const bool ok = storage_.Transaction([&](Sql& sql) {
      const auto profile = r->id.empty() ? std::nullopt : ReadProfile(sql, r->id);
      if (!profile || !SecretMatches(sql, r->id, r->secret)) {
        denied = true;
        return true;
      }
      if (r->proven) {
        // The losing profile is unlinked, not deleted.
        if (!sql.Change("UPDATE cloud_profiles SET login = '', unlinked = ? WHERE login = ? AND id <> ?",
                        {std::to_string(UnixNow()), *r->proven, r->id}) ||
            !sql.Change("UPDATE cloud_profiles SET login = ?, unlinked = 0 WHERE id = ?", {*r->proven, r->id}))
          return false;
      }
      // Matching on the profile as well keeps one profile from confirming another's patch. An id
      // that matches no row is not an error, and the answer is still Resolved.
      if (!patch.empty() && !sql.Change("UPDATE cloud_patches SET confirmed = ? WHERE id = ? AND profile = ?",
                                        {std::to_string(NowMicros()), patch, r->id}))
        return false;
      return true;
    });
    if (denied) return unauthorized(*r, res);
    if (!ok) return unavailable(res);
    Answer(res, CloudStatus::Resolved, {{"message", "resolved"}});
  });

  // Needs only a valid session, with no profile id, secret or bundle.
  s.Get("/storage/whoami", [this](const httplib::Request& req, httplib::Response& res) {
    const auto player = SessionPlayer(storage_, req);
    if (!player) return Error(res, 401, "unauthorized");
    std::string name;
    bool firstUse = true;
    const bool ok = storage_.Transaction([&](Sql& sql) {
      const auto names = sql.Query("SELECT name FROM accounts WHERE player = ?", {*player});
      const auto copies = sql.Query("SELECT COUNT(*) FROM storage_copies WHERE account = ?", {*player});
      if (!names || !copies) return false;
      if (!names->empty()) name = names->front().at(0);
      // COUNT gives one row even for an empty table, so front() is valid; values arrive as text,
      // hence the comparison with "0".
      firstUse = copies->front().at(0) == "0";
      return true;
    });
    if (!ok) return Error(res, 503, "database unavailable");
    Json(res, 200, {{"userId", *player}, {"displayName", name}, {"firstUse", firstUse}});
  });

  // Each path part is one segment without a slash. /save files a copy with the login as both
  // account and name, so player L finds it under /storage/users/L/L.
  s.Get(R"(/storage/users/([^/]+)/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
    const auto player = SessionPlayer(storage_, req);
    if (!player) return Error(res, 401, "unauthorized");
    const std::string account = req.matches[1], name = req.matches[2];
    if (account != *player) return Error(res, 403, "another account's copy");
    // Left empty when no row exists, which separates 404 from the 503 of a failed query.
    std::optional<std::string> data;
    const bool ok = storage_.Transaction([&](Sql& sql) {
      const auto rows = sql.Query("SELECT data FROM storage_copies WHERE account = ? AND name = ?", {account, name});
      if (!rows) return false;
      if (!rows->empty()) data = rows->front().at(0);
      return true;
    });
    if (!ok) return Error(res, 503, "database unavailable");
    if (!data) return Error(res, 404, "no copy");
    res.set_content(*data, "application/json");
  });
}

}  // namespace thunk::server
