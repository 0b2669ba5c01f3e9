#pragma once
// Local notifications: schedule one a delay from now, cancel every scheduled one. The null
// device shows nothing.
#include <string>

namespace thunk::platform {

struct LocalNotification {
  std::string title;
  std::string text;
  double delaySeconds = 0;
};

class LocalNotificationsDevice {
 public:
  virtual ~LocalNotificationsDevice() = default;
  virtual void Schedule(const LocalNotification& notification) = 0;
  virtual void CancelAll() = 0;
};

class NullLocalNotificationsDevice final : public LocalNotificationsDevice {
 public:
  void Schedule(const LocalNotification&) override {}
  void CancelAll() override {}
};

}  // namespace thunk::platform
