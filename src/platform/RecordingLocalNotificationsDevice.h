#pragma once
// The local-notifications device of tests: keeps what is scheduled; CancelAll clears it.
#include <string>
#include <vector>

#include "platform/LocalNotificationsDevice.h"

namespace thunk::platform {

class RecordingLocalNotificationsDevice final : public LocalNotificationsDevice {
 public:
  void Schedule(const LocalNotification& notification) override {
    scheduled.push_back(notification);
    calls.push_back("schedule " + std::to_string(notification.id));
  }
  void CancelAll() override {
    scheduled.clear();
    ++cancelAlls;
    calls.push_back("cancel all");
  }

  std::vector<LocalNotification> scheduled;
  int cancelAlls = 0;
  std::vector<std::string> calls;  // in order: "cancel all", "schedule ID"
};

}  // namespace thunk::platform
