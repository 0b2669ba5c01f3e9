#pragma once
// The mobile-attribution service: events by token with text callback parameters, ad
// revenue, the advertising and device identifiers, the tracking-authorisation request and
// the forget-me request. The null device drops events and has no identifiers: asking for
// the advertising identifier fails.
#include <string>
#include <utility>
#include <vector>

#include "platform/Answer.h"

namespace thunk::platform {

struct AttributionEvent {
  std::string token;  // the event's token, a setting issued by the service
  std::vector<std::pair<std::string, std::string>> callbackParameters;
};

enum class TrackingAuthorization { NotDetermined, Pending, Authorized, Denied, Restricted };

class AttributionDevice {
 public:
  virtual ~AttributionDevice() = default;
  virtual void TrackEvent(const AttributionEvent& event) = 0;
  virtual void TrackAdRevenue(const std::string& source, double revenue, const std::string& currency) = 0;
  // Ask once, then poll; Done carries the identifier.
  virtual void RequestAdvertisingId() = 0;
  virtual TextAnswer PollAdvertisingId() = 0;
  // Empty when the device has none.
  virtual std::string DeviceId() const = 0;
  // Asks the player for tracking permission; Pending until answered.
  virtual void RequestTrackingAuthorization() = 0;
  virtual TrackingAuthorization PollTrackingAuthorization() = 0;
  // Asks the service to forget this device; true once the service took the request.
  virtual bool ForgetMe() = 0;
};

class NullAttributionDevice final : public AttributionDevice {
 public:
  void TrackEvent(const AttributionEvent&) override {}
  void TrackAdRevenue(const std::string&, double, const std::string&) override {}
  void RequestAdvertisingId() override {}
  TextAnswer PollAdvertisingId() override { return {Progress::Failed, "no attribution service"}; }
  std::string DeviceId() const override { return {}; }
  void RequestTrackingAuthorization() override {}
  TrackingAuthorization PollTrackingAuthorization() override { return TrackingAuthorization::NotDetermined; }
  bool ForgetMe() override { return false; }
};

}  // namespace thunk::platform
