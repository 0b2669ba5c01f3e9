#pragma once
// What every mode generator offers the generator front: build its pools, hide and clear its
// level, set the scene's ambient light, show its level and fire onFirstGeneration with the
// spawn platform. Until a mode builds its own level it shows the layout the scene built from
// data: the level object, its platforms in order and the spawn platform among them.
#include <vector>

#include "engine/base/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace thunk {

class ModeGeneration : public engine::Component {
 public:
  virtual void PrepareGenerator() { ++prepares; }
  virtual void ResetGenerator();
  virtual void SetAmbientColor();
  virtual void GenerateStart();

  // The front's per-mode moments; a mode without one of its own keeps the default.
  virtual void ContinueAfterStick(engine::Vector3 /*pos*/) {}
  virtual void RestartAfterLoss() {}
  // The weapon back at the level's start: its own level hidden and built anew (a mode with a
  // respawn of its own overrides it).
  virtual void RespawnAtLastPlatform() {
    ResetGenerator();
    GenerateStart();
  }

  // The spawn platform of the layout; null when it has none.
  virtual engine::GameObject* SpawnPlatform() const;
  // The platform of col in the level's row; -1 when it is none of them.
  int PlatformIndex(const engine::Collider* col) const;
  // With the new-platform flag: stores in thrustRange how many of the row's platforms the
  // stick on col passed since the last counted one.
  void CountPlatforms(const engine::Collider* col, bool newPlatform);

  // Set in the scene.
  engine::Ref<engine::GameObject> level;
  std::vector<engine::Ref<engine::GameObject>> platforms;
  int spawn = 0;
  int thrustRange = 0;
  int lastPlatform = 0;
  engine::Color ambientColor{0.45f, 0.45f, 0.5f, 1};

  // How often the front called each step, for the dump and tests.
  int prepares = 0;
  int resets = 0;
  int starts = 0;
};

}  // namespace thunk
