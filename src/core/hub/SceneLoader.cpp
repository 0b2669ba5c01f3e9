/*
 * Start launches a task that asks for scene index 1 and polls the operation's isDone until it
 * turns true.
 */
#include "core/hub/SceneLoader.h"

namespace thunk {

void SceneLoader::Start() { StartTask(Load()); }

engine::Task SceneLoader::Load() {
  operation_ = GetWorld().LoadSceneAsync(kMainScene);
  const std::shared_ptr<engine::AsyncOperation> keep = operation_;  // alive while the task waits
  const engine::AsyncOperation* op = keep.get();
  co_await engine::WaitUntil([op] { return op->isDone; });
}

}  // namespace thunk
