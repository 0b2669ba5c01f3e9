#include "modes/trees/TreesGeneration.h"

#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "play/GamePlayModule.h"

namespace thunk {

void TreesGeneration::Continue(engine::Vector3 pos) {
  ++continues;
  SetFlagPos(pos);
}

void TreesGeneration::SetFlagPos(engine::Vector3 pos) {
  const GameManager* gm = ServiceProvider::GameManager();
  const float ratio = gm && gm->gamePlayModule ? gm->gamePlayModule->coordToHeightRatio : 1.0f;
  treesFlagPos = pos.y / ratio;
}

void TreesGeneration::SaveFlagPos() {
  GameManager* gm = ServiceProvider::GameManager();
  if (!gm || !gm->pdCollector) return;
  if (treesFlagPos > gm->TreesFlagHeight()) gm->SetTreesFlagHeight(treesFlagPos);
}

}  // namespace thunk
