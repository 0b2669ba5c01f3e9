#include "scene/PropsBuilder.h"

#include "core/hub/ClassProvider.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "modes/endless/EndlessGeneration.h"
#include "modes/race/RaceGeneration.h"
#include "modes/trees/DroneControl.h"
#include "modes/trees/TreesGeneration.h"
#include "play/CameraControl.h"
#include "props/CoinControl.h"
#include "scene/ParticlesBuilder.h"
#include "scene/SceneData.h"

namespace thunk::scene {

using namespace data;

namespace {

const engine::Json& Prefab(const std::string& name) {
  static engine::Json empty = engine::Json::object();
  static std::string lastName;
  static engine::Json last;
  if (name == lastName) return last;
  auto loaded = engine::Resources::LoadJson("Props/" + name);
  if (!loaded || !loaded->is_object()) {
    engine::Log::Error("[PropsBuilder] Props/" + name + " is missing");
    return empty;
  }
  lastName = name;
  last = std::move(*loaded);
  return last;
}

void Place(engine::Transform& t, const engine::Json& j) {
  t.SetLocalPosition(Vec3(j, "position"));
  t.SetLocalEulerAngles(Vec3(j, "rotation"));
  t.SetLocalScale(Vec3(j, "scale", engine::Vector3::One()));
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
  const std::string path = owner + "/" + name;
  if (const auto it = node.find("mesh"); it != node.end()) AddMeshRenderer(*object, *it, path);
  if (const auto it = node.find("meshes"); it != node.end() && it->is_array()) {
    int n = 0;
    for (const auto& m : *it) {
      engine::GameObject* part = world_.CreateGameObject(m.value("name", name + "Part" + std::to_string(n++)),
                                                         &object->GetTransform());
      Place(part->GetTransform(), m);
      AddMeshRenderer(*part, m, path);
    }
  }
  if (const auto it = node.find("body"); it != node.end() && it->is_object()) {
    engine::RigidbodyDef body;
    body.mass = Float(*it, "mass", body.mass);
    body.isKinematic = it->value("kinematic", true);
    body.useGravity = it->value("gravity", true);
    object->AddComponent<engine::Rigidbody>(body);
  }
  if (const auto it = node.find("colliders"); it != node.end() && it->is_array())
    for (const auto& c : *it) AddCollider(*object, c, path);
  if (const auto it = node.find("particles"); it != node.end() && it->is_object())
    object->AddComponent<engine::ParticleSystem>(ParticleDefOf(*it));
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
  engine::Json root = data["root"];
  if (!name.empty()) root["name"] = name;
  root["active"] = false;
  return BuildNode(root, parent, prefab);
}

CoinControl* PropsBuilder::BuildCoin(engine::Transform* parent, const std::string& name, CoinsType type,
                                     engine::Transform* target) {
  engine::GameObject* object = Build("Coin", parent, name);
  if (!object) return nullptr;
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

void PropsBuilder::BuildCoinPools(ClassProvider& provider) {
  const engine::Json& data = Prefab("Coin");
  CameraControl* camera = provider.cameraControl.Get();
  engine::Transform* rig = camera ? camera->moovingTransform : nullptr;
  engine::GameObject* target = world_.CreateGameObject("CoinTarget", rig);
  target->GetTransform().SetLocalPosition(Vec3(data, "target", {-16, 40, 0}));

  const engine::Json pools = data.value("pools", engine::Json::object());
  auto container = [&](ModeGeneration* generation, const char* name) -> engine::Transform* {
    engine::Transform* parent = generation && generation->level.Get() ? &generation->level->GetTransform() : nullptr;
    return &world_.CreateGameObject(name, parent)->GetTransform();
  };
  auto fill = [&](engine::Transform* box, const char* prefix, int count, CoinsType type) {
    for (int i = 0; i < count; ++i)
      BuildCoin(box, std::string(prefix) + std::to_string(i), type, &target->GetTransform());
  };
  if (EndlessGeneration* endless = provider.endlessGeneration.Get()) {
    engine::Transform* box = endless->endlessCoins ? endless->endlessCoins : container(endless, "EndlessCoins");
    fill(box, "EndlessCoin", pools.value("Endless", 0), CoinsType::Endless);
    endless->endlessCoinsPool.Prepare(*box);
    endless->activePoolEndless.reserve(endless->activePoolEndless.size() + box->ChildCount() + 64);
  }
  if (RaceGeneration* race = provider.raceGeneration.Get()) {
    engine::Transform* box = container(race, "RaceCoins");
    fill(box, "RaceCoin", pools.value("Race", 0), CoinsType::Race);
    race->raceCoinsPool.Prepare(*box);
    race->activePoolRace.reserve(race->activePoolRace.size() + box->ChildCount() + 64);
  }
  if (DroneControl* drone = provider.droneControl.Get()) {
    engine::Transform* box = container(provider.treesGeneration.Get(), "DroneCoins");
    fill(box, "DroneCoin", pools.value("Trees", 0), CoinsType::Trees);
    drone->freeCoinsPool.Prepare(*box);
    drone->coinsContainerTransfrom = box;
    drone->activeCoinsPool.reserve(box->ChildCount());
  }
}

}  // namespace thunk::scene
