#pragma once
// The HTTP device of tests: keeps every request; a request stays Pending until the test
// answers it, or is answered at once by the responder when one is set.
#include <functional>
#include <map>
#include <vector>

#include "platform/HttpDevice.h"

namespace thunk::platform {

class RecordingHttpDevice final : public HttpDevice {
 public:
  struct Sent {
    int id = 0;
    HttpRequest request;
  };

  int Send(const HttpRequest& request) override {
    const int id = static_cast<int>(sent_.size()) + 1;
    sent_.push_back({id, request});
    if (responder) answers_[id] = responder(request);
    return id;
  }
  HttpAnswer Poll(int request) override {
    auto it = answers_.find(request);
    return it == answers_.end() ? HttpAnswer{} : it->second;
  }
  void Forget(int request) override {
    answers_.erase(request);
    ++forgotten;
  }

  // The test's side.
  void Answer(int request, const HttpAnswer& answer) { answers_[request] = answer; }
  const std::vector<Sent>& Requests() const { return sent_; }

  std::function<HttpAnswer(const HttpRequest&)> responder;
  int forgotten = 0;

 private:
  std::vector<Sent> sent_;
  std::map<int, HttpAnswer> answers_;
};

}  // namespace thunk::platform
