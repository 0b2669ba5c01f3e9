/*
 * Writes attribution events to the event log, which also keeps the install id and the tracking
 * answer. The answer is read back from there, and the player is prompted only when none is stored.
 */
#include "platform/LoggingAttributionDevice.h"

#include "engine/json/Json.h"
#include "engine/runtime/World.h"
#include "platform/EventLog.h"
#include "platform/Platform.h"
#include "platform/TrackingPrompt.h"

namespace thunk::platform {

namespace {

engine::Json TextParameter(const std::string& name, const std::string& value) {
  return {{"name", name}, {"type", "text"}, {"value", value}};
}

}  // namespace

void LoggingAttributionDevice::TrackEvent(const AttributionEvent& event) {
  engine::Json list = engine::Json::array();
  for (const auto& [name, value] : event.callbackParameters) list.push_back(TextParameter(name, value));
  log_.Append("attribution", "token", event.token, list);
}

void LoggingAttributionDevice::TrackAdRevenue(const std::string& source, double revenue, const std::string& currency) {
  engine::Json list = engine::Json::array();
  list.push_back(TextParameter("source", source));
  // Revenue stays a JSON number, unlike the text parameters beside it.
  list.push_back({{"name", "revenue"}, {"type", "double"}, {"value", revenue}});
  list.push_back(TextParameter("currency", currency));
  log_.Append("attribution", "name", "adRevenue", list);
}

TextAnswer LoggingAttributionDevice::PollAdvertisingId() {
  if (!asked_) return {Progress::Failed, "not asked"};
  // Anything but "authorized", including no answer yet, passes false to the log.
  return {Progress::Done, log_.AdvertisingId(log_.TrackingAnswer() == "authorized")};
}

std::string LoggingAttributionDevice::DeviceId() const { return log_.InstallId(); }

void LoggingAttributionDevice::RequestTrackingAuthorization() {
  // A prompt is already open, and its callback will set the result.
  if (tracking_ == TrackingAuthorization::Pending) return;
  // The system asks once per install; later requests get the same answer.
  const std::string remembered = log_.TrackingAnswer();
  if (remembered == "authorized" || remembered == "denied") {
    tracking_ = remembered == "authorized" ? TrackingAuthorization::Authorized : TrackingAuthorization::Denied;
    return;
  }
  engine::World* world = engine::World::Current();
  if (!world) {
    // Without a world there is nowhere to open the prompt. Nothing is stored, so a later request
    // can still ask.
    tracking_ = TrackingAuthorization::Restricted;
    return;
  }
  tracking_ = TrackingAuthorization::Pending;
  // The callback holds `this`, so the device must outlive the prompt. It stores the answer for
  // later requests as well as setting the state.
  TrackingPrompt::Open(*world, [this](bool allow) {
    log_.SetTrackingAnswer(allow ? "authorized" : "denied");
    tracking_ = allow ? TrackingAuthorization::Authorized : TrackingAuthorization::Denied;
  });
}

bool LoggingAttributionDevice::ForgetMe() {
  Platform& platform = Platform::Current();
  return log_.ForgetMe(platform.Http(), platform.online);
}

}  // namespace thunk::platform
