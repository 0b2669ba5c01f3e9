#pragma once
// JSON values that keep their members in the order written, with 64-bit integers exact.
// Parsing and printing never throw.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

// Four-space indentation, one member or element per line. Invalid UTF-8 in strings is
// written as U+FFFD.
std::string ToPrettyJson(const Json& value);
// nullopt when text is not one JSON value; error (when given) then says why.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

}  // namespace engine
