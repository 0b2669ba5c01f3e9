/*
 * Converts the windows list to and from JSON, leaving each window's angles to ThrustParametrs.
 * Reading is strict about the outer object and its array but lenient below them: a malformed entry
 * still takes its place in the list.
 */
#include "play/SavedThrustParametrs.h"

#include "engine/json/Json.h"

namespace thunk {

engine::Json SavedThrustParametrs::ToJson() const {
  engine::Json list = engine::Json::array();
  for (const ControllerThrustParametrs& c : controllerThrustParametrs) {
    engine::Json windows = engine::Json::array();
    // Called without a part name, so contactCollider is written as an empty string.
    for (const ThrustParametrs& p : c.thrustParametrs) windows.push_back(p.ToJson());
    engine::Json entry = engine::Json::object();
    entry["thrustParametrs"] = std::move(windows);
    entry["name"] = c.name;
    list.push_back(std::move(entry));
  }
  engine::Json json = engine::Json::object();
  json["controllerThrustParametrs"] = std::move(list);
  return json;
}

std::optional<SavedThrustParametrs> SavedThrustParametrs::FromJson(const engine::Json& json) {
  if (!json.is_object()) return std::nullopt;
  const auto it = json.find("controllerThrustParametrs");
  if (it == json.end() || !it->is_array()) return std::nullopt;
  SavedThrustParametrs saved;
  for (const auto& entry : *it) {
    ControllerThrustParametrs c;
    if (entry.is_object()) {
      c.name = entry.value("name", "");
      if (const auto w = entry.find("thrustParametrs"); w != entry.end() && w->is_array())
        for (const auto& p : *w) c.thrustParametrs.push_back(ThrustParametrs::FromJson(p));
    }
    // Pushed even when the entry is not an object, then with an empty name and no windows, so
    // later entries keep their index.
    saved.controllerThrustParametrs.push_back(std::move(c));
  }
  return saved;
}

}  // namespace thunk
