/*
 * Drives the push endpoints and the `push` admin command against a running server, for both the
 * SQLite and the PostgreSQL backend. A test registers an install over HTTP, queues messages by
 * running the server binary as a separate process on the same database, and then polls over HTTP
 * to see what arrives. The database is what joins the two sides. Start comes first in each test,
 * and a test returns at once if Start marked it skipped.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/wait.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "BackendFixture.h"
#include "Sessions.h"

namespace {

using nlohmann::json;
using test::kBundle;

class PushServiceTest : public test::BackendTest {
 protected:
  // Gives a null json when no answer came; an answer with another status fails the expectation but
  // is still parsed.
  json Register() {
    auto res = client->Post("/push/register", {{"X-Bundle-Id", kBundle}}, "{}", "application/json");
    EXPECT_TRUE(res && res->status == 201);
    return res ? json::parse(res->body) : json();
  }
  // An empty `secret` stands for the registered one, so this helper cannot send an empty secret.
  // `ack` holds the ids of messages already received.
  httplib::Result Poll(const json& registration, const json& ack = json::array(), const std::string& secret = "") {
    const json body = {{"token", registration["token"]},
                       {"secret", secret.empty() ? registration["secret"].get<std::string>() : secret},
                       {"ack", ack}};
    return client->Post("/push/poll", {{"X-Bundle-Id", kBundle}}, body.dump(), "application/json");
  }
  // The admin command against the server's database; its exit code, its output in `out`.
  int Push(const std::vector<std::string>& args, std::string* out = nullptr) {
    // Single quotes make the shell pass each argument on unchanged, so no argument may itself hold
    // a single quote.
    std::string command = std::string(THUNK_SERVER_BIN) + " push --db '" + database_ + "'";
    for (const std::string& a : args) command += " '" + a + "'";
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    std::string text;
    char buffer[256];
    while (pipe && fgets(buffer, sizeof buffer, pipe)) text += buffer;
    // The output is read to its end before pclose, which waits for the command and yields its
    // status.
    const int status = pipe ? pclose(pipe) : -1;
    if (out) *out = text;
    // Anything but a normal exit gives -1, which matches none of the codes 0, 1 and 2 the tests
    // expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // A failed poll gives an empty list but also fails the test, so a caller's check for emptiness
  // cannot hide it.
  std::vector<json> Messages(const httplib::Result& res) {
    EXPECT_TRUE(res && res->status == 200) << (res ? res->body : "no answer");
    std::vector<json> out;
    if (res && res->status == 200) {
      const json body = json::parse(res->body);
      for (const json& m : body["messages"]) out.push_back(m);
    }
    return out;
  }
};

TEST_P(PushServiceTest, DeliversEachMessageUntilAPollAcknowledgesIt) {
  Start();
  if (IsSkipped()) return;
  const json me = Register();
  const json other = Register();
  EXPECT_EQ(me["token"].get<std::string>().size(), 32u);
  EXPECT_EQ(me["secret"].get<std::string>().size(), 64u);
  EXPECT_TRUE(Messages(Poll(me)).empty());

  std::string out;
  ASSERT_EQ(Push({"--to", me["token"], "--data", "Reward=50", "--data", "reward=10"}, &out), 0) << out;
  EXPECT_EQ(out, "queued 1 message(s)\n");
  ASSERT_EQ(Push({"--all", "--data", "Reward=5"}), 0);

  auto first = Messages(Poll(me));
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0]["data"], (json{{"Reward", "50"}, {"reward", "10"}}));
  EXPECT_EQ(first[1]["data"], (json{{"Reward", "5"}}));
  EXPECT_EQ(Messages(Poll(me)).size(), 2u) << "unacknowledged messages come again";
  // The acknowledgement takes effect within the same poll: its answer already leaves out the first
  // message and holds only the second.
  auto after = Messages(Poll(me, json::array({first[0]["id"]})));
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0]["id"], first[1]["id"]);
  EXPECT_TRUE(Messages(Poll(me, json::array({first[1]["id"]}))).empty());
  EXPECT_EQ(Messages(Poll(other)).size(), 1u) << "--all reached the other install";

  // A wrong secret or token learns nothing; at rest the secret is only its hash.
  std::string wrong = me["secret"];
  // Swaps one hex digit for another, so the secret keeps its length and form and only its value is
  // wrong.
  wrong[0] = wrong[0] == 'a' ? 'b' : 'a';
  EXPECT_EQ(Poll(me, json::array(), wrong)->status, 401);
  EXPECT_EQ(Poll({{"token", std::string(32, 'f')}, {"secret", me["secret"]}})->status, 401);
  std::vector<thunk::server::SqlRow> rows;
  Stored()->Transaction([&](thunk::server::Sql& sql) {
    rows = *sql.Query("SELECT secret_hash FROM push_tokens WHERE token = ?", {me["token"]});
    return true;
  });
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], thunk::server::Sha256Hex(me["secret"]));
}

TEST_P(PushServiceTest, KeepsAtMostAHundredMessagesForSevenDays) {
  Start();
  if (IsSkipped()) return;
  const json me = Register();
  for (int i = 0; i < 100; ++i) ASSERT_EQ(Push({"--to", me["token"], "--data", "n=" + std::to_string(i)}), 0) << i;
  std::string out;
  // Messages 0 to 99 filled the queue, so this is the 101st: exit code 1, and the poll below still
  // finds 100.
  EXPECT_EQ(Push({"--to", me["token"], "--data", "n=100"}, &out), 1);
  EXPECT_NE(out.find("already holds 100 messages; not queued"), std::string::npos) << out;
  EXPECT_EQ(Messages(Poll(me)).size(), 100u);

  // Messages older than 7 days are gone at the next poll.
  Stored()->Transaction([](thunk::server::Sql& sql) { return sql.Change("UPDATE push_messages SET created = 0").has_value(); });
  // No poll here acknowledged anything, so the messages vanish through their age alone.
  EXPECT_TRUE(Messages(Poll(me)).empty());

  // Code 2 is for a malformed command: no target, no data, two targets, or data without '='. Code
  // 1 is for a well-formed command that names an unknown token.
  const struct {
    std::vector<std::string> args;
    int code;
  } bad[] = {{{"--data", "Reward=1"}, 2},
             {{"--to", me["token"]}, 2},
             {{"--to", me["token"], "--all", "--data", "a=1"}, 2},
             {{"--to", me["token"], "--data", "novalue"}, 2},
             {{"--to", std::string(32, 'e'), "--data", "a=1"}, 1}};
  for (const auto& b : bad) EXPECT_EQ(Push(b.args), b.code) << ::testing::PrintToString(b.args);
}

INSTANTIATE_TEST_SUITE_P(Backends, PushServiceTest, ::testing::Values(test::Backend::Sqlite, test::Backend::Postgres),
                         test::BackendName);

}  // namespace
