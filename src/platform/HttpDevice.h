#pragma once
// The HTTP client: HEAD, GET and form or JSON POST, with headers, a connect and a total
// time-out and a cap on the answer's body. The game sends, then polls the request once a
// frame until it ends. The null device has no network: every request ends at once with
// NoNetwork.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace thunk::platform {

struct HttpRequest {
  enum class Method { Head, Get, PostForm, PostJson };
  Method method = Method::Get;
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::vector<std::pair<std::string, std::string>> form;  // PostForm only
  std::string json;                                       // PostJson only
  int timeoutMs = 30000;
  int connectTimeoutMs = 10000;
  size_t maxBodyBytes = 1 << 20;
};

struct HttpAnswer {
  enum class State {
    Pending,
    Answered,   // the server answered; status holds its code (4xx and 5xx too)
    NoNetwork,  // no route to the server, or an address the client refuses
    TimedOut,
    TooLarge,   // the answer's body passed the request's cap
  };
  State state = State::Pending;
  int status = 0;
  std::string body;
};

class HttpDevice {
 public:
  virtual ~HttpDevice() = default;
  // A request id above 0.
  virtual int Send(const HttpRequest& request) = 0;
  // Pending until the request ends; an ended request's answer stays readable until Forget.
  virtual HttpAnswer Poll(int request) = 0;
  // Drops the request, running or ended.
  virtual void Forget(int request) = 0;
  // Moves the running requests on; the platform calls it once a frame.
  virtual void Pump() {}
};

class NullHttpDevice final : public HttpDevice {
 public:
  int Send(const HttpRequest&) override { return ++last_; }
  HttpAnswer Poll(int) override { return {.state = HttpAnswer::State::NoNetwork}; }
  void Forget(int) override {}

 private:
  int last_ = 0;
};

// "a=1&b=x%20y": the form's pairs, percent-encoded.
std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& form);

}  // namespace thunk::platform
