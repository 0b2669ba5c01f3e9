/*
 * Copies each logged event into values it owns, because the caller's string views and span need
 * not outlive the call. Tests read the list, count events by name or clear it between steps.
 */
#pragma once
// The analytics device of tests: keeps a copy of every event in order.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/AnalyticsDevice.h"

namespace thunk::platform {

using EventValue = std::variant<int32_t, int64_t, std::string>;

class RecordingAnalyticsDevice final : public AnalyticsDevice {
 public:
  struct Parameter {
    std::string name;
    EventValue value;
  };
  struct Event {
    std::string name;
    std::vector<Parameter> parameters;
  };

  void LogEvent(std::string_view name, std::span<const EventParameter> parameters) override {
    // The reference holds through the loop because events_ does not grow until the next call.
    Event& event = events_.emplace_back(Event{std::string(name), {}});
    for (const EventParameter& p : parameters) {
      EventValue value = std::visit(
          [](const auto& v) -> EventValue {
            // Text becomes an owned string; a number is returned as it is, so an int32_t stays one
            // and is not widened to int64_t.
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string_view>)
              return std::string(v);
            else
              return v;
          },
          p.value);
      event.parameters.push_back({std::string(p.name), std::move(value)});
    }
  }

  const std::vector<Event>& Events() const { return events_; }
  int Count(const std::string& name) const {
    int n = 0;
    // The comparison adds 1 for an exact match of the name, else 0.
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
