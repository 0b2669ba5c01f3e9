/*
 * Exercises the event, config and health endpoints of a running server on both storage backends.
 * Events go in over HTTP as one JSON object per line, while StoredEvents reads them back from the
 * storage directly, so a test compares what the server answered with what it kept. Limits such as
 * the daily event count and the request rate are set through the flags given to Start.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>

#include "BackendFixture.h"

namespace {

using test::kBundle;
// Has the form the server accepts, 32 lower-case hex digits; the log test also uses it as a value
// that must not be logged.
constexpr const char* kInstall = "0123456789abcdef0123456789abcdef";

class ServerTest : public test::BackendTest {
 protected:
  std::vector<std::string> StoredEvents(const std::string& install = kInstall) { return Stored()->Events(install); }
  httplib::Result PostEvents(const std::string& body, const std::string& install = kInstall) {
    return client->Post("/events", {{"X-Bundle-Id", kBundle}, {"X-Install-Id", install}}, body, "application/x-ndjson");
  }
};

TEST_P(ServerTest, StoresEventLinesVerbatimAndForgetsAnInstall) {
  Start({"--events-per-day", "3"});
  if (IsSkipped()) return;
  auto health = client->Get("/healthcheck/");
  ASSERT_TRUE(health);
  EXPECT_EQ(health->status, 200);

  // Quotes and a piece of SQL inside the name: the line must come back byte for byte and the table
  // must survive.
  const std::string quoted = R"({"name":"it's \"quoted\"'); DROP TABLE events; --","p":{"x":1}})";
  auto first = PostEvents(quoted + "\n" + R"({"name":"b"})" + "\n");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->status, 200);
  EXPECT_EQ(first->body, R"({"dropped":0,"stored":2})");
  // Two of the three daily events are used up, so "c" is stored and "d" is dropped; the request as
  // a whole still gets a normal answer.
  auto second = PostEvents(R"({"name":"c"})" "\n" R"({"name":"d"})" "\n");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->body, R"({"dropped":1,"stored":1})") << "three a day for one install";
  // Sent after the first install has reached its limit; the count at the end shows this event was
  // stored, so the limit is held per install.
  ASSERT_EQ(PostEvents(R"({"name":"other"})", "ffffffffffffffffffffffffffffffff")->status, 200);
  EXPECT_EQ(StoredEvents(), (std::vector<std::string>{quoted, R"({"name":"b"})", R"({"name":"c"})"}));

  auto forget = client->Post("/events/forget", {{"X-Bundle-Id", kBundle}, {"X-Install-Id", kInstall}}, "", "text/plain");
  ASSERT_TRUE(forget);
  EXPECT_EQ(forget->body, R"({"deleted":3})");
  EXPECT_TRUE(StoredEvents().empty());
  EXPECT_EQ(StoredEvents("ffffffffffffffffffffffffffffffff").size(), 1u) << "another install keeps its events";
}

TEST_P(ServerTest, RefusesOversizedBadAndForeignRequestsStoringNothing) {
  Start();
  if (IsSkipped()) return;
  struct Case {
    const char* what;
    std::string body;
    httplib::Headers headers;
    int status;
  };
  const std::string line = R"({"name":"x"})" "\n";
  // Each line is 13 bytes, so the loop stops at 5120 lines, exactly 66560 bytes or 65 KiB. All
  // lines are valid, which leaves the size as the only reason to refuse.
  std::string big;
  while (big.size() < 65 * 1024) big += line;
  // Each case breaks one thing only. In the last one the first line is valid, so it also shows
  // that one bad line refuses the whole body.
  const Case cases[] = {
      {"a 65 KiB body", big, {{"X-Bundle-Id", kBundle}, {"X-Install-Id", kInstall}}, 413},
      {"no app id", line, {{"X-Install-Id", kInstall}}, 403},
      {"an app not allowed", line, {{"X-Bundle-Id", "com.other"}, {"X-Install-Id", kInstall}}, 403},
      {"a bad install id", line, {{"X-Bundle-Id", kBundle}, {"X-Install-Id", "ABC"}}, 400},
      {"a line that is not an object", line + "[1]\n", {{"X-Bundle-Id", kBundle}, {"X-Install-Id", kInstall}}, 400},
  };
  for (const Case& c : cases) {
    auto res = client->Post("/events", c.headers, c.body, "application/x-ndjson");
    ASSERT_TRUE(res) << c.what;
    EXPECT_EQ(res->status, c.status) << c.what;
  }
  EXPECT_TRUE(StoredEvents().empty());
  auto config = client->Get("/config");
  ASSERT_TRUE(config);
  EXPECT_EQ(config->status, 403) << "the remote values go only to allowed apps";
}

TEST_P(ServerTest, ABurstFromOneAddressGetsTooManyRequests) {
  Start({"--rate", "1", "--burst", "5"});
  if (IsSkipped()) return;
  std::vector<int> statuses;
  // Five requests use up the burst and the next three are refused, as long as the loop outruns the
  // refill set by the rate of 1.
  for (int i = 0; i < 8; ++i) statuses.push_back(client->Get("/healthcheck/")->status);
  EXPECT_EQ(statuses, (std::vector<int>{200, 200, 200, 200, 200, 429, 429, 429}));
}

TEST_P(ServerTest, ItsLogHoldsNoBodyHeaderOrSecret) {
  Start();
  if (IsSkipped()) return;
  // The marked texts travel in a body, a query string and a header, and PostEvents adds the
  // install id as another header.
  PostEvents(R"({"name":"secret-body-text"})");
  client->Get("/config?token=secret-query", {{"X-Bundle-Id", kBundle}, {"Authorization", "Bearer secret-header"}});
  server->Stop();
  const std::string log = server->Log();
  // The request lines must be there, or an empty log would pass the search for secrets below.
  EXPECT_NE(log.find("POST /events 200"), std::string::npos) << log;
  EXPECT_NE(log.find("GET /config 200"), std::string::npos) << log;
  for (const char* secret : {"secret-body-text", "secret-query", "secret-header", kInstall, "thunk@"})
    EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in\n" << log;
}

INSTANTIATE_TEST_SUITE_P(Backends, ServerTest, ::testing::Values(test::Backend::Sqlite, test::Backend::Postgres),
                         test::BackendName);

}  // namespace
