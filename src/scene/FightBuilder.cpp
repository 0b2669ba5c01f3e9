/*
 * Turns the Fight data files into scene objects and records them in FightGeneration and
 * BotsManager. BuildFightLevels makes a hidden object for each usable level: Place builds the
 * platforms and then the goal, the win effect, props, coins and wires are hung on, and the
 * finished entry is appended to generation.levels. The mode's scenery and light follow, hidden
 * too. BuildBots sets up the layers and curves, then adds one slot per listed bot. A level without
 * platforms or a goal is logged and skipped, while an unknown platform kind or weapon is logged
 * and still takes its place in the order.
 */
#include "scene/FightBuilder.h"

#include <string>
#include <vector>

#include "engine/effects/ParticleSystem.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Light.h"
#include "engine/resources/Resources.h"
#include "modes/fight/FightCabelWireControl.h"
#include "modes/fight/FightCoinsControl.h"
#include "modes/fight/FightGeneration.h"
#include "modes/fight/FightPositionCounter.h"
#include "play/bots/BotsManager.h"
#include "scene/LevelBuilder.h"
#include "scene/ParticlesBuilder.h"
#include "scene/PropsBuilder.h"
#include "scene/QuestPropsBuilder.h"
#include "scene/SceneData.h"
#include "scene/WeaponBuilder.h"

namespace thunk::scene {

namespace {

// An unknown kind still yields a platform, built from an empty description, so the order of the
// container's children holds. The owner label grows on the way down: FightLevel2 becomes
// FightLevel2/Platform0.
engine::GameObject* Place(LevelBuilder& builder, engine::Transform* root, const std::string& name,
                          const engine::Json& p, const engine::Json& kinds, const std::string& owner) {
  static const engine::Json empty = engine::Json::object();
  const std::string kindName = p.is_object() ? p.value("kind", "") : "";
  // The contains test guards the index, so a missing name ends as a null kind. A p that is not an
  // object is looked up under the empty name.
  const engine::Json* kind = kinds.is_object() && kinds.contains(kindName) ? &kinds[kindName] : nullptr;
  if (!kind) engine::Log::Error("[FightBuilder] " + owner + ": unknown platform kind \"" + kindName + "\"");
  engine::GameObject* platform = builder.BuildPlatform(root, name, kind ? *kind : empty, data::Float(p, "x", 0),
                                                       data::Float(p, "y", 0), data::Float(p, "baseAngle", 0));
  // Parts and the quest trigger are read from the kind, so a platform of unknown kind gets
  // neither.
  if (kind) {
    builder.BuildProps(&platform->GetTransform(), kind->value("parts", engine::Json::array()), owner + "/" + name);
    if (kind->contains("questTrigger")) AddQuestTrigger(*platform, kind->value("questTrigger", ""), owner + "/" + name);
  }
  return platform;
}

// The goal's win effect, made its first child: a burst of gold and confetti over the goal.
void AddWinEffect(engine::World& world, engine::GameObject& goal, const engine::Json& effect) {
  engine::GameObject* win = world.CreateGameObject("WinEffect", &goal.GetTransform());
  win->GetTransform().SetLocalPosition(data::Vec3(effect, "position", {0, 2, 0}));
  win->AddComponent<engine::ParticleSystem>(ParticleDefOf(effect.value("particles", engine::Json::object())));
  // Every other child goes after it.
  std::vector<engine::Transform*> rest;
  // The children are copied to a list first, because the reparenting below changes the very list
  // this loop walks.
  for (engine::Transform* child : goal.GetTransform().Children())
    if (child != &win->GetTransform()) rest.push_back(child);
  for (engine::Transform* child : rest) {
    // Detaching before attaching again moves the child to the end. Done in the old order, this
    // turns A, B, WinEffect into WinEffect, A, B, so the parts keep their order among themselves.
    child->SetParent(nullptr, true);
    child->SetParent(&goal.GetTransform(), true);
  }
  win->SetActive(false);
}

// Puts one coin in the level per entry of coins. The position and cost come from the entry; the
// scale factor and curves come from tuning, which all coins share.
void AddCoins(engine::World& world, engine::GameObject& level, const engine::Json& coins, const engine::Json& tuning,
              engine::Transform* target, const std::string& owner) {
  if (!coins.is_array()) return;
  PropsBuilder props(world);
  int n = 0;
  for (const auto& c : coins) {
    // The counter moves on here, so the error text below uses n - 1 to name the same coin: the
    // first is FightCoin0 and is reported as coin 0.
    engine::GameObject* object = props.Build("Coin", &level.GetTransform(), "FightCoin" + std::to_string(n++));
    // The same prop is asked for each time, so one failed build ends the loop instead of trying
    // the rest.
    if (!object) return;
    object->GetTransform().SetPosition({data::Float(c, "x", 0), data::Float(c, "y", 0), data::Float(c, "z", 1)});
    auto* coin = object->AddComponent<FightCoinsControl>();
    coin->cost = c.value("cost", 1);
    // A cost out of range is reported but not changed: a coin of 7 stays in the level and is worth
    // 7.
    if (coin->cost < 1 || coin->cost > 5)
      engine::Log::Error("[FightBuilder] " + owner + ": coin " + std::to_string(n - 1) + " is worth " +
                         std::to_string(coin->cost) + ", not 1 to 5");
    coin->scaleFactor = data::Float(tuning, "scaleFactor", coin->scaleFactor);
    // Without tuning data the move eases from 0 to 1 over 0.6, and both scale curves do so over
    // 0.3.
    coin->moveCurve = data::Curve(tuning, "moveCurve", engine::AnimationCurve::EaseInOut(0, 0, 0.6f, 1));
    coin->scaleCurve = data::Curve(tuning, "scaleCurve", engine::AnimationCurve::EaseInOut(0, 0, 0.3f, 1));
    coin->mpScaleCurve = data::Curve(tuning, "mpScaleCurve", engine::AnimationCurve::EaseInOut(0, 0, 0.3f, 1));
    coin->targetMoveTransform = target;
    // Switched on last, once the cost, curves and target are all filled in.
    object->SetActive(true);
  }
}

void AddWires(engine::World& world, engine::GameObject& level, const engine::Json& wires) {
  if (!wires.is_array()) return;
  PropsBuilder props(world);
  int n = 0;
  for (const auto& w : wires) {
    engine::GameObject* object = props.Build("FightWire", &level.GetTransform(), "FightWire" + std::to_string(n++));
    if (!object) return;
    object->GetTransform().SetPosition({data::Float(w, "x", 0), data::Float(w, "y", 0), data::Float(w, "z", 1)});
    object->GetTransform().SetEulerAngles({0, 0, data::Float(w, "angle", 0)});
    auto* wire = object->AddComponent<FightCabelWireControl>();
    // The sparks are an optional child of the prop; without them ps is left as the component set
    // it.
    if (engine::Transform* sparks = object->GetTransform().Find("Sparks"))
      wire->ps = sparks->GetGameObject().GetComponent<engine::ParticleSystem>();
    object->SetActive(true);
  }
}

}  // namespace

void BuildFightLevels(engine::World& world, engine::Transform* root, const engine::Json& kinds,
                      FightGeneration& generation, engine::Transform* coinTarget) {
  auto file = engine::Resources::LoadJson("Fight/FightLevels");
  // The list points into the loaded file, so file has to stay alive for as long as the levels are
  // being read.
  const engine::Json* list = file && file->is_object() && file->contains("levels") ? &(*file)["levels"] : nullptr;
  // Returning here also leaves the ambient colour, scenery and light of generation untouched,
  // since they are set after the loop.
  if (!list || !list->is_array()) {
    engine::Log::Error("[FightBuilder] Fight/FightLevels has no \"levels\" list: Fight has no levels");
    return;
  }
  LevelBuilder builder(world);
  for (size_t i = 0; i < list->size(); ++i) {
    const engine::Json& l = (*list)[i];
    // The name counts entries in the data, not built levels: if entry 1 is skipped, FightLevel2
    // ends up at generation.levels[1].
    const std::string name = "FightLevel" + std::to_string(i);
    const engine::Json* platforms = l.is_object() && l.contains("platforms") ? &l["platforms"] : nullptr;
    // A non-null platforms pointer already proves that l is an object, so the goal test at the end
    // can query it. The list must not be empty because its first platform becomes the start.
    if (!platforms || !platforms->is_array() || platforms->empty() || !l.contains("goal")) {
      engine::Log::Error("[FightBuilder] " + name + " needs platforms and a goal: skipped");
      continue;
    }
    engine::GameObject* level = world.CreateGameObject(name, root);
    // Created before the props, coins and wires, which keeps it the level's first child.
    engine::GameObject* container = world.CreateGameObject("Platforms", &level->GetTransform());
    FightGeneration::FightLevel entry;
    entry.level = level;
    for (size_t k = 0; k < platforms->size(); ++k) {
      engine::GameObject* platform = Place(builder, &container->GetTransform(), "Platform" + std::to_string(k),
                                           (*platforms)[k], kinds, name);
      if (k == 0) entry.startObject = platform;
    }
    // The goal is the container's last child, so a stick there counts like any platform.
    engine::GameObject* goal = Place(builder, &container->GetTransform(), "Goal", l["goal"], kinds, name);
    // Has to come after Place, as the goal's parts must exist before they can be moved behind the
    // effect.
    AddWinEffect(world, *goal, file->value("winEffect", engine::Json::object()));
    // Taken from the goal object itself, not searched for among its parts.
    entry.finalObjectCollider = goal->GetComponent<engine::Collider>();
    builder.BuildProps(&level->GetTransform(), l.value("props", engine::Json::array()), name);
    AddCoins(world, *level, l.value("coins", engine::Json::array()), file->value("coin", engine::Json::object()),
             coinTarget, name);
    AddWires(world, *level, l.value("wires", engine::Json::array()));
    // Hidden once its contents are complete; the coins and wires are active in themselves and
    // appear when the level is switched on.
    level->SetActive(false);
    generation.levels.push_back(entry);
  }
  // Until a level is built the generator shows the first.
  if (!generation.levels.empty()) generation.level = generation.levels[0].level;
  // The present colour is the fallback, so a file without "ambient" changes nothing. The fight
  // colour starts out equal to it.
  generation.ambientColor = data::ColorOf(*file, "ambient", generation.ambientColor);
  generation.fightColor = generation.ambientColor;

  // Scenery and light belong to the mode rather than to a level, so they are built once, even if
  // the loop skipped every entry.
  engine::GameObject* scenery = world.CreateGameObject("FightScenery", root);
  builder.BuildProps(&scenery->GetTransform(), file->value("scenery", engine::Json::array()), "FightScenery");
  scenery->SetActive(false);
  generation.fightRootGo = scenery;
  const engine::Json light = file->value("light", engine::Json::object());
  engine::GameObject* lightObject = world.CreateGameObject("FightLight", root);
  lightObject->GetTransform().SetEulerAngles(data::Vec3(light, "rotation", {38, -28, 0}));
  auto* lamp = lightObject->AddComponent<engine::Light>();
  lamp->intensity = data::Float(light, "intensity", 0.2f);
  lamp->color = data::ColorOf(light, "color", engine::Color::White());
  lightObject->SetActive(false);
  generation.fightLight = lightObject;
}

void BuildBots(engine::World& world, engine::Transform* root, BotsManager& manager, FightPositionCounter* counter) {
  // Set before the file is read, so the manager has its counter even when there are no bots.
  manager.fightPositionCounter = counter;
  auto file = engine::Resources::LoadJson("BotsData/Bots");
  if (!file || !file->is_object()) {
    engine::Log::Error("[FightBuilder] BotsData/Bots is missing: Fight has no opponents");
    return;
  }
  const engine::Json& d = *file;
  const int layer = d.value("layer", 12);
  const int playerLayer = d.value("playerLayer", 11);
  // Ignoring this pair of layers lets bot and player weapons pass through each other. The numbers
  // default to 12 and 11.
  engine::PhysicsWorld::Of(world).IgnoreLayerCollision(layer, playerLayer);
  // The fallbacks are flat curves over 0 to 1: 50 for difficulty and losing, 1.5 for the lag time.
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
      // A failed bot is stored as null instead of being left out, so later bots keep their index:
      // if bot 1 fails, bot 2 is still manager.bots[2].
      manager.bots.emplace_back(built);
    }
}

}  // namespace thunk::scene
