#pragma once
// The windows file of the landing-data tool: one ControllerThrustParametrs per weapon, in the
// order of the weapons' parent, each with its weapon's name and a copy of its windows.
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonFwd.h"
#include "play/ThrustParametrs.h"

namespace thunk {

struct ControllerThrustParametrs {
  std::vector<ThrustParametrs> thrustParametrs;
  std::string name;
};

struct SavedThrustParametrs {
  std::vector<ControllerThrustParametrs> controllerThrustParametrs;

  engine::Json ToJson() const;
  // nullopt for anything but an object with a "controllerThrustParametrs" array.
  static std::optional<SavedThrustParametrs> FromJson(const engine::Json& json);
};

}  // namespace thunk
