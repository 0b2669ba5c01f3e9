#pragma once
// The HTTP client: HEAD, GET and form-encoded POST with a time-out, answered as text. The
// game sends, then polls the request once a frame until it ends. The null device has no
// network: every request ends at once with NoNetwork.
#include <string>
#include <utility>
#include <vector>

namespace thunk::platform {

struct HttpRequest {
  enum class Method { Head, Get, PostForm };
  Method method = Method::Get;
  std::string url;
  std::vector<std::pair<std::string, std::string>> form;  // PostForm only
  int timeoutSeconds = 30;
};

struct HttpAnswer {
  enum class State {
    Pending,
    Answered,   // the server answered; status holds its code (4xx and 5xx too)
    NoNetwork,  // no route to the server
    TimedOut,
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
};

class NullHttpDevice final : public HttpDevice {
 public:
  int Send(const HttpRequest&) override { return ++last_; }
  HttpAnswer Poll(int) override { return {.state = HttpAnswer::State::NoNetwork}; }
  void Forget(int) override {}

 private:
  int last_ = 0;
};

}  // namespace thunk::platform
