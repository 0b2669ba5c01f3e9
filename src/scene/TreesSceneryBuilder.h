#pragma once
// Builds the Trees mode's scenery from the "scenery" block of "Trees/Trees": the background
// (six parallax layers of ridges and props, the sun, and the sky whose clouds grow upward
// with the climb), and the light (sun rays and a lens glow that fade with the camera's
// height), with the ambient colour by height. Both are hidden until the climb shows them.
#include "engine/json/JsonFwd.h"
#include "engine/runtime/World.h"

namespace thunk {
class TreesGeneration;
}

namespace thunk::scene {

class TreesSceneryBuilder {
 public:
  explicit TreesSceneryBuilder(engine::World& world) : world_(world) {}

  // The background and light under level, handed to the generator as its treesBg and
  // treesLight; camera is the rig whose height the light follows.
  void Build(engine::Transform* level, TreesGeneration& generation, engine::Transform* camera,
             const engine::Json& scenery);

 private:
  void BuildBackground(engine::Transform* bg, const engine::Json& scenery);
  void BuildLight(engine::Transform* light, engine::Transform* camera, const engine::Json& sun);

  engine::World& world_;
};

}  // namespace thunk::scene
