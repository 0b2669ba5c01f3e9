#include "scene/StateDump.h"

#include "core/ClassProvider.h"
#include "core/GameManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "screens/FirstDateModule.h"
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
  PlayerDataCollectorModule* store = gameManager ? gameManager->pdCollector.Get() : nullptr;
  if (store && store->HasRecords()) {
    dump["coins"] = store->playerData.coins;
    // The live onboarding state once the module has it, else the stored one.
    FirstDateModule* firstDate = gameManager->firstDateModule.Get();
    dump["firstDateState"] = firstDate && firstDate->IsStateKnown() ? static_cast<int>(firstDate->State())
                                                                    : store->playerDataU11.firstDateState;
  }
  return dump;
}

}  // namespace thunk::scene
