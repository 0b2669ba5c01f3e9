#pragma once
// The analytics device of tests: keeps every event in order.
#include <string>
#include <vector>

#include "platform/AnalyticsDevice.h"

namespace thunk::platform {

class RecordingAnalyticsDevice final : public AnalyticsDevice {
 public:
  struct Event {
    std::string name;
    std::vector<EventParameter> parameters;
  };

  void LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) override {
    events_.push_back({name, parameters});
  }

  const std::vector<Event>& Events() const { return events_; }
  int Count(const std::string& name) const {
    int n = 0;
    for (const Event& e : events_) n += e.name == name;
    return n;
  }
  // The name of the last event, empty when none came.
  std::string LastName() const { return events_.empty() ? std::string() : events_.back().name; }
  void Clear() { events_.clear(); }

 private:
  std::vector<Event> events_;
};

}  // namespace thunk::platform
