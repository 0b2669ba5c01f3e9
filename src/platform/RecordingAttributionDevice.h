#pragma once
// The attribution device of tests: keeps every event and request, and answers the
// identifier and permission requests with what the test sets (Pending until then).
#include <optional>
#include <string>
#include <vector>

#include "platform/AttributionDevice.h"

namespace thunk::platform {

class RecordingAttributionDevice final : public AttributionDevice {
 public:
  struct AdRevenue {
    std::string source;
    double revenue = 0;
    std::string currency;
  };

  void TrackEvent(const AttributionEvent& event) override { events_.push_back(event); }
  void TrackAdRevenue(const std::string& source, double revenue, const std::string& currency) override {
    revenues_.push_back({source, revenue, currency});
  }
  void RequestAdvertisingId() override { ++advertisingIdRequests; }
  TextAnswer PollAdvertisingId() override {
    if (advertisingIdRequests == 0) return {Progress::Failed, "not asked"};
    return advertisingId ? TextAnswer{Progress::Done, *advertisingId} : TextAnswer{};
  }
  std::string DeviceId() const override { return deviceId; }
  void RequestTrackingAuthorization() override { ++trackingRequests; }
  TrackingAuthorization PollTrackingAuthorization() override { return tracking; }
  bool ForgetMe() override {
    ++forgetMeRequests;
    return forgetMeDelivered;
  }

  const std::vector<AttributionEvent>& Events() const { return events_; }
  const std::vector<AdRevenue>& Revenues() const { return revenues_; }
  int Count(const std::string& token) const {
    int n = 0;
    for (const AttributionEvent& e : events_) n += e.token == token;
    return n;
  }
  // The last event of the token, nullptr when none came.
  const AttributionEvent* Last(const std::string& token) const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it)
      if (it->token == token) return &*it;
    return nullptr;
  }
  // A callback parameter of an event, empty when it has none of that name.
  static std::string Parameter(const AttributionEvent& event, const std::string& name) {
    for (const auto& [key, value] : event.callbackParameters)
      if (key == name) return value;
    return {};
  }

  std::optional<std::string> advertisingId;  // the answer, once set
  std::string deviceId;
  TrackingAuthorization tracking = TrackingAuthorization::NotDetermined;
  int advertisingIdRequests = 0;
  int trackingRequests = 0;
  bool forgetMeDelivered = true;
  int forgetMeRequests = 0;

 private:
  std::vector<AttributionEvent> events_;
  std::vector<AdRevenue> revenues_;
};

}  // namespace thunk::platform
