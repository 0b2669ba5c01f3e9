/*
 * Turns the JSON of "Props/<Name>" into game objects and gives each known prop its behaviour and
 * animations. Build copies a prefab's root and passes it to BuildNode, which creates the node and
 * calls itself for the children; BuildProp and BuildCoin then add components and fill them from
 * the prefab's "tuning". Data is read through one cache, and the animator controllers are made
 * once and shared by all props of a kind. BuildCoinPools creates the "CoinTarget" object that
 * BuildProp looks up by name, so it has to run first if coins built by BuildProp are to have a
 * target.
 */
#include "scene/PropsBuilder.h"

#include <map>

#include "core/hub/ClassProvider.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "play/PlatformControl.h"
#include "engine/resources/Resources.h"
#include "modes/endless/EndlessGeneration.h"
#include "modes/race/RaceGeneration.h"
#include "modes/trees/DroneControl.h"
#include "modes/trees/TreesGeneration.h"
#include "play/CameraControl.h"
#include "props/CoinControl.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "props/BeesControl.h"
#include "props/CaterpillarMove.h"
#include "props/EggControl.h"
#include "props/GrassControll.h"
#include "props/KnotControl.h"
#include "props/LeafsControl.h"
#include "props/MarioCoinsControl.h"
#include "props/MarioControl.h"
#include "props/TntControl.h"
#include "scene/ParticlesBuilder.h"
#include "scene/SceneData.h"

namespace thunk::scene {

using namespace data;

namespace {

// Each prefab's data, read once; entries stay where they are, so references stay valid.
const engine::Json& Prefab(const std::string& name) {
  static const engine::Json empty = engine::Json::object();
  static std::map<std::string, engine::Json> loaded;
  // Only successful loads are stored. A missing file, or one whose top level is not an object, is
  // tried and logged again on each request, and the caller gets the shared empty object.
  if (auto it = loaded.find(name); it != loaded.end()) return it->second;
  auto json = engine::Resources::LoadJson("Props/" + name);
  if (!json || !json->is_object()) {
    engine::Log::Error("[PropsBuilder] Props/" + name + " is missing");
    return empty;
  }
  return loaded.emplace(name, std::move(*json)).first->second;
}

void Place(engine::Transform& t, const engine::Json& j) {
  t.SetLocalPosition(Vec3(j, "position"));
  t.SetLocalEulerAngles(Vec3(j, "rotation"));
  // Scale falls back to one, so a node that gives none keeps its size instead of collapsing to
  // nothing.
  t.SetLocalScale(Vec3(j, "scale", engine::Vector3::One()));
}

using engine::AnimatedProperty;
using engine::AnimationCurve;

engine::AnimationTrack Track(std::string path, AnimatedProperty property, AnimationCurve curve) {
  return {std::move(path), property, std::move(curve)};
}

// A controller whose states each play one clip; a trigger of a state's name (lower case)
// enters it from any state, and a state with `back` returns to the first when its clip ends.
struct StateSpec {
  const char* name;
  // Null for a state with no trigger of its own: it is entered as the default state or when
  // another state returns to it.
  const char* trigger;
  std::vector<engine::AnimationTrack> tracks;
  bool back = false;
};

// The specs must hold at least one entry, since the first is both the default state and the one
// that `back` states return to. Put the resting state first.
std::shared_ptr<const engine::AnimatorController> Controller(const char* name, std::vector<StateSpec> specs) {
  engine::AnimatorController c;
  c.name = name;
  for (auto& spec : specs) {
    if (spec.trigger) {
      c.parameters.push_back({.name = spec.trigger});
      // The empty `from` stands for any state, so the trigger works whatever is playing.
      c.transitions.push_back({.from = "", .to = spec.name, .conditions = {{.parameter = spec.trigger}}});
    }
    c.states.push_back({.name = spec.name, .clip = engine::AnimationClip::Create({.name = spec.name, .tracks = spec.tracks})});
    // Exit time 1 is the end of the clip, so the state plays through once before it goes back.
    if (spec.back) c.transitions.push_back({.from = spec.name, .to = specs.front().name, .hasExitTime = true, .exitTime = 1});
  }
  c.defaultState = specs.front().name;
  return engine::AnimatorController::Create(std::move(c));
}

// Straight lines between keys: {{0, 0}, {0.15, 1.2}, {0.3, 0}} passes 0.6 at 0.075 s on the way
// up.
AnimationCurve Keys(std::initializer_list<engine::Keyframe> keys) {
  AnimationCurve curve(keys);
  curve.SetLinearTangents();
  return curve;
}

// "right" makes the model hop 1.2 up and back in 0.3 s with a squash and stretch, "left" tilts it
// by 12 degrees. Both clips end on the resting values (height 0, scale 1, tilt 0), which matters
// because Idle drives the height only. The prefab needs a child called "Model" for the tracks to
// find.
std::shared_ptr<const engine::AnimatorController> FigureController() {
  static const auto c = Controller(
      "Figure", {{"Idle", nullptr, {Track("Model", AnimatedProperty::LocalPositionY, AnimationCurve::Constant(0, 0.1f, 0))}},
                 {"Right", "right",
                  {Track("Model", AnimatedProperty::LocalPositionY, Keys({{0, 0}, {0.15f, 1.2f}, {0.3f, 0}})),
                   Track("Model", AnimatedProperty::LocalScaleY, Keys({{0, 1}, {0.08f, 0.8f}, {0.2f, 1.1f}, {0.3f, 1}}))},
                  true},
                 {"Left", "left", {Track("Model", AnimatedProperty::LocalEulerZ, Keys({{0, 0}, {0.1f, 12}, {0.3f, 0}}))}, true}});
  return c;
}

// The track paths are empty because BuildProp puts this animator on the "Handle" child itself, not
// on the detonator's root. The heights 0.4 (pressed) and 1.2 (raised) are shared by the clips:
// Down starts at 1.2, where Up ends, so change them together.
std::shared_ptr<const engine::AnimatorController> HandleController() {
  static const auto c = Controller(
      "DetonatorHandle",
      {{"Up", "up", {Track("", AnimatedProperty::LocalPositionY, Keys({{0, 0.4f}, {0.25f, 1.2f}}))}},
       {"Down", "down", {Track("", AnimatedProperty::LocalPositionY, Keys({{0, 1.2f}, {0.12f, 0.4f}, {0.2f, 0.4f}}))}},
       {"Ready", "ready", {Track("", AnimatedProperty::LocalPositionY, Keys({{0, 1.2f}, {0.15f, 1.5f}, {0.3f, 1.2f}, {0.45f, 1.4f}, {0.6f, 1.2f}}))}, true}});
  return c;
}

// Fall has no way back by itself: the nest drops 14 units in 0.8 s while tilting to 70 degrees, is
// switched off at the end and stays so until "ready". Hang therefore writes all three animated
// properties, Active included; a property left out there would not be restored for the next use.
std::shared_ptr<const engine::AnimatorController> NestController() {
  static const auto c = Controller(
      "BeesNest",
      {{"Hang", "ready",
        {Track("Model", AnimatedProperty::Active, AnimationCurve::Constant(0, 0.1f, 1)),
         Track("Model", AnimatedProperty::LocalPositionY, AnimationCurve::Constant(0, 0.1f, 0)),
         Track("Model", AnimatedProperty::LocalEulerZ, AnimationCurve::Constant(0, 0.1f, 0))}},
       {"Fall", "fall",
        {Track("Model", AnimatedProperty::LocalPositionY, AnimationCurve::EaseInOut(0, 0, 0.8f, -14)),
         Track("Model", AnimatedProperty::LocalEulerZ, Keys({{0, 0}, {0.8f, 70}})),
         Track("Model", AnimatedProperty::Active, Keys({{0, 1}, {0.79f, 1}, {0.8f, 0}}))}}});
  return c;
}

// The wobble dies down through 10, -8, 4 and 0 degrees in 0.3 s. It ends on tilt 0 and scale 1, so
// the return to Still, which drives the tilt only, leaves no distortion.
std::shared_ptr<const engine::AnimatorController> EggController() {
  static const auto c = Controller(
      "Egg", {{"Still", nullptr, {Track("Model", AnimatedProperty::LocalEulerZ, AnimationCurve::Constant(0, 0.1f, 0))}},
              {"Action", "action",
               {Track("Model", AnimatedProperty::LocalEulerZ, Keys({{0, 0}, {0.06f, 10}, {0.14f, -8}, {0.22f, 4}, {0.3f, 0}})),
                Track("Model", AnimatedProperty::LocalScaleY, Keys({{0, 1}, {0.06f, 0.9f}, {0.16f, 1.05f}, {0.3f, 1}}))},
               true}});
  return c;
}

// Looks at direct children only and takes the first exact match. Null when there is none, so
// callers check the result or pass the null on.
engine::Transform* ChildNamed(engine::GameObject& g, const char* name) {
  for (engine::Transform* child : g.GetTransform().Children())
    if (child->GetGameObject().name == name) return child;
  return nullptr;
}

}  // namespace

engine::GameObject* PropsBuilder::BuildNode(const engine::Json& node, engine::Transform* parent,
                                            const std::string& owner) {
  const std::string name = node.value("name", "Node");
  engine::GameObject* object = world_.CreateGameObject(name, parent);
  object->SetActive(false);
  object->tag = node.value("tag", "Untagged");
  object->layer = node.value("layer", 0);
  Place(object->GetTransform(), node);
  // Names the node for the mesh and collider helpers; a "Model" under the root "Egg" of prefab
  // "Egg" becomes "Egg/Egg/Model".
  const std::string path = owner + "/" + name;
  if (const auto it = node.find("mesh"); it != node.end()) AddMeshRenderer(*object, *it, path);
  if (const auto it = node.find("meshes"); it != node.end() && it->is_array()) {
    int n = 0;
    for (const auto& m : *it) {
      // The counter advances for named parts too, because the default is worked out before the
      // lookup. An unnamed third part of "Model" is "ModelPart2" even if the first two have names.
      engine::GameObject* part = world_.CreateGameObject(m.value("name", name + "Part" + std::to_string(n++)),
                                                         &object->GetTransform());
      Place(part->GetTransform(), m);
      AddMeshRenderer(*part, m, path);
    }
  }
  if (const auto it = node.find("body"); it != node.end() && it->is_object()) {
    // Mass and drags left out of the data keep the engine's defaults, but a body is kinematic
    // unless the data says otherwise, so an empty "body" is not moved by gravity.
    engine::RigidbodyDef body;
    body.mass = Float(*it, "mass", body.mass);
    body.isKinematic = it->value("kinematic", true);
    body.useGravity = it->value("gravity", true);
    body.drag = Float(*it, "drag", body.drag);
    body.angularDrag = Float(*it, "angularDrag", body.angularDrag);
    object->AddComponent<engine::Rigidbody>(body);
  }
  if (const auto it = node.find("colliders"); it != node.end() && it->is_array())
    for (const auto& c : *it) AddCollider(*object, c, path);
  if (const auto it = node.find("particles"); it != node.end() && it->is_object())
    object->AddComponent<engine::ParticleSystem>(ParticleDefOf(*it));
  // A surface a weapon may stick into.
  if (node.value("platform", false)) object->AddComponent<PlatformControl>()->width = Float(node, "width", 0);
  // Children are built while this node is still hidden, so a child whose own flag is active does
  // not come to life ahead of its parent.
  if (const auto it = node.find("children"); it != node.end() && it->is_array())
    for (const auto& child : *it) BuildNode(child, &object->GetTransform(), path);
  // Built hidden so no component wakes before its settings are in; a prefab's root stays
  // hidden until it is placed, its children take their own flag.
  object->SetActive(node.value("active", true));
  return object;
}

engine::GameObject* PropsBuilder::Build(const std::string& prefab, engine::Transform* parent, const std::string& name) {
  const engine::Json& data = Prefab(prefab);
  if (!data.contains("root")) return nullptr;
  // A copy, because Prefab returns the shared cached data; writing the name and the flag there
  // would change every later build of this prefab.
  engine::Json root = data["root"];
  if (!name.empty()) root["name"] = name;
  root["active"] = false;
  return BuildNode(root, parent, prefab);
}

CoinControl* PropsBuilder::BuildCoin(engine::Transform* parent, const std::string& name, CoinsType type,
                                     engine::Transform* target) {
  engine::GameObject* object = Build("Coin", parent, name);
  if (!object) return nullptr;
  // Anything the tuning leaves out keeps the component's own default; the two curves have theirs
  // here, 0.6 s for the flight and 0.3 s for the scale.
  const engine::Json tuning = Prefab("Coin").value("tuning", engine::Json::object());
  auto* coin = object->AddComponent<CoinControl>();
  coin->coinsType = type;
  coin->cost = tuning.value("cost", coin->cost);
  coin->scaleFactor = Float(tuning, "scaleFactor", coin->scaleFactor);
  coin->moveCurve = Curve(tuning, "moveCurve", engine::AnimationCurve::EaseInOut(0, 0, 0.6f, 1));
  coin->scaleCurve = Curve(tuning, "scaleCurve", engine::AnimationCurve::EaseInOut(0, 0, 0.3f, 1));
  coin->targetMoveTransform = target;
  return coin;
}

engine::GameObject* PropsBuilder::BuildProp(const std::string& prefab, engine::Transform* parent,
                                            engine::Vector3 position) {
  // Null when no "CoinTarget" exists yet; coins are still built then, but without a place to fly
  // to.
  engine::GameObject* target = world_.Find("CoinTarget");
  engine::Transform* to = target ? &target->GetTransform() : nullptr;
  if (prefab == "Coin") {
    CoinControl* coin = BuildCoin(parent, "Coin", CoinsType::Endless, to);
    if (coin) coin->GetTransform().SetLocalPosition(position);
    return coin ? &coin->GetGameObject() : nullptr;
  }
  engine::GameObject* object = Build(prefab, parent);
  if (!object) return nullptr;
  // Replaces the position in the prefab's root node; its rotation and scale remain.
  object->GetTransform().SetLocalPosition(position);
  const engine::Json tuning = Prefab(prefab).value("tuning", engine::Json::object());
  if (prefab == "Figure") {
    object->AddComponent<engine::Animator>()->SetController(FigureController());
    auto* figure = object->AddComponent<MarioControl>();
    if (engine::Transform* left = ChildNamed(*object, "left")) figure->left = left->GetGameObject().GetComponent<engine::Collider>();
    if (engine::Transform* right = ChildNamed(*object, "right")) figure->right = right->GetGameObject().GetComponent<engine::Collider>();
    figure->coinsPool = ChildNamed(*object, "Coins");
    // Each child of "Coins" becomes one coin of the figure, so the prefab's data sets their
    // number. A figure without that child skips the loop.
    for (int i = 0; figure->coinsPool && i < figure->coinsPool->ChildCount(); ++i) {
      auto* coin = figure->coinsPool->GetChild(i)->GetGameObject().AddComponent<MarioCoinsControl>();
      coin->cost = tuning.value("cost", coin->cost);
      coin->riseHeight = Float(tuning, "riseHeight", coin->riseHeight);
      coin->moveCurve = Curve(tuning, "moveCurve", AnimationCurve::EaseInOut(0, 0, 0.45f, 1));
      coin->targetMoveTransform = to;
    }
  } else if (prefab == "Detonator") {
    auto* tnt = object->AddComponent<TntControl>();
    tnt->touchSens = Float(tuning, "touchSens", tnt->touchSens);
    tnt->collider = object->GetComponent<engine::Collider>();
    // Handle and explosion are optional: if the prefab lacks one, the matching field is left as
    // the component set it.
    if (engine::Transform* handle = ChildNamed(*object, "Handle")) {
      tnt->handleAnimator = handle->GetGameObject().AddComponent<engine::Animator>();
      tnt->handleAnimator->SetController(HandleController());
    }
    if (engine::Transform* explosion = ChildNamed(*object, "Explosion")) tnt->particlesGo = &explosion->GetGameObject();
  } else if (prefab == "Leaves") {
    // The fallback curve is a constant 0 over half a second.
    object->AddComponent<LeafsControl>()->curve = Curve(tuning, "curve", AnimationCurve::Constant(0, 0.5f, 0));
  } else if (prefab == "Grass") {
    object->AddComponent<GrassControll>()->curve = Curve(tuning, "curve", AnimationCurve::Constant(0, 0.5f, 0));
  } else if (prefab == "Caterpillar") {
    auto* caterpillar = object->AddComponent<CaterpillarMove>();
    caterpillar->endOffset = Vec3(tuning, "endOffset", caterpillar->endOffset);
    caterpillar->speed = Float(tuning, "speed", caterpillar->speed);
  } else if (prefab == "BeesNest") {
    // NestController moves the child "Model", while "Bees" is handed over separately, so the
    // particles must not sit under "Model" if they are to outlast its switching off.
    object->AddComponent<engine::Animator>()->SetController(NestController());
    object->AddComponent<BeesControl>()->particles = ChildNamed(*object, "Bees");
  } else if (prefab == "Knot") {
    object->AddComponent<KnotControl>()->knot = ChildNamed(*object, "KnotBody");
  } else if (prefab == "Egg") {
    object->AddComponent<engine::Animator>()->SetController(EggController());
    object->AddComponent<EggControl>();
  }
  return object;
}

std::vector<engine::GameObject*> PropsBuilder::BuildTestLevel(engine::Transform* parent, engine::Vector3 centre) {
  std::vector<engine::GameObject*> out;
  const engine::Json& level = Prefab("PropsTestLevel");
  const auto props = level.find("props");
  if (props == level.end() || !props->is_array()) return out;
  for (const auto& p : *props) {
    // Positions in the data are offsets: with centre (10, 0, 0), a prop at (2, 1, 0) lands at (12,
    // 1, 0). A prop that cannot be built is skipped, so the result may be shorter than the list.
    engine::GameObject* prop = BuildProp(p.value("prefab", ""), parent, centre + Vec3(p, "position"));
    if (!prop) continue;
    prop->SetActive(true);
    out.push_back(prop);
  }
  return out;
}

void PropsBuilder::BuildCoinPools(ClassProvider& provider) {
  const engine::Json& data = Prefab("Coin");
  CameraControl* camera = provider.cameraControl.Get();
  engine::Transform* rig = camera ? camera->moovingTransform : nullptr;
  // Under the camera's moving transform the target travels with the view. With no camera the
  // parent is null and the target stays put in the world.
  engine::GameObject* target = world_.CreateGameObject("CoinTarget", rig);
  target->GetTransform().SetLocalPosition(Vec3(data, "target", {-16, 40, 0}));

  const engine::Json pools = data.value("pools", engine::Json::object());
  // Falls back to a null parent when the mode or its level is absent, so a container is created in
  // either case.
  auto container = [&](ModeGeneration* generation, const char* name) -> engine::Transform* {
    engine::Transform* parent = generation && generation->level.Get() ? &generation->level->GetTransform() : nullptr;
    return &world_.CreateGameObject(name, parent)->GetTransform();
  };
  // Names are numbered from zero, "EndlessCoin0", "EndlessCoin1" and so on; a count of zero, the
  // default for a pool missing from the data, adds nothing.
  auto fill = [&](engine::Transform* box, const char* prefix, int count, CoinsType type) {
    for (int i = 0; i < count; ++i)
      BuildCoin(box, std::string(prefix) + std::to_string(i), type, &target->GetTransform());
  };
  if (EndlessGeneration* endless = provider.endlessGeneration.Get()) {
    engine::Transform* box = endless->endlessCoins ? endless->endlessCoins : container(endless, "EndlessCoins");
    fill(box, "EndlessCoin", pools.value("Endless", 0), CoinsType::Endless);
    // The pool is prepared from the box, so the coins have to be in it by this point.
    endless->endlessCoinsPool.Prepare(*box);
    // Leaves room for the active entries, the coins in the box and 64 more, so adding coins in
    // play need not reallocate: with 40 coins and an empty list that is 104. Coins already in an
    // existing box are counted too.
    endless->activePoolEndless.reserve(endless->activePoolEndless.size() + box->ChildCount() + 64);
  }
  if (RaceGeneration* race = provider.raceGeneration.Get()) {
    engine::Transform* box = race->raceCoins ? race->raceCoins : container(race, "RaceCoins");
    fill(box, "RaceCoin", pools.value("Race", 0), CoinsType::Race);
    race->raceCoinsPool.Prepare(*box);
    race->activePoolRace.reserve(race->activePoolRace.size() + box->ChildCount() + 64);
  }
  if (DroneControl* drone = provider.droneControl.Get()) {
    // Unlike the two rows above, the drone always gets a new container, placed in the level of the
    // Trees mode and also kept by the drone.
    engine::Transform* box = container(provider.treesGeneration.Get(), "DroneCoins");
    fill(box, "DroneCoin", pools.value("Trees", 0), CoinsType::Trees);
    drone->freeCoinsPool.Prepare(*box);
    drone->coinsContainerTransfrom = box;
    drone->activeCoinsPool.reserve(box->ChildCount());
  }
}

}  // namespace thunk::scene
