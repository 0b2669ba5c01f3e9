/*
 * Drives the server's games endpoints over HTTP on SQLite and PostgreSQL: accounts, sign-in and
 * its lock, sessions, scores, achievements and leaderboards. A test first calls StartGames, which
 * provides the client and the database, then takes a token from Create and sends it with Post and
 * Get. Rows opens the same database from the test's side, to check what was stored and to move
 * stored times so that no test has to wait for a lock or a session to run out.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "BackendFixture.h"
#include "Sessions.h"

namespace {

using nlohmann::json;
using test::kBundle;

class GamesServiceTest : public test::BackendTest {
 protected:
  void StartGames(std::vector<std::string> extra = {}) {
    // Raises the general rate limit out of reach, so a 429 in these tests comes from the sign-in
    // lock.
    extra.insert(extra.end(), {"--password-cost", "minimal", "--rate", "100000", "--burst", "100000"});
    Start(extra);
  }
  // An empty token sends no Authorization header at all, which is the missing-token case.
  httplib::Result Post(const std::string& path, const json& body, const std::string& token = "") {
    httplib::Headers headers{{"X-Bundle-Id", kBundle}};
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    return client->Post(path, headers, body.dump(), "application/json");
  }
  httplib::Result Get(const std::string& path, const std::string& token = "") {
    httplib::Headers headers{{"X-Bundle-Id", kBundle}};
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    return client->Get(path, headers);
  }
  // A new account's answer: player, name, token, expires.
  json Create(const std::string& name, const std::string& password = "correct horse") {
    auto res = Post("/games/account", {{"name", name}, {"password", password}});
    EXPECT_TRUE(res && res->status == 201) << name << ": " << (res ? res->body : "no answer");
    return res ? json::parse(res->body, nullptr, false) : json();
  }
  // Also takes an UPDATE, which simply gives no rows. A failed statement returns false from the
  // transaction and fails the test.
  std::vector<thunk::server::SqlRow> Rows(const std::string& sql) {
    std::vector<thunk::server::SqlRow> rows;
    EXPECT_TRUE(Stored()->Transaction([&](thunk::server::Sql& s) {
      auto answer = s.Query(sql);
      if (answer) rows = *answer;
      return answer.has_value();
    }));
    return rows;
  }
};

// Accepts lower-case digits only. A player id of 32 digits stands for 16 bytes, a token of 64 for
// 32 bytes.
bool Hex(const std::string& text, size_t length) {
  return text.size() == length &&
         std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); });
}

// One account goes through creation, sign-in, lock and release, and then the tables and the log
// are searched for secrets. The order matters, since the session count at the end depends on every
// sign-in before it.
TEST_P(GamesServiceTest, CreatesSignsInRefusesAWrongPasswordAndLocksOutAfterTheFifthFailure) {
  StartGames();
  if (IsSkipped()) return;
  const json alice = Create("Alice_01", "correct horse");
  ASSERT_TRUE(alice.is_object());
  EXPECT_TRUE(Hex(alice["player"], 32)) << alice;
  EXPECT_TRUE(Hex(alice["token"], 64)) << alice;
  const json bob = Create("bob-2");

  struct Bad {
    json body;
    int status;
  };
  // Apart from the taken name, each row breaks a single rule: a name of 2 or 21 characters, a
  // space, a letter outside ASCII, a password of 5 characters, a password that is not a string.
  const Bad bad[] = {
      {{{"name", "ALICE_01"}, {"password", "another one"}}, 409},  // names are unique without regard to case
      {{{"name", "ab"}, {"password", "long enough"}}, 400},
      {{{"name", std::string(21, 'a')}, {"password", "long enough"}}, 400},
      {{{"name", "a b c"}, {"password", "long enough"}}, 400},
      {{{"name", "caf\xc3\xa9"}, {"password", "long enough"}}, 400},
      {{{"name", "carol"}, {"password", "short"}}, 400},
      {{{"name", "carol"}, {"password", 12345678}}, 400},
  };
  for (const Bad& b : bad) EXPECT_EQ(Post("/games/account", b.body)->status, b.status) << b.body;

  // Signs in with another case of the name; the answer still has the spelling used at creation.
  auto signin = Post("/games/signin", {{"name", "alice_01"}, {"password", "correct horse"}});
  ASSERT_EQ(signin->status, 200) << signin->body;
  const json session = json::parse(signin->body);
  EXPECT_EQ(session["player"], alice["player"]);
  EXPECT_EQ(session["name"], "Alice_01");
  EXPECT_NE(session["token"], alice["token"]) << "each sign-in has a session of its own";
  EXPECT_EQ(json::parse(Get("/games/session", session["token"])->body)["player"], alice["player"]);

  // All five failures are answered 401; the lock shows only from the next attempt on.
  for (int i = 1; i <= 5; ++i)
    EXPECT_EQ(Post("/games/signin", {{"name", "Alice_01"}, {"password", "wrong " + std::to_string(i)}})->status, 401) << i;
  auto locked = Post("/games/signin", {{"name", "Alice_01"}, {"password", "correct horse"}});
  EXPECT_EQ(locked->status, 429) << "the right password waits out the lock";
  // The lock lasts 15 minutes, 900 seconds, and the margin of 10 allows for the time the requests
  // take.
  EXPECT_GT(std::stoi(locked->get_header_value("Retry-After")), 890);
  // This name has no failures of its own, but its request comes from the same address as the five
  // wrong ones.
  EXPECT_EQ(Post("/games/signin", {{"name", "bob-2"}, {"password", "correct horse"}})->status, 429)
      << "the address is locked too";
  // While the lock holds, an unknown name gets the same 429; after it, the same 401 as a wrong
  // password.
  EXPECT_EQ(Post("/games/signin", {{"name", "nobody"}, {"password", "correct horse"}})->status, 429);

  // Once the 15 minutes are over (moved back here), the right password signs in again.
  Rows("UPDATE signin_failures SET locked_until = 0");
  EXPECT_EQ(Post("/games/signin", {{"name", "Alice_01"}, {"password", "correct horse"}})->status, 200);
  EXPECT_EQ(Post("/games/signin", {{"name", "nobody"}, {"password", "correct horse"}})->status, 401);

  // At rest: Argon2id strings and token hashes, never a password or a token.
  const auto accounts = Rows("SELECT name, password FROM accounts ORDER BY name");
  // Only the two created accounts exist, so none of the refused requests left a row.
  ASSERT_EQ(accounts.size(), 2u);
  for (const auto& row : accounts) {
    EXPECT_EQ(row[1].rfind("$argon2id$v=19$", 0), 0u) << row[1];
    EXPECT_EQ(row[1].find("correct horse"), std::string::npos);
  }
  const auto sessions = Rows("SELECT token_hash FROM sessions");
  // Two sessions come from creating the accounts and two from the successful sign-ins, before and
  // after the lock; failed sign-ins add none.
  EXPECT_EQ(sessions.size(), 4u);
  for (const std::string& token : {alice["token"].get<std::string>(), session["token"].get<std::string>(),
                                   bob["token"].get<std::string>()}) {
    // The stored value must be the token's SHA-256 in hex, and the token itself must not appear in
    // the column.
    EXPECT_TRUE(std::any_of(sessions.begin(), sessions.end(),
                            [&](const auto& row) { return row[0] == thunk::server::Sha256Hex(token); }));
    EXPECT_TRUE(std::none_of(sessions.begin(), sessions.end(), [&](const auto& row) { return row[0] == token; }));
  }
  // The server is stopped first, so the log is no longer growing when it is searched.
  server->Stop();
  for (const std::string& secret : {std::string("correct horse"), alice["token"].get<std::string>(),
                                    alice["player"].get<std::string>()})
    EXPECT_EQ(server->Log().find(secret), std::string::npos) << secret;
}

// Missing, altered, malformed and expired tokens all get 401 and leave no score or achievement; a
// live token then passes the same calls.
TEST_P(GamesServiceTest, NoWrongOrExpiredTokenIsRefusedAndStoresNothing) {
  StartGames();
  if (IsSkipped()) return;
  const json alice = Create("alice");
  const std::string good = alice["token"];
  std::string wrong = good;
  // Changes one digit and keeps the token valid hex of full length, so it fails by its value and
  // not by its form.
  wrong[0] = wrong[0] == 'a' ? 'b' : 'a';
  Rows("UPDATE sessions SET expires = 0");  // every session so far has run out
  // Created after the update, so this is the one session that has not expired.
  const std::string fresh = Create("bob")["token"];

  for (const std::string& token : {std::string(), wrong, std::string("not-hex"), good}) {
    EXPECT_EQ(Post("/games/score", {{"board", "endless"}, {"score", 7}}, token)->status, 401) << token;
    EXPECT_EQ(Post("/games/achievements", {{"id", "first"}}, token)->status, 401) << token;
    EXPECT_EQ(Get("/games/leaderboard?board=endless", token)->status, 401) << token;
    EXPECT_EQ(Get("/games/session", token)->status, 401) << token;
  }
  // Sends a live token without the Bearer prefix, so only the form of the header is wrong.
  auto raw = client->Post("/games/score", {{"X-Bundle-Id", kBundle}, {"Authorization", fresh}},
                          R"({"board":"endless","score":7})", "application/json");
  EXPECT_EQ(raw->status, 401) << "only a bearer token counts";
  EXPECT_TRUE(Rows("SELECT * FROM scores").empty());
  EXPECT_TRUE(Rows("SELECT * FROM achievements").empty());

  EXPECT_EQ(Post("/games/score", {{"board", "endless"}, {"score", 7}}, fresh)->status, 200);
  // The first report unlocks the achievement and the repeat answers false; the list then holds it
  // once.
  EXPECT_EQ(Post("/games/achievements", {{"id", "first"}}, fresh)->body, R"({"id":"first","unlocked":true})");
  EXPECT_EQ(Post("/games/achievements", {{"id", "first"}}, fresh)->body, R"({"id":"first","unlocked":false})");
  EXPECT_EQ(Get("/games/achievements", fresh)->body, R"({"achievements":["first"]})");
}

TEST_P(GamesServiceTest, KeepsEachPlayersBestInItsRangeAndRanksTheBoard) {
  // Each board is given with its highest allowed score, so endless takes 0 to 1000 and trees 0 to
  // 500.
  StartGames({"--boards", "endless=1000,trees=500"});
  if (IsSkipped()) return;
  const std::string me = Create("me_myself")["token"];
  struct Report {
    json body;
    int status;
    int64_t best;
  };
  // Reports run in order for one player: 40 after 50 leaves the best at 50, and 1000 is still
  // inside the range while 1001 is not. A fraction or a number sent as text is refused, not
  // converted.
  const Report reports[] = {
      {{{"board", "endless"}, {"score", 50}}, 200, 50},
      {{{"board", "endless"}, {"score", 40}}, 200, 50},
      {{{"board", "endless"}, {"score", 1000}}, 200, 1000},
      {{{"board", "endless"}, {"score", 1001}}, 400, 0},
      {{{"board", "endless"}, {"score", -1}}, 400, 0},
      {{{"board", "endless"}, {"score", 12.9}}, 400, 0},
      {{{"board", "endless"}, {"score", "60"}}, 400, 0},
      {{{"board", "meditation"}, {"score", 5}}, 400, 0},  // not a board of this server
      {{{"board", "trees"}, {"score", 0}}, 200, 0},
  };
  for (const Report& r : reports) {
    auto res = Post("/games/score", r.body, me);
    ASSERT_EQ(res->status, r.status) << r.body << " " << res->body;
    // A refused report has no best score to compare; the 0 in its row is only a filler.
    if (r.status == 200) {
      EXPECT_EQ(json::parse(res->body)["best"], r.best) << r.body;
    }
  }

  // 120 players on the trees board with scores 0, 4, 8, ... 476.
  std::vector<std::string> tokens;
  for (int i = 0; i < 120; ++i) {
    tokens.push_back(Create("player" + std::to_string(i))["token"]);
    ASSERT_EQ(Post("/games/score", {{"board", "trees"}, {"score", (i * 4) % 480}}, tokens.back())->status, 200);
  }
  // Replaces this player's 0 from the table above and ties with player118, whose score is 118 * 4
  // = 472. That makes 121 players on the board.
  ASSERT_EQ(Post("/games/score", {{"board", "trees"}, {"score", 472}}, me)->status, 200);
  auto board = Get("/games/leaderboard?board=trees", me);
  ASSERT_EQ(board->status, 200) << board->body;
  const json answer = json::parse(board->body);
  EXPECT_EQ(answer["players"], 121);
  ASSERT_EQ(answer["top"].size(), 10u);
  // Equal scores share a rank.
  const int64_t scores[] = {476, 472, 472, 468, 464, 460, 456, 452, 448, 444};
  // A rank is one more than the number of players with a higher score: two share 472 at rank 2, so
  // 468 has three above it and rank 4.
  const int ranks[] = {1, 2, 2, 4, 5, 6, 7, 8, 9, 10};
  for (size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(answer["top"][i]["score"], scores[i]) << i;
    EXPECT_EQ(answer["top"][i]["rank"], ranks[i]) << i;
  }
  EXPECT_EQ(answer["top"][0]["name"], "player119");
  // The order inside a tie is left open, so either of the two places is accepted.
  EXPECT_TRUE(answer["top"][1]["name"] == "me_myself" || answer["top"][2]["name"] == "me_myself") << answer;
  EXPECT_EQ(answer["rank"], 2);
  EXPECT_EQ(answer["score"], 472);

  // The lowest is last; a player without a score has no rank.
  auto low = json::parse(Get("/games/leaderboard?board=trees", tokens[0])->body);
  // player0 alone has score 0, with 120 players above it.
  EXPECT_EQ(low["rank"], 121);
  EXPECT_EQ(low["score"], 0);
  auto none = json::parse(Get("/games/leaderboard?board=endless", tokens[0])->body);
  // Only the first player has a score on the endless board, so the top has one entry and the
  // asking player gets a null rank.
  EXPECT_TRUE(none["rank"].is_null());
  EXPECT_EQ(none["top"].size(), 1u);
  EXPECT_EQ(Get("/games/leaderboard?board=nope", me)->status, 400);
}

// Each test gets a server of its own on either backend, so accounts and locks do not carry over
// from one test to the next.
INSTANTIATE_TEST_SUITE_P(Backends, GamesServiceTest, ::testing::Values(test::Backend::Sqlite, test::Backend::Postgres),
                         test::BackendName);

}  // namespace
