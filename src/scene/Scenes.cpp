/*
 * Registers the loader and main scenes as functions that fill a world when run; the main one holds
 * its own copy of the options.
 */
#include "scene/Scenes.h"

#include "core/hub/SceneLoader.h"
#include "scene/MainSceneBuilder.h"

namespace thunk::scene {

void RegisterScenes(engine::World& world, SceneOptions options) {
  world.RegisterScene(0, "Loader", [](engine::World& w) {
    w.CreateGameObject("SceneLoader")->AddComponent<SceneLoader>();
  });
  world.RegisterScene(SceneLoader::kMainScene, "Main", [options](engine::World& w) { MainSceneBuilder(w, options).Build(); });
}

}  // namespace thunk::scene
