/*
 * Registers the HTTP handlers for accounts, sign-in, scores and achievements, whose state lives in
 * the tables of kGamesSchema. A handler checks the request, runs its SQL inside a Storage
 * transaction and answers after that transaction has returned, with 503 when it failed. Sign-up
 * and sign-in hand out a session token; the other handlers turn the request back into a player
 * through SessionPlayer and answer 401 without one. Numbers cross the SQL layer as text, converted
 * by Number and ToInt.
 */
#include "GamesService.h"

#include <httplib.h>
#include <sodium.h>

#include <algorithm>
#include <cctype>

#include "JsonAnswer.h"
#include "Sessions.h"

namespace thunk::server {

namespace {

// The size counts bytes, not characters: four two-byte UTF-8 letters make 8 and pass.
bool ValidPassword(const std::string& password) { return password.size() >= 8 && password.size() <= 128; }

// The empty test is needed because all_of is true for an empty range.
bool ValidAchievementId(const std::string& id) {
  return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '-' || c == '.';
  });
}

// Gives the key names are matched by: "Ann" and "ANN" both become "ann", so they collide on
// name_key and share one failure count. The unsigned char cast keeps tolower defined for bytes
// above 127.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The resulting string carries its salt and cost, so verifying needs nothing else stored.
// sodium_init returns 1 when it has already run, so calling it each time is fine and only a
// negative result is a failure.
std::optional<std::string> HashPassword(const std::string& password, bool minimal) {
  if (sodium_init() < 0) return std::nullopt;
  char out[crypto_pwhash_STRBYTES];
  const auto ops = minimal ? crypto_pwhash_argon2id_OPSLIMIT_MIN : crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE;
  const auto mem = minimal ? crypto_pwhash_argon2id_MEMLIMIT_MIN : crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE;
  if (crypto_pwhash_argon2id_str(out, password.data(), password.size(), ops, mem) != 0) return std::nullopt;
  return std::string(out);
}

// Reads salt and cost from the hash itself, so hashes made at either cost stay valid after the
// setting changes. A string libsodium cannot parse counts as no match.
bool PasswordMatches(const std::string& hash, const std::string& password) {
  return crypto_pwhash_argon2id_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

// A hash of nothing anyone knows, checked for an unknown name so its answer takes as long.
const std::string& DecoyHash(bool minimal) {
  // Hashed once, on the first call, and kept for the process; the cost of that first call stays.
  // It must equal the accounts' cost for the two answers to take equally long.
  static const std::string decoy = HashPassword(RandomHex(16), minimal).value_or("");
  return decoy;
}

std::string Number(int64_t n) { return std::to_string(n); }

// Empty text counts as 0. Other text must start with a number that fits, since std::stoll throws
// otherwise; pass only integer columns and counts.
int64_t ToInt(const std::string& text) { return text.empty() ? 0 : std::stoll(text); }

// The sign-in subjects a failure counts against.
std::vector<std::string> Subjects(const std::string& name, const httplib::Request& req) {
  // The order matters: a successful sign-in clears element 0, the name's row. The prefixes keep
  // names and addresses apart in the one table.
  return {"name:" + Lower(name), "address:" + req.remote_addr};
}

void SessionAnswer(httplib::Response& res, int status, const std::string& player, const std::string& name,
                   const NewSession& session) {
  Json(res, status, {{"player", player}, {"name", name}, {"token", session.token}, {"expires", session.expires}});
}

}  // namespace

bool ValidPlayerName(const std::string& name) {
  return name.size() >= 3 && name.size() <= 20 && std::all_of(name.begin(), name.end(), [](unsigned char c) {
           return std::isalnum(c) || c == '_' || c == '-';
         });
}

// The boards are copied, so later changes to the options do not reach the service. The storage is
// held by reference and must outlive it.
GamesService::GamesService(Storage& storage, const ServerOptions& options)
    : storage_(storage), boards_(options.boards), minimalCost_(options.minimalPasswordCost) {}

// The handlers capture this, so the service must outlive the server's use of them. httplib runs
// them on several threads at once; they only read the members, and shared state goes through the
// storage.
void GamesService::Routes(httplib::Server& s) {
  s.Post("/games/account", [this](const httplib::Request& req, httplib::Response& res) {
    const auto body = JsonBody(req);
    const auto name = TextField(body, "name");
    const auto password = TextField(body, "password");
    if (!name || !ValidPlayerName(*name)) return Error(res, 400, "a name is 3 to 20 of A-Z a-z 0-9 _ -");
    if (!password || !ValidPassword(*password)) return Error(res, 400, "a password is 8 to 128 bytes");
    // Hashing is slow by design, so it is done before the transaction, which on PostgreSQL holds
    // the storage's mutex throughout.
    const auto hash = HashPassword(*password, minimalCost_);
    if (!hash) return Error(res, 503, "cannot hash the password");
    const std::string player = RandomHex(16);
    const int64_t now = UnixNow();
    bool taken = false;
    std::optional<NewSession> session;
    const bool done = storage_.Transaction([&](Sql& sql) {
      const auto added = sql.Change(
          "INSERT INTO accounts (player, name, name_key, password, created) VALUES (?, ?, ?, ?, ?) ON CONFLICT DO NOTHING",
          {player, *name, Lower(*name), *hash, Number(now)});
      if (!added) return false;
      // A name already present makes the insert change 0 rows instead of failing. The flag carries
      // that out of the transaction, which returns false here just as it does for a database
      // error.
      taken = *added == 0;
      if (taken) return false;
      // The session is made in the account's own transaction, so a failure here leaves no account
      // behind and the name stays free for another try.
      session = CreateSession(sql, player, now);
      return session.has_value();
    });
    // Tested before done, which is false for a taken name too and would turn the 409 into a 503.
    if (taken) return Error(res, 409, "the name is taken");
    if (!done) return Error(res, 503, "database unavailable");
    SessionAnswer(res, 201, player, *name, *session);
  });

  s.Post("/games/signin", [this](const httplib::Request& req, httplib::Response& res) {
    const auto body = JsonBody(req);
    const auto name = TextField(body, "name");
    const auto password = TextField(body, "password");
    // Only the upper bound is checked here; a password that is too short simply fails to match and
    // counts as a failed try.
    if (!name || !ValidPlayerName(*name) || !password || password->size() > 128)
      return Error(res, 400, "a name and a password are needed");
    const auto subjects = Subjects(*name, req);
    const int64_t now = UnixNow();
    int64_t lockedFor = 0;
    std::optional<SqlRow> account;
    if (!storage_.Transaction([&](Sql& sql) {
          for (const std::string& subject : subjects) {
            const auto rows = sql.Query("SELECT locked_until FROM signin_failures WHERE subject = ?", {subject});
            if (!rows) return false;
            // Keeps the longest wait: a name locked for 300 more seconds and an address for 120
            // give 300. A lock that has run out gives a negative number, and max keeps the 0.
            if (!rows->empty()) lockedFor = std::max(lockedFor, ToInt(rows->front()[0]) - now);
          }
          const auto rows = sql.Query("SELECT player, name, password FROM accounts WHERE name_key = ?", {Lower(*name)});
          if (!rows) return false;
          if (!rows->empty()) account = rows->front();
          return true;
        }))
      return Error(res, 503, "database unavailable");
    // Answered before the password is looked at, so even the right one is refused during a lock,
    // and tries made meanwhile are not counted.
    if (lockedFor > 0) {
      res.set_header("Retry-After", Number(lockedFor));
      return Error(res, 429, "too many failed sign-ins; try again later");
    }
    // The hash check stands left of && so that it runs for an unknown name as well; swapping the
    // two would skip the decoy and its delay.
    const bool matches = PasswordMatches(account ? (*account)[2] : DecoyHash(minimalCost_), *password) && account;
    if (!matches) {
      storage_.Transaction([&](Sql& sql) {
        for (const std::string& subject : subjects) {
          const auto rows = sql.Query("SELECT failures, since FROM signin_failures WHERE subject = ?", {subject});
          if (!rows) return false;
          int64_t failures = 1, since = now, lockedUntil = 0;
          // The count goes on only inside the window that began at since. With kLockSeconds at
          // 900, a row begun 899 seconds ago is continued, and one begun 900 seconds ago starts
          // again at 1.
          if (!rows->empty() && ToInt(rows->front()[1]) > now - kLockSeconds) {
            failures = ToInt(rows->front()[0]) + 1;
            since = ToInt(rows->front()[1]);
          }
          // With 4 failures stored, the next makes 5, which reaches kSignInTries: the lock is set
          // to now + 900 and the count starts over at 0.
          if (failures >= kSignInTries) {
            failures = 0;
            since = now;
            lockedUntil = now + kLockSeconds;
          }
          if (!sql.Change("INSERT INTO signin_failures (subject, failures, since, locked_until) VALUES (?, ?, ?, ?)"
                          " ON CONFLICT (subject) DO UPDATE SET failures = excluded.failures, since = excluded.since,"
                          " locked_until = excluded.locked_until",
                          {subject, Number(failures), Number(since), Number(lockedUntil)}))
            return false;
        }
        return true;
      });
      return Error(res, 401, "wrong name or password");
    }
    std::optional<NewSession> session;
    if (!storage_.Transaction([&](Sql& sql) {
          // Only the name's failures are cleared. The address keeps its count, so signing in to
          // one account does not wipe out failures made against other names.
          if (!sql.Change("DELETE FROM signin_failures WHERE subject = ?", {subjects[0]})) return false;
          session = CreateSession(sql, (*account)[0], now);
          return session.has_value();
        }))
      return Error(res, 503, "database unavailable");
    SessionAnswer(res, 200, (*account)[0], (*account)[1], *session);
  });

  s.Get("/games/session", [this](const httplib::Request& req, httplib::Response& res) {
    const auto player = SessionPlayer(storage_, req);
    if (!player) return Error(res, 401, "not signed in");
    std::string name;
    if (!storage_.Transaction([&](Sql& sql) {
          const auto rows = sql.Query("SELECT name FROM accounts WHERE player = ?", {*player});
          // A session whose account row is gone still gets 200, with an empty name; only a failed
          // query becomes 503.
          if (rows && !rows->empty()) name = rows->front()[0];
          return rows.has_value();
        }))
      return Error(res, 503, "database unavailable");
    Json(res, 200, {{"player", *player}, {"name", name}});
  });

  s.Post("/games/score", [this](const httplib::Request& req, httplib::Response& res) {
    const auto player = SessionPlayer(storage_, req);
    if (!player) return Error(res, 401, "not signed in");
    const auto body = JsonBody(req);
    const auto board = TextField(body, "board");
    // A missing board field and an unknown board both end at boards_.end(), so the next line
    // covers the two.
    const auto cap = board ? boards_.find(*board) : boards_.end();
    if (cap == boards_.end()) return Error(res, 400, "unknown board");
    // contains is false for a body that is not an object, so the subscript is never reached on
    // one. A number written as 5.0 is a float and is refused.
    if (!body.contains("score") || !body["score"].is_number_integer()) return Error(res, 400, "a score is a whole number");
    const auto& field = body["score"];
    // The parser keeps non-negative integers as unsigned. Read as int64_t, 9223372036854775808
    // would turn negative, so the sign is asked only of signed values and the cap is compared as
    // uint64_t.
    const bool negative = field.is_number_unsigned() ? false : field.get<int64_t>() < 0;
    if (negative || field.get<uint64_t>() > static_cast<uint64_t>(cap->second))
      return Error(res, 400, "the score is below 0 or above the board's cap");
    const int64_t score = field.get<int64_t>();
    int64_t best = score;
    if (!storage_.Transaction([&](Sql& sql) {
          // Only a higher score replaces the row. With 500 stored, sending 300 or 500 again
          // changes neither score nor updated, so updated stays the time the best was reached,
          // which the leaderboard uses to order ties.
          if (!sql.Change("INSERT INTO scores (board, player, score, updated) VALUES (?, ?, ?, ?)"
                          " ON CONFLICT (board, player) DO UPDATE SET score = excluded.score, updated = excluded.updated"
                          " WHERE excluded.score > scores.score",
                          {*board, *player, Number(score), Number(UnixNow())}))
            return false;
          // Read back because the stored best may be higher than the score just sent.
          const auto rows = sql.Query("SELECT score FROM scores WHERE board = ? AND player = ?", {*board, *player});
          if (!rows || rows->empty()) return false;
          best = ToInt(rows->front()[0]);
          return true;
        }))
      return Error(res, 503, "database unavailable");
    Json(res, 200, {{"board", *board}, {"best", best}});
  });

  s.Get("/games/leaderboard", [this](const httplib::Request& req, httplib::Response& res) {
    const auto player = SessionPlayer(storage_, req);
    if (!player) return Error(res, 401, "not signed in");
    const std::string board = req.get_param_value("board");
    if (!boards_.count(board)) return Error(res, 400, "unknown board");
    // rank and score stay null for a player with no score on this board.
    nlohmann::json answer = {{"board", board}, {"top", nlohmann::json::array()}, {"rank", nullptr}, {"score", nullptr}};
    if (!storage_.Transaction([&](Sql& sql) {
          const auto top = sql.Query(
              "SELECT s.player, a.name, s.score FROM scores s JOIN accounts a ON a.player = s.player"
              " WHERE s.board = ? ORDER BY s.score DESC, s.updated ASC, s.player ASC LIMIT 10",
              {board});
          const auto count = sql.Query("SELECT COUNT(*) FROM scores WHERE board = ?", {board});
          const auto mine = sql.Query("SELECT score FROM scores WHERE board = ? AND player = ?", {board, *player});
          if (!top || !count || !mine) return false;
          // Equal scores share a rank: one more than the number of better ones.
          int64_t rank = 0, previous = -1;
          // Scores 90, 80, 80, 70 get ranks 1, 2, 2, 4: the rank moves to i + 1 only when the
          // score differs from the one before.
          for (size_t i = 0; i < top->size(); ++i) {
            const int64_t score = ToInt((*top)[i][2]);
            if (i == 0 || score != previous) rank = static_cast<int64_t>(i) + 1;
            previous = score;
            answer["top"].push_back({{"rank", rank}, {"player", (*top)[i][0]}, {"name", (*top)[i][1]}, {"score", score}});
          }
          answer["players"] = ToInt(count->front()[0]);
          if (!mine->empty()) {
            // Counted apart from the top list, so a player below the tenth place gets a rank too,
            // by the same rule: two better scores give 3.
            const auto better = sql.Query("SELECT COUNT(*) FROM scores WHERE board = ? AND score > ?",
                                          {board, mine->front()[0]});
            if (!better) return false;
            answer["score"] = ToInt(mine->front()[0]);
            answer["rank"] = ToInt(better->front()[0]) + 1;
          }
          return true;
        }))
      return Error(res, 503, "database unavailable");
    Json(res, 200, answer);
  });

  s.Get("/games/achievements", [this](const httplib::Request& req, httplib::Response& res) {
    const auto player = SessionPlayer(storage_, req);
    if (!player) return Error(res, 401, "not signed in");
    nlohmann::json ids = nlohmann::json::array();
    if (!storage_.Transaction([&](Sql& sql) {
          const auto rows = sql.Query(
              "SELECT achievement FROM achievements WHERE player = ? ORDER BY unlocked, achievement", {*player});
          if (!rows) return false;
          for (const SqlRow& row : *rows) ids.push_back(row[0]);
          return true;
        }))
      return Error(res, 503, "database unavailable");
    Json(res, 200, {{"achievements", ids}});
  });

  s.Post("/games/achievements", [this](const httplib::Request& req, httplib::Response& res) {
    const auto player = SessionPlayer(storage_, req);
    if (!player) return Error(res, 401, "not signed in");
    const auto id = TextField(JsonBody(req), "id");
    if (!id || !ValidAchievementId(*id)) return Error(res, 400, "an achievement id is 1 to 64 of A-Z a-z 0-9 _ - .");
    bool unlocked = false;
    if (!storage_.Transaction([&](Sql& sql) {
          const auto added = sql.Change(
              "INSERT INTO achievements (player, achievement, unlocked) VALUES (?, ?, ?) ON CONFLICT DO NOTHING",
              {*player, *id, Number(UnixNow())});
          if (!added) return false;
          // Unlocking the same achievement again changes 0 rows: the answer is still 200, with
          // unlocked false, and the first time is kept.
          unlocked = *added == 1;
          return true;
        }))
      return Error(res, 503, "database unavailable");
    Json(res, 200, {{"id", *id}, {"unlocked", unlocked}});
  });
}

}  // namespace thunk::server
