#pragma once
// The JSON value type declared only, for headers that name it in declarations, references
// and pointers; sources that build or read values include engine/json/Json.h.
#include <nlohmann/json_fwd.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

}  // namespace engine
