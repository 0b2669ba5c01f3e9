#pragma once
// The attribution device of the hosts: events and ad revenue become lines of the event
// log; the advertising id is all zeros until tracking is authorized, then the install's
// random id; the tracking request opens the system prompt once per install and later
// requests get the remembered answer; forget-me clears the log, the ids and our server's
// copy.
#include "platform/AttributionDevice.h"

namespace thunk::platform {

class EventLog;

class LoggingAttributionDevice final : public AttributionDevice {
 public:
  explicit LoggingAttributionDevice(EventLog& log) : log_(log) {}
  void TrackEvent(const AttributionEvent& event) override;
  void TrackAdRevenue(const std::string& source, double revenue, const std::string& currency) override;
  void RequestAdvertisingId() override { asked_ = true; }
  TextAnswer PollAdvertisingId() override;
  std::string DeviceId() const override;
  void RequestTrackingAuthorization() override;
  TrackingAuthorization PollTrackingAuthorization() override { return tracking_; }
  bool ForgetMe() override;

 private:
  EventLog& log_;
  bool asked_ = false;
  TrackingAuthorization tracking_ = TrackingAuthorization::NotDetermined;
};

}  // namespace thunk::platform
