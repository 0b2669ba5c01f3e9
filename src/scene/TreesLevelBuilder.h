#pragma once
// Builds the Trees mode's climb from "Trees/Trees": the start group (its first child the
// weapon's start spot), the tree groups, the left and right branches with their cut faces
// the weapon sticks into, the best-height flag with its number, and the branch shake; then
// hands them to the Trees generator. A branch is a platform whose face looks sideways: its
// object stands at the middle of the face with no turn, and its tilt (90 on the left, -90 on
// the right) tells the landing test so.
#include <string>

#include "engine/json/JsonFwd.h"
#include "engine/runtime/World.h"

namespace thunk {
class DroneControl;
class TreesGeneration;
}

namespace thunk::scene {

class TreesLevelBuilder {
 public:
  explicit TreesLevelBuilder(engine::World& world) : world_(world) {}

  // The whole level under root, hidden until the mode shows it; the drone's object moves
  // into it, so the drone acts only while the level is shown.
  void Build(engine::Transform* root, TreesGeneration& generation, DroneControl* drone);
  void Build(engine::Transform* root, TreesGeneration& generation, DroneControl* drone, const engine::Json& data);
  // The drone, its chest, effects and hint under the drone's object, and its numbers.
  void BuildDrone(engine::Transform* level, DroneControl& drone, const engine::Json& data);

  // A branch face: left faces look right (+x), right faces look left.
  engine::GameObject* BuildFace(engine::Transform* parent, const std::string& name, bool left, const engine::Json& face);

 private:
  engine::World& world_;
};

}  // namespace thunk::scene
