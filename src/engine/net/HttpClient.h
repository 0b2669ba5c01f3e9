#pragma once
// An HTTP client on libcurl's multi interface: requests start at once and advance only when
// Poll runs (once a frame), so no thread of ours ever waits on the network. HEAD, GET and
// POST (a form or a JSON text), with headers, a connect and a total time-out and a cap on
// the answer's body. Certificates are always verified; plain http:// is refused outside
// debug builds unless it goes to this machine.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine::net {

struct HttpCall {
  enum class Method { Head, Get, Post };
  Method method = Method::Get;
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;         // Post only
  std::string contentType;  // Post only, e.g. "application/json"
  int connectTimeoutMs = 10000;
  int timeoutMs = 30000;
  size_t maxBodyBytes = 1 << 20;
};

struct HttpResult {
  enum class State {
    Running,
    Answered,   // status holds the server's code, 4xx and 5xx too
    Failed,     // no connection, a refused address, a broken answer
    TimedOut,
    TooLarge,   // the body passed maxBodyBytes
  };
  State state = State::Running;
  long status = 0;
  std::string body;
  std::string error;
};

class HttpClient {
 public:
  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // An id above 0; a call that cannot start ends at once (Failed, with the reason).
  int Start(const HttpCall& call);
  // Moves every running call on without waiting; run once a frame.
  void Poll();
  // The call's result; nullptr for an unknown or forgotten id.
  const HttpResult* Result(int id) const;
  // Stops the call if it runs and drops its result.
  void Forget(int id);
  int Running() const { return running_; }

  // Whether a URL may be asked for: https://, or http:// to this machine (any http:// in a
  // debug build). Empty when it may, else the reason.
  static std::string Refusal(const std::string& url);

  struct Transfer;

 private:
  void Finish(Transfer& transfer, int code);
  void* multi_ = nullptr;
  int lastId_ = 0;
  int running_ = 0;
  std::map<int, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine::net
