#pragma once
// Push messaging of the hosts, on our server. Start registers the install once (the token
// and its secret are kept in the key-value store under "PushRegistration"; the secret is
// never logged) and then polls /push/poll every `pushPollSeconds` of the online settings. A message is handed out once:
// its id is stored as handled (under "PushHandled") before the game sees it, and the next
// poll acknowledges it, so a quit between the two neither loses it nor delivers it again.
// Incoming links come from the command line the host was started with.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/PushDevice.h"

namespace thunk::platform {

class Platform;

class ServerPushDevice final : public PushDevice {
 public:
  static constexpr const char* kRegistrationKey = "PushRegistration";
  static constexpr const char* kHandledKey = "PushHandled";

  explicit ServerPushDevice(Platform& platform) : platform_(platform) {}
  ~ServerPushDevice() override;

  void Start() override;
  std::optional<std::string> PollToken() override;
  std::optional<PushMessage> PollMessage() override;
  std::optional<std::string> PollIncomingLink() override;
  void Pump() override;

  // The link the app was started with (the host's command line).
  // A launch without a link word has no incoming link.
  void SetIncomingLink(std::string link) {
    if (link.empty()) link_.reset();
    else link_ = std::move(link);
  }

 private:
  void Register();
  void Poll();
  void Answered(const struct HttpAnswer& answer);
  std::vector<long long> Handled() const;
  void SetHandled(const std::vector<long long>& ids);

  Platform& platform_;
  bool started_ = false;
  std::string token_, secret_;
  bool tokenHandedOut_ = false;
  int request_ = 0;
  bool registering_ = false;
  std::vector<long long> acked_;  // the ids the running poll acknowledges
  double nextPoll_ = 0;
  std::deque<PushMessage> messages_;
  std::optional<std::string> link_;
};

}  // namespace thunk::platform
