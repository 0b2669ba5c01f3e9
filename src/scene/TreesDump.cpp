/*
 * Reports the Trees mode as JSON: the generator's counters, the sky and sun, the saved heights and
 * the drone. DumpTrees checks each source separately, so a missing one drops its own keys and the
 * rest are still written; with none of them the result is an empty object.
 */
#include "scene/TreesDump.h"

#include <cmath>

#include "core/hub/ClassProvider.h"
#include "core/hub/GameManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "modes/trees/DroneControl.h"
#include "modes/trees/TreesGeneration.h"
#include "modes/trees/TreesSkyPartGenerator.h"
#include "modes/trees/TreesSunLight.h"

namespace thunk::scene {

namespace {

// Rounds alpha to a byte, so 0.5 gives 128. A missing sprite gives 0, the same as a fully
// transparent one.
int AlphaByte(const engine::SpriteRenderer* sprite) {
  return sprite ? static_cast<int>(std::lround(sprite->GetColor().a * 255)) : 0;
}

engine::Json DumpDrone(const DroneControl& drone) {
  engine::Json out = engine::Json::object();
  // A drone without a transform reports 0, which looks the same as one at height 0.
  out["y"] = drone.droneTransform ? drone.droneTransform->Position().y : 0.0f;
  out["rising"] = drone.IsRising();
  out["lastCurve"] = drone.lastCurve;
  out["hintShown"] = drone.droneMessage && drone.droneMessage->ActiveSelf();
  out["started"] = drone.autoMove;
  out["solid"] = drone.canKick;
  out["kickedDrone"] = drone.kickedDrone;
  out["kickedChest"] = drone.kickedChest;
  out["heightOffset"] = drone.heightOffset;
  out["coinsPlaced"] = static_cast<int>(drone.activeCoinsPool.size());
  out["coinsTaken"] = drone.coinsTaken;
  return out;
}

}  // namespace

engine::Json DumpTrees(const ClassProvider& provider) {
  engine::Json out = engine::Json::object();
  if (const TreesGeneration* trees = provider.treesGeneration.Get()) {
    out["sticks"] = trees->continues;
    out["rebuilds"] = trees->rebuilds;
    out["placedItems"] = static_cast<int>(trees->activePool.size());
    out["flagPos"] = trees->treesFlagPos;
    out["flagShown"] = trees->treesFlag && trees->treesFlag->GetGameObject().ActiveSelf();
    // The key needs both the background and a sky generator under it.
    if (trees->treesBg)
      if (const auto* sky = trees->treesBg->GetGameObject().GetComponentInChildren<TreesSkyPartGenerator>(true))
        out["skyPartsAdded"] = sky->partsAdded;
    if (trees->treesLight)
      if (const auto* sun = trees->treesLight->GetGameObject().GetComponent<TreesSunLight>()) {
        // The first sprite stands for all the rays; an empty list gives 0 without calling front().
        out["rayAlpha"] = sun->lightSprites.empty() ? 0 : AlphaByte(sun->lightSprites.front());
        out["lensAlpha"] = AlphaByte(sun->lens);
      }
  }
  // Saved heights need loaded records, but not a tree generator, so they can appear without the
  // keys above.
  if (const GameManager* gm = provider.gameManager.Get(); gm && gm->pdCollector && gm->pdCollector->HasRecords()) {
    out["maxHeight"] = gm->Data().treesMaxHeight;
    out["flagHeight"] = gm->TreesFlagHeight();
    out["droneKickedCount"] = gm->DataU2().droneKickedCount;
  }
  if (const DroneControl* drone = provider.droneControl.Get()) out["drone"] = DumpDrone(*drone);
  return out;
}

}  // namespace thunk::scene
