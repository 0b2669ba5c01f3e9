#pragma once
// The analytics service: named events with optional named parameters, each a 32-bit or a
// 64-bit integer or a text. Fire and forget; the null device drops every event.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace thunk::platform {

using EventValue = std::variant<int32_t, int64_t, std::string>;

struct EventParameter {
  std::string name;
  EventValue value;
};

class AnalyticsDevice {
 public:
  virtual ~AnalyticsDevice() = default;
  virtual void LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) = 0;
};

class NullAnalyticsDevice final : public AnalyticsDevice {
 public:
  void LogEvent(const std::string&, const std::vector<EventParameter>&) override {}
};

}  // namespace thunk::platform
