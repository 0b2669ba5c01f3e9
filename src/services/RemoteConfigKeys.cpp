/*
 * Loads the table of known remote keys and judges texts against it. Load reads each entry's type,
 * default and range, and passes the default through the same Check that fetched values later go
 * through. Find gives the entry for a key and Defaults gives the starting texts, so a bad table
 * entry is left out of both.
 */
#include "services/RemoteConfigKeys.h"

#include <charconv>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace thunk {

namespace {

// Accepts the text only if all of it is one number that fits 64 bits. "-3" passes; "", " 5", "+5",
// "12abc" and an overflowing number give no value.
std::optional<int64_t> WholeNumber(const std::string& text) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [rest, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || rest != end || text.empty()) return std::nullopt;
  return value;
}

std::string Range(int64_t min, int64_t max) { return std::to_string(min) + " to " + std::to_string(max); }

}  // namespace

// A missing or malformed table yields an empty one rather than a failure; Find then returns null
// for every key.
RemoteConfigKeys RemoteConfigKeys::Load() {
  RemoteConfigKeys table;
  const auto json = engine::Resources::LoadJson("RemoteConfig/RemoteConfigKeys");
  if (!json || !json->contains("keys") || !(*json)["keys"].is_array()) {
    engine::Log::Error("[RemoteConfigControl] RemoteConfig/RemoteConfigKeys is missing or has no key list");
    return table;
  }
  for (const auto& entry : (*json)["keys"]) {
    RemoteKey key;
    key.key = entry.value("key", std::string());
    const std::string type = entry.value("type", std::string());
    const auto& value = entry.contains("default") ? entry["default"] : engine::Json();
    // An unknown type becomes Int only for the moment, as the test on the type text below rejects
    // the entry.
    key.type = type == "bool" ? RemoteKey::Type::Bool : type == "json" ? RemoteKey::Type::Json : RemoteKey::Type::Int;
    // A string default is taken as it stands, because dump would add quotes. Others become JSON
    // text: true gives "true" and 5 gives "5". A missing default becomes "null", which Check
    // refuses for all three types.
    key.defaultText = value.is_string() ? value.get<std::string>() : value.dump();
    key.min = entry.value("min", int64_t{0});
    // Without min and max the range is 0 to 0, so an int entry then accepts only 0.
    key.max = entry.value("max", int64_t{0});
    if (entry.contains("fields") && entry["fields"].is_object())
      for (const auto& [name, range] : entry["fields"].items())
        key.fields.push_back({name, range.value("min", int64_t{0}), range.value("max", int64_t{0})});
    if (key.key.empty() || (type != "bool" && type != "int" && type != "json") || !table.Check(key, key.defaultText).empty()) {
      engine::Log::Error("[RemoteConfigControl] bad entry in RemoteConfig/RemoteConfigKeys: " + entry.dump());
      continue;
    }
    table.keys_.push_back(std::move(key));
  }
  return table;
}

// The pointer leads into keys_, so it is valid only as long as this table lives and is not
// reassigned.
const RemoteKey* RemoteConfigKeys::Find(const std::string& key) const {
  for (const RemoteKey& k : keys_)
    if (k.key == key) return &k;
  return nullptr;
}

std::map<std::string, std::string> RemoteConfigKeys::Defaults() const {
  std::map<std::string, std::string> out;
  for (const RemoteKey& k : keys_) out[k.key] = k.defaultText;
  return out;
}

// Returns an empty string when the text is accepted, else the reason, worded for the log.
std::string RemoteConfigKeys::Check(const RemoteKey& key, const std::string& text) const {
  switch (key.type) {
    case RemoteKey::Type::Bool:
      return text == "true" || text == "false" ? "" : "not true or false";
    case RemoteKey::Type::Int: {
      const auto value = WholeNumber(text);
      if (!value) return "not a whole number";
      if (*value < key.min || *value > key.max) return "outside " + Range(key.min, key.max);
      return "";
    }
    case RemoteKey::Type::Json: break;
  }
  const auto json = engine::ParseJson(text);
  if (!json || !json->is_object()) return "not a JSON object";
  // Only fields listed in the table are checked; others in the object pass through unexamined.
  for (const RemoteKey::Field& field : key.fields) {
    auto it = json->find(field.name);
    if (it == json->end()) continue;  // a missing field reads as 0
    if (!it->is_number_integer()) return "field " + field.name + " is not a whole number";
    // A number above the signed maximum must be caught before the conversion below, which would
    // wrap it: 18446744073709551615 would read as -1 and could fall inside the range.
    if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
      return "field " + field.name + " is outside " + Range(field.min, field.max);
    const int64_t v = it->get<int64_t>();
    if (v < field.min || v > field.max) return "field " + field.name + " is outside " + Range(field.min, field.max);
  }
  return "";
}

}  // namespace thunk
