#pragma once
// Builds the test level from data: the platform kinds of "Platforms/Platforms" (size, colour,
// arming height, generator size data, add-on) and the row of "Scene/TestLevel" (which kind
// where, with which tilt), a game-over floor under the row, the scenery behind it, the camera
// rig with its sky, and the light.
// A platform is one object whose origin is the middle of its top face: its solid collider
// (the first collider, the one a weapon sticks into; on its first child "Ground" when the
// kind asks for "groundChild", under a moving part "Moving" tagged "movingTag" when it names
// one), its arming trigger volume around it, its PlatformControl and its add-on.
#include <string>
#include <vector>

#include "engine/json/JsonFwd.h"
#include "engine/runtime/World.h"

namespace thunk {
class CameraControl;
class ModeGeneration;
}

namespace thunk::scene {

class LevelBuilder {
 public:
  explicit LevelBuilder(engine::World& world) : world_(world) {}

  // The row's platforms in order; the spawn platform is the entry "spawn" names (0 when absent).
  std::vector<engine::GameObject*> BuildRow(engine::Transform* root, const engine::Json& level,
                                            const engine::Json& kinds);
  // The game-over floor under the level ("floor").
  engine::GameObject* BuildFloor(engine::Transform* root, const engine::Json& level);
  // One platform of a kind, tilted by baseAngle degrees, its top middle at (x, y).
  engine::GameObject* BuildPlatform(engine::Transform* root, const std::string& name, const engine::Json& kind,
                                    float x, float y, float baseAngle);
  // A mode's stand-in layout under its own object `name`, hidden until the mode shows it:
  // its "platforms" (the test level's when it has none), its "props" and its ambient
  // "ambient" colour, handed to the mode's generator with the "spawn" platform.
  void BuildModeLevel(engine::Transform* root, const std::string& name, const engine::Json& layout,
                      const engine::Json& testLevel, const engine::Json& kinds, ModeGeneration& generation);
  // Meshes placed as they are: {"name", "position", "rotation", "scale", "mesh"}.
  void BuildProps(engine::Transform* root, const engine::Json& props, const std::string& owner);
  // The scenery behind the row: "backdrop" ridges of hills and props (clouds), unlit.
  void BuildBackdrop(engine::Transform* root, const engine::Json& level);
  // One unlit ridge of hills at its "z": {"y", "baseY", "from", "to", "step", "color",
  // "bottomColor", "waves": [[amplitude, wavelength, phase]...]}.
  engine::GameObject* BuildRidge(engine::Transform* root, const engine::Json& ridge, const std::string& name);
  // The rig and main camera (with CameraControl) and the light.
  CameraControl* BuildCamera(engine::Transform* root, const engine::Json& level);

 private:
  engine::World& world_;
};

}  // namespace thunk::scene
