/*
 * Keeps what a test delivers in three first-in, first-out queues; a poll takes one item from its
 * own queue, so an item is handed out once and the order between tokens, messages and links is not
 * kept.
 */
#pragma once
// The push device of tests: hands out the tokens, messages and links the test delivers.
#include <deque>
#include <optional>
#include <string>
#include <utility>

#include "platform/PushDevice.h"

namespace thunk::platform {

class RecordingPushDevice final : public PushDevice {
 public:
  void Start() override { ++starts; }
  std::optional<std::string> PollToken() override { return Take(tokens_); }
  std::optional<PushMessage> PollMessage() override { return Take(messages_); }
  std::optional<std::string> PollIncomingLink() override { return Take(links_); }

  // The test's side.
  void DeliverToken(const std::string& token) { tokens_.push_back(token); }
  void DeliverMessage(const PushMessage& message) { messages_.push_back(message); }
  void DeliverLink(const std::string& link) { links_.push_back(link); }

  int starts = 0;

 private:
  template <class T>
  static std::optional<T> Take(std::deque<T>& queue) {
    // Front() of an empty deque is undefined, so the empty case must leave first.
    if (queue.empty()) return std::nullopt;
    // Moved out before pop_front destroys the element.
    T first = std::move(queue.front());
    queue.pop_front();
    return first;
  }
  std::deque<std::string> tokens_;
  std::deque<PushMessage> messages_;
  std::deque<std::string> links_;
};

}  // namespace thunk::platform
