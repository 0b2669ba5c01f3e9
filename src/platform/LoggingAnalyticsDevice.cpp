/*
 * Turns an event's parameters into a JSON array of name, type and value, and appends it to the log
 * under "analytics". An event without parameters gets an empty array.
 */
#include "platform/LoggingAnalyticsDevice.h"

#include "engine/json/Json.h"
#include "platform/EventLog.h"

namespace thunk::platform {

void LoggingAnalyticsDevice::LogEvent(std::string_view name, std::span<const EventParameter> parameters) {
  engine::Json list = engine::Json::array();
  for (const EventParameter& p : parameters) {
    engine::Json entry = engine::Json::object();
    entry["name"] = p.name;
    if (const auto* i32 = std::get_if<int32_t>(&p.value)) {
      entry["type"] = "int32";
      entry["value"] = *i32;
    } else if (const auto* i64 = std::get_if<int64_t>(&p.value)) {
      entry["type"] = "int64";
      entry["value"] = *i64;
    } else {
      entry["type"] = "text";
      // std::get throws on a mismatch, so the integer types have to be tested first.
      entry["value"] = std::get<std::string_view>(p.value);
    }
    list.push_back(std::move(entry));
  }
  log_.Append("analytics", "name", name, list);
}

}  // namespace thunk::platform
