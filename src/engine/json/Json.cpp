/*
 * Wraps the JSON library so that malformed text gives an empty result and invalid UTF-8 does not
 * stop printing.
 */
#include "engine/json/Json.h"

namespace engine {

std::string ToPrettyJson(const Json& value) {
  return value.dump(4, ' ', false, Json::error_handler_t::replace);
}

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
  try {
    return Json::parse(text);
  } catch (const Json::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

}  // namespace engine
