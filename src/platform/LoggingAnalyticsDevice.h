#pragma once
// The analytics device of the hosts: every event becomes a line of the event log, its
// parameters typed ("int32", "int64", "text").
#include "platform/AnalyticsDevice.h"

namespace thunk::platform {

class EventLog;

class LoggingAnalyticsDevice final : public AnalyticsDevice {
 public:
  explicit LoggingAnalyticsDevice(EventLog& log) : log_(log) {}
  void LogEvent(std::string_view name, std::span<const EventParameter> parameters) override;

 private:
  EventLog& log_;
};

}  // namespace thunk::platform
