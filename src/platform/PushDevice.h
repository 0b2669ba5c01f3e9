#pragma once
// Push messaging and incoming links: what the system hands the app. The game starts push
// messaging once, then polls for the registration token, the messages (their data by key)
// and the links the app was opened through. The null device never delivers anything.
#include <map>
#include <optional>
#include <string>

namespace thunk::platform {

struct PushMessage {
  std::map<std::string, std::string> data;
};

class PushDevice {
 public:
  virtual ~PushDevice() = default;
  virtual void Start() = 0;
  // Each of these hands out what arrived, once, oldest first.
  virtual std::optional<std::string> PollToken() = 0;
  virtual std::optional<PushMessage> PollMessage() = 0;
  virtual std::optional<std::string> PollIncomingLink() = 0;
  // Moves running requests on; the platform calls it once a frame.
  virtual void Pump() {}
};

class NullPushDevice final : public PushDevice {
 public:
  void Start() override {}
  std::optional<std::string> PollToken() override { return std::nullopt; }
  std::optional<PushMessage> PollMessage() override { return std::nullopt; }
  std::optional<std::string> PollIncomingLink() override { return std::nullopt; }
};

}  // namespace thunk::platform
