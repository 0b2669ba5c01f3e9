#pragma once
// The local-notifications device of tests: keeps what is scheduled; CancelAll clears it.
#include <vector>

#include "platform/LocalNotificationsDevice.h"

namespace thunk::platform {

class RecordingLocalNotificationsDevice final : public LocalNotificationsDevice {
 public:
  void Schedule(const LocalNotification& notification) override { scheduled.push_back(notification); }
  void CancelAll() override {
    scheduled.clear();
    ++cancelAlls;
  }

  std::vector<LocalNotification> scheduled;
  int cancelAlls = 0;
};

}  // namespace thunk::platform
