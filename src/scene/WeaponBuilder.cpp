/*
 * Turns weapon data files into hidden weapon objects, for the player through Build and for
 * opponents through BuildBot. Both call BuildBody for the rigid body, parts, height trigger and
 * trail, then add their own control, its tuning, the landing windows and any special parts.
 * BuildBody fills a list of part names and colliders, and Windows uses it to tie each window to
 * its collider. BuildAll loads the whole catalogue and returns one transform per index.
 */
#include "scene/WeaponBuilder.h"

#include "engine/effects/TrailRenderer.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/resources/Resources.h"
#include "engine/object/GameObject.h"
#include "play/KnifeControl.h"
#include "play/bots/BotControl.h"
#include "scene/SceneData.h"
#include "scene/WeaponPartsBuilder.h"
#include "engine/json/Json.h"

namespace thunk::scene {

namespace {

constexpr int kShardLayer = 13;

// The tuning both weapon controls share.
template <class Control>
void TuneShared(Control& knife, const engine::Json& t) {
  using namespace data;
  // Each value falls back to what the control already holds. Tuning can therefore be applied in
  // layers, as BuildBot does, and a later layer changes only the keys it names.
  knife.minTrailSwipe = Float(t, "minTrailSwipe", knife.minTrailSwipe);
  knife.torqueRatio = Float(t, "torqueRatio", knife.torqueRatio);
  knife.particlesAmount = t.value("particlesAmount", knife.particlesAmount);
  knife.addAngle = Float(t, "addAngle", knife.addAngle);
  knife.vibrate = t.value("vibrate", knife.vibrate);
  knife.curve = Curve(t, "curve", knife.curve);
  knife.maxAngularVelocity = Float(t, "maxAngularVelocity", knife.maxAngularVelocity);
  knife.alwaysTrail = t.value("alwaysTrail", knife.alwaysTrail);
}

// Adds the values that only the player's control reads; BuildBot calls TuneShared alone.
void Tune(KnifeControl& knife, const engine::Json& t) {
  using namespace data;
  TuneShared(knife, t);
  knife.distanceRatio = Curve(t, "distanceRatio", knife.distanceRatio);
  knife.swipeForceDeadZone = Float(t, "swipeForceDeadZone", knife.swipeForceDeadZone);
  knife.forceRatio = Float(t, "forceRatio", knife.forceRatio);
  knife.animated = t.value("animated", knife.animated);
  knife.animStep = Float(t, "animStep", knife.animStep);
}

// The landing windows of "windows", each tied to its part's collider.
std::vector<ThrustParametrs> Windows(const engine::Json& d, const std::string& name,
                                     const std::vector<std::pair<std::string, engine::Collider*>>& parts) {
  std::vector<ThrustParametrs> windows;
  if (d.contains("windows") && d["windows"].is_array())
    for (const auto& w : d["windows"]) {
      std::string partName;
      ThrustParametrs p = ThrustParametrs::FromJson(w, &partName);
      // The list holds only parts that got a collider, so a window naming a part without one is
      // reported as unknown. If two parts share a name, the later one wins.
      for (auto& [n, col] : parts)
        if (n == partName) p.contactCollider = col;
      if (!partName.empty() && !p.contactCollider)
        engine::Log::Error("[WeaponBuilder] " + name + ": window for unknown part \"" + partName + "\"");
      // A window is kept even when its part was not found or not named; it then has no collider of
      // its own from this list.
      windows.push_back(p);
    }
  if (windows.empty()) {
    engine::Log::Error("[WeaponBuilder] " + name + " has no landing windows: it cannot stick");
    // One default window is added so that the control does not get an empty list.
    windows.emplace_back();
  }
  return windows;
}

}  // namespace

// The index inside each weapon file decides its slot, not its place in the list: a file listed
// third with index 7 goes to slot 7. The result has exactly count entries and none is null. A
// negative count gives an empty result.
std::vector<engine::Transform*> WeaponBuilder::BuildAll(engine::Transform* root, int count) {
  // The glass sword's shards fall through the player's weapon (11) and the opponent's (12).
  auto& physics = engine::PhysicsWorld::Of(world_);
  physics.IgnoreLayerCollision(kShardLayer, 11, true);
  physics.IgnoreLayerCollision(kShardLayer, 12, true);
  std::vector<engine::Transform*> weapons(static_cast<size_t>(count < 0 ? 0 : count), nullptr);
  auto list = engine::Resources::LoadJson("Weapons/WeaponList");
  if (!list || !list->is_object() || !list->contains("weapons") || !(*list)["weapons"].is_array()) {
    engine::Log::Error("[WeaponBuilder] Weapons/WeaponList has no \"weapons\" list");
  } else {
    for (const auto& name : (*list)["weapons"]) {
      if (!name.is_string()) continue;
      const std::string path = "Weapons/" + name.get<std::string>();
      auto weapon = engine::Resources::LoadJson(path);
      if (!weapon) {
        engine::Log::Error("[WeaponBuilder] missing weapon file " + path);
        continue;
      }
      // A file that is not an object, or has no index, gets -1 and is turned away by the range
      // check below.
      const int index = weapon->is_object() ? weapon->value("index", -1) : -1;
      if (index < 0 || index >= count) {
        engine::Log::Error("[WeaponBuilder] " + path + ": index out of the catalogue");
        continue;
      }
      // Checked before building, so a second file with the same index leaves no spare object in
      // the world. The first one listed keeps the slot.
      if (weapons[static_cast<size_t>(index)]) {
        engine::Log::Error("[WeaponBuilder] " + path + ": index " + std::to_string(index) + " already taken");
        continue;
      }
      // When Build fails the slot stays null, and the loop at the end fills it.
      if (engine::GameObject* built = Build(*weapon, root)) weapons[static_cast<size_t>(index)] = &built->GetTransform();
    }
  }
  // A missing or broken file leaves its index to a hidden stand-in with no weapon on it.
  for (int i = 0; i < count; ++i)
    if (!weapons[static_cast<size_t>(i)]) {
      engine::Log::Error("[WeaponBuilder] no weapon at index " + std::to_string(i));
      engine::GameObject* placeholder = world_.CreateGameObject("Weapon" + std::to_string(i), root);
      placeholder->SetActive(false);
      weapons[static_cast<size_t>(i)] = &placeholder->GetTransform();
    }
  return weapons;
}

// The body comes first because Windows needs the colliders gathered in parts. Special parts are
// added once the control is on the weapon. The weapon is returned hidden, or null when the data
// has no parts list.
engine::GameObject* WeaponBuilder::Build(const engine::Json& d, engine::Transform* root) {
  Parts parts;
  engine::GameObject* weapon = BuildBody(d, root, parts);
  if (!weapon) return nullptr;
  auto* knife = weapon->AddComponent<KnifeControl>();
  Tune(*knife, d.value("tuning", engine::Json::object()));
  knife->thrustParametrs = Windows(d, weapon->name, parts);
  if (d.contains("special")) BuildWeaponParts(world_, *weapon, d["special"]);
  return weapon;
}

engine::GameObject* WeaponBuilder::BuildBot(const engine::Json& d, const engine::Json& bot, int layer,
                                            engine::Transform* root) {
  if (!d.is_object() || !bot.is_object()) return nullptr;
  // The changes go into a copy, so the same weapon data can still serve the player. The layer
  // passed in replaces the weapon's own and BuildBody gives it to the children it makes; the mass
  // changes only if the bot names one.
  engine::Json merged = d;
  merged["layer"] = layer;
  if (bot.contains("mass")) merged["mass"] = bot["mass"];
  merged["name"] = "Bot" + d.value("name", std::string("Weapon"));
  Parts parts;
  engine::GameObject* weapon = BuildBody(merged, root, parts);
  if (!weapon) return nullptr;
  auto* control = weapon->AddComponent<BotControl>();
  TuneShared(*control, d.value("tuning", engine::Json::object()));
  // The bot's tuning goes on after the weapon's and wins where both name a key. With a torqueRatio
  // of 2 in the weapon and 3 in the bot the result is 3, while an addAngle given only by the
  // weapon stays.
  TuneShared(*control, bot.value("tuning", engine::Json::object()));
  control->thrustParametrs = Windows(d, weapon->name, parts);
  if (d.contains("special")) BuildWeaponParts(world_, *weapon, d["special"]);
  return weapon;
}

// The data is checked before anything is created, so a refused weapon leaves no object behind.
// Colliders are appended to parts in the order of the data.
engine::GameObject* WeaponBuilder::BuildBody(const engine::Json& d, engine::Transform* root, Parts& parts) {
  using namespace data;
  if (!d.is_object() || !d.contains("parts") || !d["parts"].is_array()) {
    engine::Log::Error("[WeaponBuilder] a weapon needs a \"parts\" list");
    return nullptr;
  }
  const std::string name = d.value("name", "Weapon");
  engine::GameObject* weapon = world_.CreateGameObject(name, root);
  weapon->layer = d.value("layer", 0);
  // Hidden before any component or child is added, so the weapon is not active while half built.
  // It is still hidden when returned.
  weapon->SetActive(false);

  engine::RigidbodyDef body;
  body.mass = Float(d, "mass", body.mass);
  body.drag = Float(d, "drag", body.drag);
  body.angularDrag = Float(d, "angularDrag", body.angularDrag);
  // A kinematic body is not moved by forces or gravity, so the weapon stays put until this is
  // switched off.
  body.isKinematic = true;
  // A weapon flies in the plane of the level and spins only about z, unless its data says
  // otherwise ("planar": false).
  if (d.value("planar", true))
    body.constraints = static_cast<engine::RigidbodyConstraints>(
        static_cast<uint8_t>(engine::RigidbodyConstraints::FreezePositionZ) |
        static_cast<uint8_t>(engine::RigidbodyConstraints::FreezeRotationX) |
        static_cast<uint8_t>(engine::RigidbodyConstraints::FreezeRotationY));
  weapon->AddComponent<engine::Rigidbody>(body);

  for (const auto& p : d["parts"]) {
    // Parts without a name all become "Part", so a window can tell them apart only if they are
    // named.
    const std::string partName = p.value("name", "Part");
    engine::GameObject* part = world_.CreateGameObject(partName, &weapon->GetTransform());
    part->tag = p.value("tag", "Untagged");
    // Children take the weapon's layer, so collision rules set for that layer hold for the whole
    // weapon.
    part->layer = weapon->layer;
    part->GetTransform().SetLocalPosition(Vec3(p, "position"));
    part->GetTransform().SetLocalEulerAngles(Vec3(p, "rotation"));
    if (p.contains("mesh")) AddMeshRenderer(*part, p["mesh"], name + "/" + partName);
    if (p.contains("collider"))
      if (engine::Collider* col = AddCollider(*part, p["collider"], name + "/" + partName))
        parts.emplace_back(partName, col);
  }

  // The height trigger is made even when the data has no entry for it, as a sphere of radius 0.5.
  // Its collider is not added to parts, so a landing window cannot refer to it.
  const engine::Json trigger = d.value("heightTrigger", engine::Json::object());
  engine::GameObject* height = world_.CreateGameObject("HeightTrigger", &weapon->GetTransform());
  height->tag = "HeightTrigger";
  height->layer = weapon->layer;
  height->GetTransform().SetLocalPosition(Vec3(trigger, "position"));
  AddCollider(*height, {{"type", "sphere"}, {"radius", Float(trigger, "radius", 0.5f)}, {"trigger", true}},
              name + "/HeightTrigger");

  if (d.contains("trail") && d["trail"].is_object()) {
    const engine::Json& t = d["trail"];
    engine::GameObject* trailObject = world_.CreateGameObject("Trail", &weapon->GetTransform());
    trailObject->GetTransform().SetLocalPosition(Vec3(t, "position"));
    engine::TrailDef def;
    def.time = Float(t, "time", def.time);
    def.startWidth = Float(t, "startWidth", def.startWidth);
    def.endWidth = Float(t, "endWidth", def.endWidth);
    def.startColor = ColorOf(t, "color", def.startColor);
    // The end keeps the start's red, green and blue with alpha 0, so the trail fades out without
    // shifting colour.
    def.endColor = {def.startColor.r, def.startColor.g, def.startColor.b, 0};
    def.minVertexDistance = Float(t, "minVertexDistance", 0.3f);
    // The trail starts switched off, so a new weapon draws none until emitting is turned on.
    def.emitting = false;
    auto* trail = trailObject->AddComponent<engine::TrailRenderer>(def);
    trail->SetSharedMaterial(engine::Material::Create(
        {.name = name + "/Trail", .lit = false, .blend = engine::BlendMode::Alpha, .doubleSided = true}));
  }

  return weapon;
}

}  // namespace thunk::scene
