/*
 * Takes a snapshot of the Boom mode as one flat JSON object, without changing the round. Saved
 * progress comes from the player's record, the state of the round from BoomGeneration's own
 * queries, and the windows and rewards from the UI objects it points at. Objects that have not
 * been built are reported as hidden or as empty text.
 */
#include "scene/BoomDump.h"

#include "core/hub/GameManager.h"
#include "core/records/PlayerDataU7.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "modes/boom/BoomGeneration.h"

namespace thunk::scene {

engine::Json DumpBoom(const BoomGeneration& boom, GameManager& gameManager) {
  // Looks at the window's own flag, not at its parents', so an open window still counts as shown
  // while the canvas around it is off. A window that was not built gives false.
  auto shown = [](const engine::Ref<engine::GameObject>& g) { return g && g->ActiveSelf(); };
  const PlayerDataU7& saved = gameManager.DataU7();
  engine::Json out = engine::Json::object();
  out["boomLevel"] = saved.boomLevel;
  out["maxBoomLevel"] = saved.maxBoomLevel;
  out["rockets"] = saved.boomRocketsCount;
  out["levels"] = boom.LevelCount();
  out["exploded"] = boom.AlreadyExploded();
  out["decided"] = boom.HavedResult();
  out["waiting"] = boom.Waiting();
  out["winWindow"] = shown(boom.winRoundWindow);
  out["loseWindow"] = shown(boom.loseRoundWindow);
  out["finalWindow"] = shown(boom.winBattleWindow);
  out["gameOverWindow"] = shown(boom.gameOverWindow);
  out["freeRocketWindow"] = shown(boom.freeRocketWindowGo);
  // The text exactly as the label shows it, not a number; a missing label gives an empty string,
  // so the key is present in every dump.
  out["reward"] = boom.rewardCount ? boom.rewardCount->GetText() : "";
  out["adsReward"] = boom.adsRewardCount ? boom.adsRewardCount->GetText() : "";
  return out;
}

}  // namespace thunk::scene
