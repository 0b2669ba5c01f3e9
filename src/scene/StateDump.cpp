#include "scene/StateDump.h"

#include "core/ClassProvider.h"
#include "core/GameManager.h"
#include "engine/runtime/Time.h"

namespace thunk::scene {

engine::Json DumpGameState(engine::World& world) {
  engine::Json dump = engine::Json::object();
  dump["frame"] = world.GetTime().frameCount;
  dump["scene"] = world.ActiveSceneName();
  // Read the scene's own provider: a dump must not create one.
  ClassProvider* provider = world.FindObjectOfType<ClassProvider>(true);
  GameManager* gameManager = provider ? provider->gameManager.Get() : nullptr;
  if (gameManager) dump["gameState"] = static_cast<int>(gameManager->GameState());
  return dump;
}

}  // namespace thunk::scene
