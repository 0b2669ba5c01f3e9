/*
 * Fills an already built Meditation level with scenery read from JSON and hands each piece to the
 * generator as a transform. The level root and spawn platform must exist first, since everything
 * is parented to the one and placed by the other. Variant stumps and the decoration groups are
 * left inactive, so nothing made here from the data shows until other code switches it on. Small
 * helpers supply empty JSON for absent sections, which lets a sparse data file still produce a
 * scene.
 */
#include "scene/MeditationBuilder.h"

#include <string>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "modes/meditation/MediationFlare.h"
#include "modes/meditation/MediationGeneration.h"
#include "scene/LevelBuilder.h"
#include "scene/SceneData.h"

namespace thunk::scene {

using namespace data;

namespace {

using engine::GameObject;
using engine::Json;

// Returns a reference, so the fallback is a static that outlives the call. A key holding the wrong
// type is treated like a missing one.
const Json& Obj(const Json& j, const char* key) {
  static const Json empty = Json::object();
  auto it = j.find(key);
  return it != j.end() && it->is_object() ? *it : empty;
}

const Json& Arr(const Json& j, const char* key) {
  static const Json empty = Json::array();
  auto it = j.find(key);
  return it != j.end() && it->is_array() ? *it : empty;
}

// The group is moved to its place before its props are built under it; without a position it sits
// at the origin.
GameObject* Group(engine::World& world, engine::Transform* parent, const std::string& name, const Json& props,
                  engine::Vector3 at = {}) {
  GameObject* group = world.CreateGameObject(name, parent);
  group->GetTransform().SetPosition(at);
  LevelBuilder(world).BuildProps(&group->GetTransform(), props, name);
  return group;
}

// A see-through plane that darkens everything behind it.
void AddVeil(engine::World& world, GameObject* parent, const Json& veil) {
  GameObject* plane = world.CreateGameObject("NightVeil", &parent->GetTransform());
  const engine::Vector3 size = Vec3(veil, "size", {700, 700, 0});
  plane->GetTransform().SetPosition({0, 0, Float(veil, "z", 100)});
  auto* renderer = plane->AddComponent<engine::MeshRenderer>();
  renderer->mesh = engine::MeshBuilder::Box({size.x, size.y, 0.01f});
  // Unlit, so scene lights don't change the tint. With the default alpha of 0.6, a red value of 1
  // behind the veil comes out as 0.05 * 0.6 + 1 * 0.4 = 0.43.
  renderer->SetSharedMaterial(engine::Material::Create({.name = "NightVeil",
                                                        .color = ColorOf(veil, "color", {0.05f, 0.07f, 0.2f, 0.6f}),
                                                        .lit = false,
                                                        .blend = engine::BlendMode::Alpha}));
}

}  // namespace

void BuildMeditationScene(engine::World& world, const Json& scene, const Json& testLevel, const Json& kinds,
                          MediationGeneration& g) {
  GameObject* root = g.level.Get();
  GameObject* spawnPlatform = g.SpawnPlatform();
  if (!root || !spawnPlatform) {
    engine::Log::Error("[MeditationBuilder] the Meditation level has no spawn platform: no scene variants");
    return;
  }
  g.mediationRootGo = root;
  engine::Transform* r = &root->GetTransform();
  GameObject* variants = world.CreateGameObject("Variants", r);
  g.meditation = &variants->GetTransform();
  const engine::Vector3 at = spawnPlatform->GetTransform().Position();
  // A negative spawn index turns into a huge size_t, fails the comparison and takes the empty
  // object, just like an index past the end. The reference keeps the resulting temporary alive
  // until the function returns.
  const Json& spawnEntry = Arr(testLevel, "platforms").size() > static_cast<size_t>(g.spawn)
                               ? Arr(testLevel, "platforms")[static_cast<size_t>(g.spawn)]
                               : Json::object();
  const std::string kindName = spawnEntry.value("kind", "");
  // An unknown kind becomes an empty object, so later stumps are then built from no kind data.
  const Json kind = kinds.value(kindName, Json::object());
  LevelBuilder levels(world);
  bool first = true;
  for (const auto& v : Arr(scene, "variants")) {
    // Every stump takes the spawn platform's name: whichever is drawn is the row's spawn.
    GameObject* stump = first ? spawnPlatform
                              : levels.BuildPlatform(g.meditation, spawnPlatform->name, kind, at.x, at.y,
                                                     Float(spawnEntry, "baseAngle", 0));
    // Only the existing platform needs moving; the later stumps are created under the variants'
    // parent.
    if (first) stump->GetTransform().SetParent(g.meditation, true);
    first = false;
    stump->tag = "Meditation";
    Group(world, &stump->GetTransform(), v.value("name", "Garden"), Arr(v, "props"), at);
    stump->SetActive(false);
  }
  if (first) {
    // No variant in the data: the row's own spawn platform is the one variant.
    spawnPlatform->GetTransform().SetParent(g.meditation, true);
    spawnPlatform->tag = "Meditation";
  }

  g.mediationDayStump = &Group(world, r, "DayStump", Arr(scene, "dayStump"), at)->GetTransform();
  g.mediationNightStump = &Group(world, r, "NightStump", Arr(scene, "nightStump"), at)->GetTransform();
  g.meditationBg = &Group(world, r, "MeditationBg", Arr(scene, "background"))->GetTransform();
  g.mediationDayPart = &Group(world, r, "DayPart", Arr(scene, "dayPart"))->GetTransform();
  GameObject* night = Group(world, r, "NightPart", Arr(scene, "nightPart"));
  AddVeil(world, night, Obj(scene, "nightVeil"));
  g.mediationNightPart = &night->GetTransform();
  // Hidden only after all five pointers are set, because the loop dereferences each one.
  for (engine::Transform* t : {g.mediationDayStump, g.mediationNightStump, g.meditationBg, g.mediationDayPart,
                               g.mediationNightPart})
    t->GetGameObject().SetActive(false);

  // The flare belongs to the level's sky and is looked up by path, so renaming either object there
  // breaks the link. Without it the rest of the scene is still built.
  if (engine::Transform* flare = r->Find("MeditationSky/MeditationFlare")) {
    auto* component = flare->GetGameObject().AddComponent<MediationFlare>();
    component->lens = flare->GetGameObject().GetComponent<engine::SpriteRenderer>();
    g.mediationFlare = flare;
  } else {
    engine::Log::Error("[MeditationBuilder] the Meditation sky has no flare");
  }

  GameObject* light = world.CreateGameObject("MeditationLight", r);
  light->GetTransform().SetEulerAngles(Vec3(Obj(scene, "light"), "rotation", {40, -30, 0}));
  light->AddComponent<engine::Light>()->intensity = Float(Obj(scene, "light"), "intensity", 0.15f);
  g.meditationLight = &light->GetTransform();
  light->SetActive(false);
  // The generator's current ambient colour is the fallback, so it must be read before the next
  // line overwrites it. Afterwards both fields hold the same colour.
  g.meditationColor = ColorOf(scene, "ambient", g.ambientColor);
  g.ambientColor = g.meditationColor;
}

}  // namespace thunk::scene
