/*
 * Starts loading the main scene in the background and waits until it is done.
 */
#include "core/SceneLoader.h"

namespace thunk {

void SceneLoader::Start() { StartTask(Load()); }

engine::Task SceneLoader::Load() {
  operation_ = GetWorld().LoadSceneAsync(kMainScene);
  auto op = operation_;
  co_await engine::WaitUntil([op] { return op->isDone; });
}

}  // namespace thunk
