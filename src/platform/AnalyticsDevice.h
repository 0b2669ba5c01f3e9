#pragma once
// The analytics service: named events with optional named parameters, each a 32-bit or a
// 64-bit integer or a text. Fire and forget; the null device drops every event. An event's
// name and parameters are views that live only for the call: a device that keeps them copies.
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

namespace thunk::platform {

using EventArgument = std::variant<int32_t, int64_t, std::string_view>;

struct EventParameter {
  std::string_view name;
  EventArgument value;
};

class AnalyticsDevice {
 public:
  virtual ~AnalyticsDevice() = default;
  virtual void LogEvent(std::string_view name, std::span<const EventParameter> parameters) = 0;
};

class NullAnalyticsDevice final : public AnalyticsDevice {
 public:
  void LogEvent(std::string_view, std::span<const EventParameter>) override {}
};

}  // namespace thunk::platform
