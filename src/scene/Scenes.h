#pragma once
// The game's two scenes: 0 holds only the loader, 1 is the main scene.
#include <string>

#include "engine/runtime/World.h"

namespace thunk::scene {

struct SceneOptions {
  // The splash screen's picture covers the first frames; tests and tools start past it (the
  // splash still runs its waits and sets Completed).
  bool splashPicture = false;
  // "Full" or "Short" in place of the scene data's onboarding road (tests run both).
  std::string firstDateRoad;
};

void RegisterScenes(engine::World& world, SceneOptions options = {});

}  // namespace thunk::scene
