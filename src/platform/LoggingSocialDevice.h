#pragma once
// The social device of the hosts: initialises at once; each app activation is a line of the
// event log.
#include "platform/SocialDevice.h"

namespace thunk::platform {

class EventLog;

class LoggingSocialDevice final : public SocialDevice {
 public:
  explicit LoggingSocialDevice(EventLog& log) : log_(log) {}
  void Initialize() override { initialized_ = true; }
  Progress PollInitialized() override { return initialized_ ? Progress::Done : Progress::Pending; }
  void ActivateApp() override;

 private:
  EventLog& log_;
  bool initialized_ = false;
};

}  // namespace thunk::platform
