/*
 * Writes what the two row modes hold at the moment into JSON objects. Both dump functions fetch
 * their generator from the provider, turn its active pool into an array through Row and give
 * single objects by name through NameOf. A mode with no generator yields an empty object, so a
 * reader must allow for missing keys.
 */
#include "scene/LevelRowDump.h"

#include <vector>

#include "core/PlayerDataCollectorModule.h"
#include "core/hub/ClassProvider.h"
#include "core/hub/GameManager.h"
#include "core/records/PlayerData.h"
#include "engine/animation/Animator.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "modes/endless/EndlessGeneration.h"
#include "modes/endless/EndlessPrizeCounterControl.h"
#include "modes/race/RaceGeneration.h"
#include "play/GamePlayModule.h"

namespace thunk::scene {

namespace {

// Output order is the vector's order. Each pointer is dereferenced without a test, so the pool may
// not hold a null entry.
engine::Json Row(const std::vector<engine::Transform*>& row) {
  engine::Json out = engine::Json::array();
  for (const engine::Transform* t : row) {
    const engine::Vector3 p = t->Position();
    out.push_back({{"name", t->GetGameObject().name}, {"x", p.x}, {"y", p.y}, {"z", p.z}});
  }
  return out;
}

// No object gives an empty string, so the key stays in the dump.
std::string NameOf(const engine::Transform* t) { return t ? t->GetGameObject().name : ""; }

}  // namespace

engine::Json DumpEndless(const ClassProvider& provider) {
  engine::Json out = engine::Json::object();
  const EndlessGeneration* endless = provider.endlessGeneration.Get();
  if (!endless) return out;
  out["row"] = Row(endless->activePoolEndless);
  out["lastPlatform"] = NameOf(endless->lastEndlessThrustedPlatform);
  out["thrustRange"] = endless->EndlessThrustRange();
  out["bagProgress"] = endless->GetDistanceToGoldenBug();
  out["bagRepeat"] = endless->endlessGoldenBagRepeat;
  const engine::Transform* bag = endless->endlessGoldenBag;
  out["bagShown"] = bag && bag->GetGameObject().ActiveInHierarchy();
  // The platform is found through the bag's parent; a missing bag and a bag with no parent both
  // give an empty name.
  out["bagPlatform"] = bag ? NameOf(bag->Parent()) : "";
  if (const GameManager* gm = provider.gameManager.Get()) {
    // Until the collector has records both totals are left out, instead of being shown as zeros.
    if (gm->pdCollector && gm->pdCollector->HasRecords()) {
      out["totalObjects"] = gm->Data().endlessTotalObjects;
      out["throws"] = gm->Data().endleesThrows;
    }
    if (const GamePlayModule* play = gm->gamePlayModule.Get())
      if (EndlessPrizeCounterControl* prize = play->endlessPrizeCounterControl.Get()) {
        out["prizeBars"] = prize->bars.Shown();
        out["prizeBarsState"] = prize->anim ? std::string(prize->anim->CurrentStateName()) : "";
      }
  }
  return out;
}

engine::Json DumpRace(const ClassProvider& provider) {
  engine::Json out = engine::Json::object();
  const RaceGeneration* race = provider.raceGeneration.Get();
  if (!race) return out;
  out["row"] = Row(race->activePoolRace);
  out["lastPlatform"] = NameOf(race->lastRaceThrustedPlatform);
  out["thrustRange"] = race->raceNextThrustRange;
  out["tv"] = NameOf(race->raceTv);
  return out;
}

}  // namespace thunk::scene
