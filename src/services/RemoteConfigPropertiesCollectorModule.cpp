/*
 * Turns the text of a remote value into a number or a flag, strictly: text that does not match in
 * full gives the caller's fallback.
 */
#include "services/RemoteConfigPropertiesCollectorModule.h"

#include <charconv>

#include "platform/Platform.h"

namespace thunk {

int RemoteConfigPropertiesCollectorModule::IntValue(const std::string& key, int fallback) {
  const auto text = platform::Platform::Current().RemoteConfig().Value(key);
  if (!text) return fallback;
  int value = 0;
  const char* end = text->data() + text->size();
  const auto [rest, error] = std::from_chars(text->data(), end, value);
  // The number must use up the whole text: "12" gives 12, while "12a", "" and a number too large
  // for an int give the fallback.
  return error == std::errc() && rest == end ? value : fallback;
}

}  // namespace thunk

namespace thunk {

bool RemoteConfigPropertiesCollectorModule::BoolValue(const std::string& key, bool fallback) {
  const auto text = platform::Platform::Current().RemoteConfig().Value(key);
  if (!text) return fallback;
  if (*text == "true") return true;
  if (*text == "false") return false;
  return fallback;
}

}  // namespace thunk
