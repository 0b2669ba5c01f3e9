#pragma once
// Builds the props of "Props/<Name>" from data: a prefab is a tree of nodes, each with a
// "name", "position", "rotation" (degrees), "scale", "tag", "layer", "active", a "mesh" or
// a list of "meshes" (each with its own "position" and "rotation"), "colliders", a "body"
// {"mass", "kinematic", "gravity", "drag", "angularDrag"}, "particles", "platform" (a
// surface a weapon sticks into, with its "width") and "children"; the prefab's "tuning" fills
// the component its "component" names. Every prefab is built hidden.
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

#include "engine/json/JsonFwd.h"
#include "engine/runtime/World.h"
#include "props/CoinsType.h"

namespace thunk {
class ClassProvider;
class CoinControl;
}  // namespace thunk

namespace thunk::scene {

class PropsBuilder {
 public:
  explicit PropsBuilder(engine::World& world) : world_(world) {}

  // The prefab of "Props/<prefab>" under parent, hidden; null with an error logged when the
  // data is missing.
  engine::GameObject* Build(const std::string& prefab, engine::Transform* parent, const std::string& name = "");
  // A coin of its owner, flying to target once collected.
  CoinControl* BuildCoin(engine::Transform* parent, const std::string& name, CoinsType type, engine::Transform* target);
  // The free coins of the Endless and Race rows and the Trees drone ("pools" of Props/Coin),
  // each under its own container in its mode's level, in the owner's pool; and the point
  // collected coins fly to, under the camera rig.
  void BuildCoinPools(ClassProvider& provider);

  // A prop of "Props/<prefab>" with its behaviour and animations, at position under parent,
  // hidden: Coin (Endless), Figure, Detonator, Leaves, Grass, Caterpillar, BeesNest, Knot,
  // Egg. Null with an error logged for an unknown prefab.
  engine::GameObject* BuildProp(const std::string& prefab, engine::Transform* parent, engine::Vector3 position);
  // Every prop of "Props/PropsTestLevel" around centre, shown.
  std::vector<engine::GameObject*> BuildTestLevel(engine::Transform* parent, engine::Vector3 centre);

  // One node of a prefab (and its children) under parent.
  engine::GameObject* BuildNode(const engine::Json& node, engine::Transform* parent, const std::string& owner);

 private:
  engine::World& world_;
};

}  // namespace thunk::scene
