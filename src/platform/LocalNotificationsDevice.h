#pragma once
// Local notifications: schedule one a delay from now, cancel every scheduled one. The null
// device shows nothing.
#include <array>
#include <cstdint>
#include <string>

namespace thunk::platform {

struct LocalNotification {
  int32_t id = 0;  // a notification with the id of a pending one takes its place
  double delaySeconds = 0;
  std::string title;
  std::string text;
  std::string ticker;
  bool sound = false;
  bool vibrate = false;
  bool light = false;
  std::array<float, 4> smallIconColor{0.5f, 0.5f, 0.5f, 1};
  std::string largeIcon;  // the name of an image in data/ ("app_icon")
};

class LocalNotificationsDevice {
 public:
  virtual ~LocalNotificationsDevice() = default;
  virtual void Schedule(const LocalNotification& notification) = 0;
  virtual void CancelAll() = 0;
  // Moves what the device keeps in the running game on; the platform calls it once a frame.
  virtual void Pump() {}
};

class NullLocalNotificationsDevice final : public LocalNotificationsDevice {
 public:
  void Schedule(const LocalNotification&) override {}
  void CancelAll() override {}
};

}  // namespace thunk::platform
