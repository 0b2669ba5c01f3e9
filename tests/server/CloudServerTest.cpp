// The cloud save's endpoints on both backends: the protocol's answers, the secrets, the
// compare-and-swap, the login links, the patch command and the storage copies.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <future>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "BackendFixture.h"
#include "core/records/CloudSave.h"

namespace {

using nlohmann::json;
using test::kBundle;

// The numbers the server sends in the answer's status field, so the order is part of the protocol:
// a new value in the middle would shift those after it. The tests read a missing status as -1,
// which matches none of them.
enum Status { REGISTERED = 0, LOADED, SAVED, UNKNOW_USER, RESOLVED, ERROR, DENIED, CHECKED };

// What a device keeps between requests. The timestamp is that of the last save it knows of and
// goes back with the next save for the server to compare. An empty secret makes Post leave out the
// Authorization header.
struct Profile {
  std::string id, secret;
  int64_t timestamp = 0;
};

// Plays the game's side of the protocol over HTTP and looks at the tables directly through
// Stored() when the answers alone cannot prove that nothing changed.
class CloudServerTest : public test::BackendTest {
 protected:
  // The high default limits keep the rate limiter out of tests that are not about it. Passing
  // other options replaces these defaults completely, so such a test runs with the server's own
  // limits.
  void StartCloud(std::vector<std::string> extra = {"--rate", "100000", "--burst", "100000"}) {
    extra.insert(extra.end(), {"--password-cost", "minimal"});
    Start(extra);
  }
  // One form POST; the status code and the answer.
  std::pair<int, json> Post(const std::string& path, const Profile& p, httplib::Params extra = {},
                            const std::string& login = "", const std::string& session = "",
                            const std::string& bundle = kBundle) {
    httplib::Params form = {{"id", p.id}, {"login", login}, {"idfa", "00000000-0000"}, {"bundleId", bundle}};
    // Params is a multimap, so an extra field is added and does not replace one: repeating id or
    // login here would send it twice.
    form.insert(extra.begin(), extra.end());
    httplib::Headers headers;
    if (!p.secret.empty()) headers.emplace("Authorization", "Bearer " + p.secret);
    if (!session.empty()) headers.emplace("X-Games-Session", session);
    auto res = client->Post(path, headers, form);
    // No answer at all gives code 0, which no HTTP status equals. A body that is not JSON gives a
    // discarded value below instead of an exception.
    if (!res) return {0, json()};
    return {res->status, json::parse(res->body, nullptr, false)};
  }
  // A load without id and secret is what creates a profile; the answer carries the new id, its
  // secret and the first timestamp to save from. With a login and its session the profile is also
  // linked to that login.
  Profile Register(const std::string& login = "", const std::string& session = "") {
    auto [code, answer] = Post("/load", {}, {}, login, session);
    EXPECT_EQ(code, 200);
    EXPECT_EQ(answer.value("status", -1), REGISTERED) << answer;
    return {answer.value("id", ""), answer.value("secret", ""), answer.value("timestamp", int64_t{0})};
  }
  // Saves from the profile's timestamp and moves it on only when the server answers SAVED, so a
  // chain of saves keeps passing the compare. After a refusal the old timestamp stays.
  json Save(Profile& p, const thunk::CloudSave& state, const std::string& login = "", const std::string& session = "") {
    auto [code, answer] = Post("/save", p, {{"state", thunk::CloudSaveJson(state)}, {"timestamp", std::to_string(p.timestamp)}},
                               login, session);
    EXPECT_EQ(code, 200) << answer;
    if (answer.value("status", -1) == SAVED) p.timestamp = answer.value("timestamp", int64_t{0});
    return answer;
  }
  // Every row of the cloud's tables, for "nothing changed".
  std::string Snapshot() {
    // The rows are read in a fixed order and joined into one string, so two snapshots are equal
    // exactly when the text of all four queries is. A failed query ends the transaction with false
    // and fails the test.
    std::string out;
    EXPECT_TRUE(Stored()->Transaction([&](thunk::server::Sql& sql) {
      for (const char* query : {"SELECT id, state, timestamp, login, unlinked FROM cloud_profiles ORDER BY id",
                                "SELECT hash, profile FROM cloud_secrets ORDER BY hash",
                                "SELECT id, profile, confirmed FROM cloud_patches ORDER BY id",
                                "SELECT account, name, data FROM storage_copies ORDER BY account, name"}) {
        const auto rows = sql.Query(query);
        if (!rows) return false;
        for (const auto& row : *rows) {
          for (const auto& cell : row) out += cell + "|";
          out += "\n";
        }
        out += "--\n";
      }
      return true;
    }));
    return out;
  }
  // A games-service account: its player id and session token.
  std::pair<std::string, std::string> Account(const std::string& name) {
    // Makes the account through the games endpoint of the same server; the cloud endpoints then
    // take its player id as the login and its token as the session.
    auto res = client->Post("/games/account", {{"X-Bundle-Id", kBundle}},
                            json{{"name", name}, {"password", "correct horse"}}.dump(), "application/json");
    EXPECT_TRUE(res && res->status == 201) << (res ? res->body : "no answer");
    const json account = res ? json::parse(res->body, nullptr, false) : json();
    return {account.value("player", ""), account.value("token", "")};
  }
  // Only the coins differ between states, so the number read back tells which save was stored.
  static thunk::CloudSave State(int coins) {
    thunk::CloudSave s;
    s.coins = coins;
    s.allWeapons = {2, 7};
    return s;
  }
};

// Runs one profile through the protocol in order; each step relies on what the earlier ones
// stored.
TEST_P(CloudServerTest, TheProtocolsAnswersAsATable) {
  StartCloud();
  // A skip inside Start returns only from Start, so every test has to stop here itself before it
  // uses a client that was never made.
  if (IsSkipped()) return;
  Profile p = Register();
  EXPECT_EQ(p.id.size(), 24u);
  EXPECT_EQ(p.secret.size(), 43u) << "32 bytes, base64url";
  EXPECT_GT(p.timestamp, 1'700'000'000'000'000) << "microseconds";

  // The form fields are functions so that they are built when their step runs and see the current
  // timestamp. Built up front, the step that sends the timestamp minus 1 would be one below the
  // registered value, not below the saved one.
  const struct {
    const char* what;
    const char* path;
    std::function<httplib::Params()> extra;
    int status;
  } steps[] = {
      {"a profile without a state", "/load", [] { return httplib::Params{}; }, UNKNOW_USER},
      {"a check", "/check", [] { return httplib::Params{}; }, CHECKED},
      {"a save from the registered timestamp", "/save",
       [&] { return httplib::Params{{"state", thunk::CloudSaveJson(State(10))}, {"timestamp", std::to_string(p.timestamp)}}; },
       SAVED},
      {"a save from the old timestamp", "/save",
       [&] { return httplib::Params{{"state", thunk::CloudSaveJson(State(20))}, {"timestamp", std::to_string(p.timestamp - 1)}}; },
       DENIED},
      {"a state the decoder refuses", "/save",
       [&] { return httplib::Params{{"state", R"({"coins":-5})"}, {"timestamp", std::to_string(p.timestamp)}}; }, ERROR},
      {"a state over 32 KiB", "/save",
       [&] {
         return httplib::Params{{"state", "{\"saveTimeString\":\"" + std::string(33 * 1024, 'x') + "\"}"},
                                {"timestamp", std::to_string(p.timestamp)}};
       },
       ERROR},
      {"the load after the save", "/load", [] { return httplib::Params{}; }, LOADED},
      {"a resolve", "/resolve", [] { return httplib::Params{{"oldId", "nobody"}}; }, RESOLVED},
  };
  int64_t saved = 0;
  for (const auto& step : steps) {
    auto [code, answer] = Post(step.path, p, step.extra());
    if (code == 413 && step.status == ERROR) continue;  // a body past the server's cap: refused before reading
    ASSERT_EQ(code, 200) << step.what << ": " << answer;
    EXPECT_EQ(answer.value("status", -1), step.status) << step.what << ": " << answer;
    if (answer.value("status", -1) == SAVED) {
      // The timestamp moves on to the server's value, so the steps with a bad state are refused
      // for that state and not for an old timestamp.
      saved = answer.value("timestamp", int64_t{0});
      EXPECT_GT(saved, p.timestamp) << "max(now, old + 1)";
      p.timestamp = saved;
    }
    if (answer.value("status", -1) == LOADED) {
      EXPECT_EQ(answer.value("timestamp", int64_t{0}), saved);
      // 10 comes from the accepted save; 20 would mean that the denied one had been written.
      EXPECT_EQ(thunk::DecodeCloudSave(answer.value("state", ""), {})->coins, 10) << "the refused saves changed nothing";
      EXPECT_EQ(answer.value("statePatch", "x"), "");
    }
  }
  // Another app's id is refused.
  EXPECT_EQ(Post("/check", p, {}, "", "", "com.other").first, 403);
}

// Tries four wrong credentials on four endpoints: no secret, a made-up one, one that is valid for
// another profile, and a valid one under an unknown id.
TEST_P(CloudServerTest, AWrongMissingOrOtherProfilesSecretIsUnauthorizedOnEveryEndpointAndChangesNothing) {
  StartCloud();
  if (IsSkipped()) return;
  Profile a = Register(), b = Register();
  Save(a, State(1));
  // Taken after the save, so there is a stored state and timestamp that a wrongly accepted request
  // would change.
  const std::string before = Snapshot();
  const Profile wrong[] = {{a.id, "", a.timestamp}, {a.id, "not-the-secret", a.timestamp}, {a.id, b.secret, a.timestamp},
                           {"no-such-profile", a.secret, a.timestamp}};
  for (const char* path : {"/load", "/check", "/save", "/resolve"}) {
    for (const Profile& p : wrong) {
      // Carries the fields of all four endpoints with the current timestamp, so the secret is the
      // only reason to refuse. A save that slipped through would store 99 coins and show in the
      // snapshot.
      auto [code, answer] = Post(path, p, {{"state", thunk::CloudSaveJson(State(99))}, {"timestamp", std::to_string(a.timestamp)},
                                           {"oldId", b.id}});
      EXPECT_EQ(code, 401) << path << " with secret \"" << p.secret.substr(0, 6) << "\" for " << p.id << ": " << answer;
    }
  }
  EXPECT_EQ(Snapshot(), before);
}

TEST_P(CloudServerTest, TenThousandRandomSecretsAreAllRefusedAndRateLimited) {
  // These options replace the high limits, since here the server's own rate limiting is under
  // test.
  StartCloud({"--workers", "16"});
  if (IsSkipped()) return;
  Profile target = Register();
  Save(target, State(5));
  const std::string before = Snapshot();
  // A fixed seed, so every run tries the same guesses.
  std::mt19937_64 random(99);
  int unauthorized = 0, limited = 0, other = 0;
  for (int i = 0; i < 10000; ++i) {
    std::string guess(43, 'A');
    // Draws from the 64 characters of base64url at the length of a real secret, so the guesses
    // have the right form and fail only by value.
    for (char& c : guess) c = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"[random() % 64];
    const int code = Post("/check", {target.id, guess}).first;
    (code == 401 ? unauthorized : code == 429 ? limited : other) += 1;
  }
  EXPECT_EQ(other, 0) << "no guess got in";
  EXPECT_LE(unauthorized, 50) << "the address's burst and the profile's hold stop the rest";
  // Each guess ends either as 401 or as 429; an error or a lost answer would be counted in other.
  EXPECT_EQ(unauthorized + limited, 10000);
  EXPECT_EQ(Snapshot(), before);
}

// Both saves of a round send the same timestamp, so the compare and the write must be one atomic
// step: if they could interleave, both would be answered SAVED and one state would be lost.
TEST_P(CloudServerTest, TwoDevicesSavingFromOneTimestampGetOneSavedAndOneDenied) {
  StartCloud();
  if (IsSkipped()) return;
  Profile p = Register();
  Save(p, State(1));
  for (int round = 0; round < 20; ++round) {
    auto save = [&](int coins) {
      // Each thread has its own client, so the two requests use separate connections and can
      // overlap at the server.
      httplib::Client own("127.0.0.1", server->Port());
      auto res = own.Post("/save", {{"Authorization", "Bearer " + p.secret}},
                          httplib::Params{{"id", p.id}, {"login", ""}, {"idfa", ""}, {"bundleId", kBundle},
                                          {"state", thunk::CloudSaveJson(State(coins))}, {"timestamp", std::to_string(p.timestamp)}});
      return res ? json::parse(res->body, nullptr, false) : json();
    };
    auto first = std::async(std::launch::async, save, 100 + round);
    auto second = std::async(std::launch::async, save, 200 + round);
    const json a = first.get(), b = second.get();
    const int saved = (a.value("status", -1) == SAVED) + (b.value("status", -1) == SAVED);
    const int denied = (a.value("status", -1) == DENIED) + (b.value("status", -1) == DENIED);
    ASSERT_EQ(saved, 1) << a << b;
    ASSERT_EQ(denied, 1) << a << b;
    // The reference binds to a or b itself and not to a copy, which lets the address comparison
    // below tell who won. In round 3 the stored coins must be 103 if the first save won and 203 if
    // the second did.
    const json& winner = a.value("status", -1) == SAVED ? a : b;
    // The next round starts from the winner's timestamp; from the old one both saves would be
    // denied.
    p.timestamp = winner.value("timestamp", int64_t{0});
    auto [code, loaded] = Post("/load", p);
    EXPECT_EQ(loaded.value("timestamp", int64_t{0}), p.timestamp);
    EXPECT_EQ(thunk::DecodeCloudSave(loaded.value("state", ""), {})->coins, &winner == &a ? 100 + round : 200 + round);
  }
}

// Follows one player over two devices: a login without proof, the first linked profile with its
// storage copy, then a second device that takes over the linked profile.
TEST_P(CloudServerTest, AProvenLoginLinksItsProfileWritesTheCopyAndAnotherDeviceLoadsIt) {
  StartCloud();
  if (IsSkipped()) return;
  const auto [player, session] = Account("Cloud_Ann");
  const auto [otherPlayer, otherSession] = Account("Cloud_Bob");
  // A login without its session counts for nothing.
  Profile unproven = Register(player, "");
  Save(unproven, State(3), player, "");
  // The player id must appear in no table, neither as a profile's login nor as a copy's account.
  EXPECT_EQ(Snapshot().find(player), std::string::npos) << "not linked, no copy";

  // Whoami before any copy: the account's first use.
  auto whoami = client->Get("/storage/whoami", {{"Authorization", "Bearer " + session}});
  ASSERT_TRUE(whoami);
  EXPECT_EQ(json::parse(whoami->body), (json{{"userId", player}, {"displayName", "Cloud_Ann"}, {"firstUse", true}}));
  EXPECT_EQ(client->Get("/storage/whoami")->status, 401);

  // Now the session proves the login, so the profile is linked and the save that follows also
  // writes the account's storage copy.
  Profile first = Register(player, session);
  Save(first, State(700), player, session);
  auto copy = client->Get("/storage/users/" + player + "/" + player, {{"Authorization", "Bearer " + session}});
  ASSERT_TRUE(copy);
  ASSERT_EQ(copy->status, 200);
  EXPECT_EQ(thunk::DecodeCloudSave(copy->body, {})->coins, 700);
  // Another account's session is valid but not the owner's, hence 403 and not the 401 given
  // without any session.
  EXPECT_EQ(client->Get("/storage/users/" + player + "/" + player, {{"Authorization", "Bearer " + otherSession}})->status, 403);
  EXPECT_FALSE(json::parse(client->Get("/storage/whoami", {{"Authorization", "Bearer " + session}})->body)["firstUse"]);

  // A second device of the player registered on its own, then signs in.
  Profile second = Register();
  // The request is signed with the second device's own profile, but the proven login decides: the
  // answer holds the first profile's id and state, and a new secret for this device.
  auto [code, loaded] = Post("/load", second, {}, player, session);
  ASSERT_EQ(code, 200);
  EXPECT_EQ(loaded.value("status", -1), LOADED);
  EXPECT_EQ(loaded.value("id", ""), first.id);
  const std::string secondSecret = loaded.value("secret", "");
  EXPECT_EQ(secondSecret.size(), 43u);
  EXPECT_NE(secondSecret, first.secret) << "each device its own secret";
  EXPECT_EQ(thunk::DecodeCloudSave(loaded.value("state", ""), {})->coins, 700);
  // Its vote keeps the login's profile: the resolve names the loser, which is unlinked and kept.
  Profile adopted{first.id, secondSecret, loaded.value("timestamp", int64_t{0})};
  EXPECT_EQ(Post("/resolve", adopted, {{"oldId", second.id}}, player, session).second.value("status", -1), RESOLVED);
  EXPECT_EQ(Post("/check", first).second.value("status", -1), CHECKED) << "the first device's secret still works";
  EXPECT_EQ(Post("/check", second).second.value("status", -1), CHECKED) << "the loser is kept";
}

TEST_P(CloudServerTest, APatchMadeByTheCommandComesWithEveryLoadUntilItsIdIsConfirmed) {
  StartCloud();
  if (IsSkipped()) return;
  Profile p = Register();
  Save(p, State(1));
  // The command works on the database of the running server, and the quotes keep the shell from
  // interpreting characters in the path or URL. Its first line of output is the patch id.
  const std::string command = std::string(THUNK_SERVER_BIN) + " patch --db '" + database_ + "' --id " + p.id +
                              " --knife 5 > " + server->Dir().File("patch.txt");
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::string patchId;
  {
    std::ifstream in(server->Dir().File("patch.txt"));
    std::getline(in, patchId);
  }
  ASSERT_EQ(patchId.rfind("p-", 0), 0u) << patchId;
  // Loaded twice, because loading must not use the patch up: a device that lost the answer has to
  // get it again.
  for (int load = 0; load < 2; ++load) {
    const json loaded = Post("/load", p).second;
    const auto patch = thunk::DecodeCloudSaveStatePatch(loaded.value("statePatch", ""));
    ASSERT_TRUE(patch) << loaded;
    EXPECT_EQ(patch->id, patchId);
    EXPECT_EQ(patch->knife, 5);
  }
  // Naming the patch id in a resolve is the confirmation; the next load then has an empty patch.
  EXPECT_EQ(Post("/resolve", p, {{"statePatch", patchId}}).second.value("status", -1), RESOLVED);
  EXPECT_EQ(Post("/load", p).second.value("statePatch", "x"), "");
  // A bad command changes nothing.
  const std::string bad = std::string(THUNK_SERVER_BIN) + " patch --db '" + database_ + "' --id " + p.id +
                          " --gold 5 --knife 3 2> /dev/null";
  // Asking for gold and a knife in one command is refused, as is an unknown profile id below; a
  // non-zero exit code shows it.
  EXPECT_NE(std::system(bad.c_str()), 0);
  const std::string none = std::string(THUNK_SERVER_BIN) + " patch --db '" + database_ + "' --id nobody --gold 5 2> /dev/null";
  EXPECT_NE(std::system(none.c_str()), 0);
}

// Does not use Start: the soak program gets the path of the server binary, and the test judges its
// exit code and report. The cluster is made here for the same reason.
TEST_P(CloudServerTest, TheReliabilitySampleLosesAndTearsNothing) {
  if (GetParam() == test::Backend::Postgres) {
    cluster = std::make_unique<test::PostgresCluster>();
    if (!cluster->Problem().empty()) GTEST_SKIP() << "no PostgreSQL cluster: " << cluster->Problem();
  }
  test::TempDir out;
  std::string command = std::string(THUNK_CLOUDSOAK) + " --server-bin " + THUNK_SERVER_BIN +
                        " --clients 20 --saves 10 --kills 3";
  // Without a database option the program is left to its default storage, which is the SQLite run.
  if (cluster) command += " --db '" + cluster->Url() + "'";
  command += " > " + out.File("soak.txt") + " 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(out.File("soak.txt"));
  const std::string report((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(status, 0) << report;
  EXPECT_NE(report.find("lost 0 torn 0 failed 0"), std::string::npos) << report;
  // The colon and space before the zero matter: without them a count of 10 or 20 would match as
  // well.
  EXPECT_NE(report.find(": 0 lost or unclean"), std::string::npos) << report;
}

// Runs every test above once for each backend, with the backend's name at the end of the test's
// name.
INSTANTIATE_TEST_SUITE_P(Backends, CloudServerTest, ::testing::Values(test::Backend::Sqlite, test::Backend::Postgres),
                         test::BackendName);

}  // namespace
