// The Endless level in the player records: objects by name and world position, the counters
// and the golden-bag state.
#include <algorithm>
#include <string>

#include "core/records/PlayerData.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "modes/endless/EndlessGeneration.h"
#include "screens/FirstDateModule.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "screens/FirstDateGates.h"

namespace thunk {

namespace {

// The first saved level the onboarding lets back.
constexpr int kRestoreFromState = first_date_gates::kEndlessRestoreFrom;

// Looks at direct children only and returns the first with this name, so names must be unique
// within a container for a level to come back right. A null container gives null, which lets
// callers pass optional containers unchecked.
engine::Transform* ChildNamed(engine::Transform* container, const std::string& name) {
  if (!container) return nullptr;
  for (engine::Transform* child : container->Children())
    if (child->GetGameObject().name == name) return child;
  return nullptr;
}

}  // namespace

// Writes the level as parallel lists of names and positions, which LoadEndlessParams pairs again
// by index. Before the first landing, or with a zero generation count, it returns at once and the
// record keeps what it had.
void EndlessGeneration::SaveEndlessParams(PlayerData& playerData) {
  if (!lastEndlessThrustedPlatform || genCountEndless == 0) return;
  const std::string& lastName = lastEndlessThrustedPlatform->GetGameObject().name;
  // Written when a new platform was reached since the last save, so the stored row is never
  // older than the last landing; a throw back to the same platform writes nothing.
  if (!levelChanged && playerData.lastEndlessThrustedPlatformName == lastName) return;
  levelChanged = false;
  playerData.genCountEndless = genCountEndless;
  playerData.endlessThrustCountFromGoldenBag = endlessThrustCountFromGoldenBag;
  playerData.prevPosEndless = prevPosEndless;
  playerData.lastEndlessThrustedPlatformName = lastName;
  // The lists are rebuilt from empty; appending would mix this row with the one saved before.
  playerData.activePoolEndlessName.clear();
  playerData.activePoolEndlessPos.clear();
  playerData.endlessGoldenBagPlatformsName.clear();
  for (engine::Transform* object : activePoolEndless) {
    playerData.activePoolEndlessName.push_back(object->GetGameObject().name);
    playerData.activePoolEndlessPos.emplace_back(object->Position());
  }
  // Background pieces follow the row in the same two lists: after 12 row objects, 3 pieces take
  // entries 12 to 14. Loading tells them apart by the container that holds the name.
  if (endlessBg)
    for (engine::Transform* piece : endlessBg->Children()) {
      playerData.activePoolEndlessName.push_back(piece->GetGameObject().name);
      playerData.activePoolEndlessPos.emplace_back(piece->Position());
    }
  for (engine::Transform* platform : endlessGoldenBagPlatforms)
    playerData.endlessGoldenBagPlatformsName.push_back(platform->GetGameObject().name);
}

// Restores the counters, then the last platform, the golden-bag platforms and the row, and spawns
// the golden bag at the end. Without the onboarding module, or before its required state, it
// returns with nothing changed.
void EndlessGeneration::LoadEndlessParams(PlayerData& playerData) {
  GameManager* gm = gameManager_ ? gameManager_ : ServiceProvider::GameManager();
  FirstDateModule* onboarding = gm ? gm->firstDateModule.Get() : nullptr;
  if (!onboarding || static_cast<int>(onboarding->State()) < kRestoreFromState) return;
  genCountEndless = playerData.genCountEndless;
  // A count of 0 means no level was saved, so the other fields and the scene are left alone.
  if (genCountEndless == 0) return;
  ReserveLists();
  endlessThrustCountFromGoldenBag = playerData.endlessThrustCountFromGoldenBag;
  prevPosEndless = playerData.prevPosEndless;

  // Three places are tried and a later match replaces an earlier one: endless, then
  // endlessNotRandom, then endlessTv. If none matches the pointer is null, which is dealt with
  // after the row is restored.
  lastEndlessThrustedPlatform = ChildNamed(endless, playerData.lastEndlessThrustedPlatformName);
  if (engine::Transform* fixed = ChildNamed(endlessNotRandom, playerData.lastEndlessThrustedPlatformName))
    lastEndlessThrustedPlatform = fixed;
  if (endlessTv && endlessTv->GetGameObject().name == playerData.lastEndlessThrustedPlatformName)
    lastEndlessThrustedPlatform = endlessTv;

  // The list follows the order of the children, not the saved order, and a saved name with no
  // matching child is skipped.
  endlessGoldenBagPlatforms.clear();
  const auto& bagNames = playerData.endlessGoldenBagPlatformsName;
  if (endless)
    for (engine::Transform* child : endless->Children())
      if (std::find(bagNames.begin(), bagNames.end(), child->GetGameObject().name) != bagNames.end())
        endlessGoldenBagPlatforms.push_back(child);

  const auto& names = playerData.activePoolEndlessName;
  const auto& positions = playerData.activePoolEndlessPos;
  if (names.size() != positions.size())
    engine::Log::Warning("[EndlessGeneration] the saved level has " + std::to_string(names.size()) + " names and " +
                         std::to_string(positions.size()) + " positions: the first " +
                         std::to_string(std::min(names.size(), positions.size())) + " are restored");
  // The shorter length bounds the loop, so neither list is read past its end.
  const size_t count = std::min(names.size(), positions.size());
  activePoolEndless.clear();
  for (size_t i = 0; i < count; ++i) {
    const std::string& name = names[i];
    const engine::Vector3 pos{positions[i].x, positions[i].y, positions[i].z};
    for (engine::Transform* container : {endless, endlessStuff, endlessObstacles, endlessCoins})
      if (engine::Transform* object = ChildNamed(container, name)) {
        object->SetPosition(pos);
        object->GetGameObject().SetActive(true);
        activePoolEndless.push_back(object);
      }
    // A piece takes only x from the record: saved at (40, 2, 0) and standing at (0, 5, 3), it
    // moves to (40, 5, 3). It stays out of activePoolEndless because saving reads the pieces from
    // endlessBg and would otherwise write them twice.
    if (engine::Transform* piece = ChildNamed(endlessBg, name)) {
      const engine::Vector3 at = piece->Position();
      piece->SetPosition({pos.x, at.y, at.z});
      piece->GetGameObject().SetActive(true);
    }
    // endlessTv is a single object and not a container, so its own name is compared.
    if (endlessTv && endlessTv->GetGameObject().name == name) {
      activePoolEndless.push_back(endlessTv);
      endlessTv->SetPosition(pos);
      endlessTv->GetGameObject().SetActive(true);
    }
  }

  if (!lastEndlessThrustedPlatform) {
    // Nothing to put the weapon on: the level starts afresh, the totals stay.
    engine::Log::Warning("[EndlessGeneration] the saved last platform \"" + playerData.lastEndlessThrustedPlatformName +
                         "\" is not in the scene: a new level starts");
    // ResetData zeroes these two totals in the manager's record, so they are copied before the
    // call and put back after it. The row shown by the loop above is hidden again by the same
    // call.
    const int totalObjects = playerData.endlessTotalObjects;
    const int throws = playerData.endleesThrows;
    ResetData();
    playerData.endlessTotalObjects = totalObjects;
    playerData.endleesThrows = throws;
    return;
  }
  SpawnGoldenBag(false);
}

// Hides the row and gives its objects back to their pools: coins by their parent, the others
// through PoolOf. Before the pools are prepared, objects are only hidden.
void EndlessGeneration::ClearRow() {
  for (engine::Transform* object : activePoolEndless) {
    object->GetGameObject().SetActive(false);
    if (!poolsPrepared) continue;
    // The search keeps an object that is already in its pool from being added again, since a
    // second entry could let it be drawn twice. An object without a pool is just hidden.
    if (object->Parent() == endlessCoins) endlessCoinsPool.Return(object);
    else if (auto* pool = PoolOf(object); pool && std::find(pool->begin(), pool->end(), object) == pool->end())
      pool->push_back(object);
  }
  activePoolEndless.clear();
  if (endlessGoldenBag) endlessGoldenBag->GetGameObject().SetActive(false);
  spawnedGoldenBag = false;
}

// Takes the generator back to its state before the first landing. With the count at 0 and no last
// platform, SaveEndlessParams writes nothing until play has moved on again.
void EndlessGeneration::ResetData() {
  genCountEndless = 0;
  if (GameManager* gm = gameManager_ ? gameManager_ : ServiceProvider::GameManager(); gm && gm->pdCollector) {
    gm->Data().endlessTotalObjects = 0;
    gm->Data().endleesThrows = 0;
  }
  prevPosEndless.reset();
  endlessThrustCountFromGoldenBag = goldenBugRepeatOffset;
  ClearRow();
  endlessGoldenBagPlatforms.clear();
  lastEndlessThrustedPlatform = nullptr;
  endlessNextThrustRange = 0;
  levelChanged = false;
}

}  // namespace thunk
