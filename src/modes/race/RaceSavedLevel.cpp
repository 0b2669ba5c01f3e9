// The Race level in the player records: the row's objects and the background by name and
// world position, the running edge and the platform count.
#include <algorithm>
#include <string>

#include "core/records/PlayerDataU2.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "modes/race/RaceGeneration.h"

namespace thunk {

namespace {

// Looks at direct children only and returns the first match, so names must be unique within a
// container for a saved object to be found again. A null container gives null.
engine::Transform* ChildNamed(engine::Transform* container, const std::string& name) {
  if (!container) return nullptr;
  for (engine::Transform* child : container->Children())
    if (child->GetGameObject().name == name) return child;
  return nullptr;
}

bool Named(const engine::Transform* t, const std::string& name) { return t && t->GetGameObject().name == name; }

}  // namespace

// Without a landing or a counted platform the record keeps what it held. Otherwise two parallel
// lists are rewritten, where entry i of the names belongs to entry i of the positions.
void RaceGeneration::SaveRaceParams(PlayerDataU2& record) {
  if (!lastRaceThrustedPlatform || genCountRace == 0) return;
  const std::string& lastName = lastRaceThrustedPlatform->GetGameObject().name;
  // Written when a new platform was reached since the last save: a platform reused under the
  // same name further on still writes, a throw back onto the same one writes nothing.
  if (!levelChanged && record.lastRaceThrustedPlatformName == lastName) return;
  levelChanged = false;
  record.genCountRace = genCountRace;
  record.prevPosRace = JsonNullableFloat(prevPosRace);
  record.lastRaceThrustedPlatformName = lastName;
  record.activePoolRaceName.clear();
  record.activePoolRacePos.clear();
  for (engine::Transform* object : activePoolRace) {
    record.activePoolRaceName.push_back(object->GetGameObject().name);
    record.activePoolRacePos.emplace_back(object->Position());
  }
  // The background follows the row in the same lists. Its positions are stored too, but the load
  // uses only the names and lays the pieces out afresh.
  if (raceBg)
    for (engine::Transform* piece : raceBg->Children()) {
      record.activePoolRaceName.push_back(piece->GetGameObject().name);
      record.activePoolRacePos.emplace_back(piece->Position());
    }
}

void RaceGeneration::LoadRaceParams(PlayerDataU2& record) {
  genCountRace = record.genCountRace;
  // A count of zero or less means no saved level, and nothing else in the record is read.
  if (genCountRace <= 0) {
    genCountRace = 0;
    return;
  }
  ReserveLists();
  prevPosRace = record.prevPosRace.ToOptional();
  const std::string& lastName = record.lastRaceThrustedPlatformName;
  lastRaceThrustedPlatform = ChildNamed(race, lastName);
  // A match among the fixed pieces wins over one among the ordinary platforms.
  if (engine::Transform* fixed = ChildNamed(raceNotRandom, lastName)) lastRaceThrustedPlatform = fixed;

  const auto& names = record.activePoolRaceName;
  const auto& positions = record.activePoolRacePos;
  if (names.size() != positions.size())
    engine::Log::Warning("[RaceGeneration] the saved level has " + std::to_string(names.size()) + " names and " +
                         std::to_string(positions.size()) + " positions: the first " +
                         std::to_string(std::min(names.size(), positions.size())) + " are restored");
  const size_t count = std::min(names.size(), positions.size());
  activePoolRace.clear();
  for (size_t i = 0; i < count; ++i) {
    const std::string& name = names[i];
    const engine::Vector3 pos{positions[i].x, positions[i].y, positions[i].z};
    // The search goes on after a match, so a name must not occur in two of these containers, or
    // both objects would enter the row at the same position.
    for (engine::Transform* container : {race, raceStuff, raceObstacles, raceCoins})
      if (engine::Transform* object = ChildNamed(container, name)) {
        activePoolRace.push_back(object);
        object->SetPosition(pos);
        object->GetGameObject().SetActive(true);
      }
    // Background pieces are only shown here. They never join the row, and they get their places
    // after the last platform is known.
    if (engine::Transform* piece = ChildNamed(raceBg, name)) piece->GetGameObject().SetActive(true);
    // The TV and target may also have been found by the container search above, so the row is
    // checked to keep either from entering twice.
    for (engine::Transform* fixed : {raceTv, raceTarget})
      if (Named(fixed, name) && std::find(activePoolRace.begin(), activePoolRace.end(), fixed) == activePoolRace.end()) {
        activePoolRace.push_back(fixed);
        fixed->SetPosition(pos);
        fixed->GetGameObject().SetActive(true);
      }
  }

  if (!lastRaceThrustedPlatform) {
    // Nothing to put the weapon on: what the load showed goes, and a fresh level starts.
    engine::Log::Warning("[RaceGeneration] the saved last platform \"" + lastName +
                         "\" is not in the scene: a new level starts");
    // Clearing the row hides the objects restored above, so this must come after the restoring
    // loop has listed them.
    ResetData();
    return;
  }
  if (raceBg) {
    // Pieces are laid in child order from behind the last platform. With a platform at x = 400, a
    // reset distance of 150 and an offset of 100, they stand at 250, 350, 450 and so on.
    const float x0 = lastRaceThrustedPlatform->Position().x - raceBgResetDistance;
    int k = 0;
    for (engine::Transform* piece : raceBg->Children())
      piece->SetPosition({x0 + static_cast<float>(k++) * raceBgOffset, 0, 0});
  }
}

void RaceGeneration::ClearRow() {
  for (engine::Transform* object : activePoolRace) {
    object->GetGameObject().SetActive(false);
    // Adding objects now would list them twice, once here and once when the pools are made.
    if (!poolsPrepared) continue;  // the pools take every hidden child when they are made
    // Coins go back through their own pool type. Other objects join the pool of their parent
    // container unless already in it, and those without a pool are only hidden.
    if (object->Parent() == raceCoins) raceCoinsPool.Return(object);
    else if (auto* pool = PoolOf(object); pool && std::find(pool->begin(), pool->end(), object) == pool->end())
      pool->push_back(object);
  }
  activePoolRace.clear();
}

// With no last platform and a zero count, SaveRaceParams returns early, so a reset alone does not
// overwrite the record's level.
void RaceGeneration::ResetData() {
  prevPosRace.reset();
  genCountRace = 0;
  ClearRow();
  lastRaceThrustedPlatform = nullptr;
  raceNextThrustRange = 0;
  levelChanged = false;
}

}  // namespace thunk
