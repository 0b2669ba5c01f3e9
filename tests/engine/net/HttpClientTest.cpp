/*
 * Runs the HTTP client against a real local server and checks how each call ends. The server
 * listens in its own thread, while the client moves only when the test polls it, as a frame loop
 * would. Start gives an id, Result is read by that id until the state leaves Running, and Forget
 * drops the call. Each test gets a new server on a free port, so tests share no routes or
 * connections.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/net/HttpClient.h"

namespace {

using engine::net::HttpCall;
using engine::net::HttpClient;
using engine::net::HttpResult;

// A local server on a free port in a thread of the test, with a few routes.
class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.Get("/text", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("hello " + req.get_header_value("X-Who"), "text/plain");
    });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(4096, 'x'), "text/plain");
    });
    server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      // Longer than the 300 ms time-out used below, so that call ends before the answer comes.
      std::this_thread::sleep_for(std::chrono::milliseconds(800));
      res.set_content("late", "text/plain");
    });
    server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
    });
    // Binding comes before the thread starts, so the port is known by the time a test builds its
    // first address.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    // A stop before the server runs would be lost, and the join would never return.
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void TearDown() override {
    // Stopping makes the listening call return, which lets the join finish. The thread has to be
    // joined before its member is destroyed, or the program would terminate.
    server.stop();
    thread.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
  // Polls as a frame loop would until the call ends.
  const HttpResult& Finish(HttpClient& client, int id) {
    // The id has to be one that was started and not forgotten, since Result gives null for others.
    // A call that has already ended returns at once without polling.
    while (client.Result(id)->state == HttpResult::State::Running) {
      client.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return *client.Result(id);
  }

  httplib::Server server;
  int port = 0;
  std::thread thread;
};

TEST_F(HttpClientTest, AnswersHeadGetAndPostWithTheirHeadersAndStatus) {
  HttpClient client;
  const int get = client.Start({.url = Url("/text"), .headers = {{"X-Who", "there"}}});
  const int head = client.Start({.method = HttpCall::Method::Head, .url = Url("/missing")});
  const int json = client.Start(
      {.method = HttpCall::Method::Post, .url = Url("/echo"), .body = R"({"a":1})", .contentType = "application/json"});
  // All three calls are open at once, and each is read later by its own id.
  EXPECT_EQ(client.Running(), 3);
  EXPECT_EQ(client.Result(get)->state, HttpResult::State::Running) << "nothing moves until polled";

  const HttpResult& text = Finish(client, get);
  EXPECT_EQ(text.state, HttpResult::State::Answered);
  EXPECT_EQ(text.status, 200);
  EXPECT_EQ(text.body, "hello there");
  EXPECT_EQ(Finish(client, head).status, 404) << "an error status is still an answer";
  EXPECT_EQ(Finish(client, head).state, HttpResult::State::Answered);
  EXPECT_EQ(Finish(client, json).body, R"(application/json|{"a":1})");
  EXPECT_EQ(client.Running(), 0);
  client.Forget(get);
  EXPECT_EQ(client.Result(get), nullptr);
}

TEST_F(HttpClientTest, EndsOversizedSlowRefusedAndForbiddenCallsWithTheirReason) {
  HttpClient client;
  struct Case {
    const char* what;
    HttpCall call;
    HttpResult::State state;
  };
  // The body cap is inclusive: 4096 bytes pass a cap of 4096 and fail one of 1000. A refused
  // connection and an unsupported scheme both end as Failed, with the reason in the error text.
  const Case cases[] = {
      {"a body past the cap", {.url = Url("/big"), .maxBodyBytes = 1000}, HttpResult::State::TooLarge},
      {"a body at the cap", {.url = Url("/big"), .maxBodyBytes = 4096}, HttpResult::State::Answered},
      {"an answer slower than the time-out", {.url = Url("/slow"), .timeoutMs = 300}, HttpResult::State::TimedOut},
      {"a closed port", {.url = "http://127.0.0.1:1/x"}, HttpResult::State::Failed},
      {"another scheme", {.url = "ftp://127.0.0.1/x"}, HttpResult::State::Failed},
  };
  for (const Case& c : cases) {
    const HttpResult& result = Finish(client, client.Start(c.call));
    EXPECT_EQ(result.state, c.state) << c.what << ": " << result.error;
    if (c.state == HttpResult::State::TooLarge) {
      // A body that outgrew its cap is dropped whole, so no cut-off part can be taken for an
      // answer.
      EXPECT_TRUE(result.body.empty());
    }
  }
#ifdef NDEBUG
  // The result is read without a single poll, because a refused address fails inside Start. This
  // holds only in builds with NDEBUG, hence the condition around it.
  const HttpResult& plain = *client.Result(client.Start({.url = "http://example.com/"}));
  EXPECT_EQ(plain.state, HttpResult::State::Failed) << "plain http:// goes only to this machine";
  EXPECT_EQ(plain.error, "refused: plain http:// only to this machine");
#endif
  // An empty reason means the address may be called. Plain http passes for localhost, with a port
  // and path as well.
  EXPECT_EQ(HttpClient::Refusal("https://example.com/"), "");
  EXPECT_EQ(HttpClient::Refusal("http://localhost:8080/healthcheck/"), "");
}

TEST_F(HttpClientTest, ForgettingARunningCallStopsIt) {
  HttpClient client;
  const int slow = client.Start({.url = Url("/slow")});
  // One poll gets the call moving, so it is forgotten while under way and not merely while queued.
  client.Poll();
  client.Forget(slow);
  EXPECT_EQ(client.Running(), 0);
  EXPECT_EQ(client.Result(slow), nullptr);
}

}  // namespace
