#include "scene/FightBuilder.h"

#include <string>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/Resources.h"
#include "modes/fight/FightGeneration.h"
#include "modes/fight/FightPositionCounter.h"
#include "play/bots/BotsManager.h"
#include "scene/LevelBuilder.h"
#include "scene/SceneData.h"
#include "scene/WeaponBuilder.h"

namespace thunk::scene {

namespace {

engine::GameObject* Place(LevelBuilder& builder, engine::Transform* root, const std::string& name,
                          const engine::Json& p, const engine::Json& kinds, const std::string& owner) {
  static const engine::Json empty = engine::Json::object();
  const std::string kindName = p.is_object() ? p.value("kind", "") : "";
  const engine::Json* kind = kinds.is_object() && kinds.contains(kindName) ? &kinds[kindName] : nullptr;
  if (!kind) engine::Log::Error("[FightBuilder] " + owner + ": unknown platform kind \"" + kindName + "\"");
  return builder.BuildPlatform(root, name, kind ? *kind : empty, data::Float(p, "x", 0), data::Float(p, "y", 0),
                               data::Float(p, "baseAngle", 0));
}

}  // namespace

void BuildFightLevels(engine::World& world, engine::Transform* root, const engine::Json& kinds,
                      FightGeneration& generation) {
  auto file = engine::Resources::LoadJson("Fight/FightLevels");
  const engine::Json* list = file && file->is_object() && file->contains("levels") ? &(*file)["levels"] : nullptr;
  if (!list || !list->is_array()) {
    engine::Log::Error("[FightBuilder] Fight/FightLevels has no \"levels\" list: Fight has no levels");
    return;
  }
  LevelBuilder builder(world);
  for (size_t i = 0; i < list->size(); ++i) {
    const engine::Json& l = (*list)[i];
    const std::string name = "FightLevel" + std::to_string(i);
    const engine::Json* platforms = l.is_object() && l.contains("platforms") ? &l["platforms"] : nullptr;
    if (!platforms || !platforms->is_array() || platforms->empty() || !l.contains("goal")) {
      engine::Log::Error("[FightBuilder] " + name + " needs platforms and a goal: skipped");
      continue;
    }
    engine::GameObject* level = world.CreateGameObject(name, root);
    engine::GameObject* container = world.CreateGameObject("Platforms", &level->GetTransform());
    FightGeneration::FightLevel entry;
    entry.level = level;
    for (size_t k = 0; k < platforms->size(); ++k) {
      engine::GameObject* platform = Place(builder, &container->GetTransform(), "Platform" + std::to_string(k),
                                           (*platforms)[k], kinds, name);
      if (k == 0) entry.startObject = platform;
    }
    engine::GameObject* goal = Place(builder, &level->GetTransform(), "Goal", l["goal"], kinds, name);
    entry.finalObjectCollider = goal->GetComponent<engine::Collider>();
    builder.BuildProps(&level->GetTransform(), l.value("props", engine::Json::array()), name);
    level->SetActive(false);
    generation.levels.push_back(entry);
  }
  // Until a level is built the generator shows the first.
  if (!generation.levels.empty()) generation.level = generation.levels[0].level;
  generation.ambientColor = data::ColorOf(*file, "ambient", generation.ambientColor);
}

void BuildBots(engine::World& world, engine::Transform* root, BotsManager& manager, FightPositionCounter* counter) {
  manager.fightPositionCounter = counter;
  auto file = engine::Resources::LoadJson("BotsData/Bots");
  if (!file || !file->is_object()) {
    engine::Log::Error("[FightBuilder] BotsData/Bots is missing: Fight has no opponents");
    return;
  }
  const engine::Json& d = *file;
  const int layer = d.value("layer", 12);
  const int playerLayer = d.value("playerLayer", 11);
  engine::PhysicsWorld::Of(world).IgnoreLayerCollision(layer, playerLayer);
  manager.difficultyCurve = data::Curve(d, "difficultyCurve", engine::AnimationCurve::Constant(0, 1, 50));
  manager.losingCurve = data::Curve(d, "losingCurve", engine::AnimationCurve::Constant(0, 1, 50));
  manager.lagTimeCurve = data::Curve(d, "lagTimeCurve", engine::AnimationCurve::Constant(0, 1, 1.5f));
  WeaponBuilder weapons(world);
  if (const auto it = d.find("bots"); it != d.end() && it->is_array())
    for (const engine::Json& bot : *it) {
      const std::string name = bot.is_object() ? bot.value("weapon", "") : "";
      auto weapon = engine::Resources::LoadJson("Weapons/" + name);
      engine::GameObject* built = weapon ? weapons.BuildBot(*weapon, bot, layer, root) : nullptr;
      if (!built) engine::Log::Error("[FightBuilder] bot " + std::to_string(manager.bots.size()) +
                                     ": no weapon \"" + name + "\", its level plays without an opponent");
      manager.bots.emplace_back(built);
    }
}

}  // namespace thunk::scene
