/*
 * Turns JSON descriptions into particle systems and hands them to the ParticlesManager.
 * ParticleDefOf reads the settings, BuildParticleSystem puts them on a placed object, and
 * BuildParticleEffects and AddGoldenRushParticles build on those two. BuildParticleEffects walks
 * the mode table, whose rows say which manager fields a mode has, and joins each row by name to
 * its data and its built level. The levels must be ready by then, since special systems are tied
 * to the colliders of their platforms.
 */
#include "scene/ParticlesBuilder.h"

#include <string>
#include <vector>

#include "core/hub/ClassProvider.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "modes/boom/BoomGeneration.h"
#include "modes/endless/EndlessGeneration.h"
#include "modes/fight/FightGeneration.h"
#include "modes/meditation/MediationGeneration.h"
#include "modes/race/RaceGeneration.h"
#include "modes/target/TargetGeneration.h"
#include "modes/trees/TreesGeneration.h"
#include "play/ModeTable.h"
#include "play/ParticlesManager.h"
#include "scene/SceneData.h"

namespace thunk::scene {

using namespace data;

// Absent keys fall back in two ways: some keep the default of ParticleSystemDef, others take a
// value fixed here, such as 0 for the gravity and the rate or 64 for maxParticles. A change of the
// engine's defaults therefore reaches only the first group.
engine::ParticleSystemDef ParticleDefOf(const engine::Json& j) {
  engine::ParticleSystemDef d;
  d.duration = Float(j, "duration", d.duration);
  d.looping = j.value("looping", d.looping);
  d.playOnAwake = j.value("playOnAwake", d.playOnAwake);
  d.startLifetime = Float(j, "lifetime", d.startLifetime);
  d.startLifetimeMax = Float(j, "lifetimeMax", 0);
  d.startSpeed = Float(j, "speed", d.startSpeed);
  d.startSpeedMax = Float(j, "speedMax", 0);
  d.startSize = Float(j, "size", d.startSize);
  d.startSizeMax = Float(j, "sizeMax", 0);
  d.startColor = ColorOf(j, "color", d.startColor);
  d.gravity = Float(j, "gravity", 0);
  d.rateOverTime = Float(j, "rate", 0);
  // An entry such as [0.5, 12] adds one burst. An entry that is not a pair of numbers is dropped
  // without a message, and the rest are still read.
  if (const auto it = j.find("bursts"); it != j.end() && it->is_array())
    for (const auto& b : *it)
      if (b.is_array() && b.size() == 2 && b[0].is_number() && b[1].is_number())
        d.bursts.push_back({b[0].get<float>(), b[1].get<int>()});
  d.maxParticles = j.value("maxParticles", 64);
  // A shape name other than "sphere" or "point" ends up as a cone, a misspelt one included.
  const std::string shape = j.value("shape", "cone");
  d.shape = shape == "sphere" ? engine::ParticleShape::Sphere
            : shape == "point" ? engine::ParticleShape::Point
                               : engine::ParticleShape::Cone;
  d.shapeRadius = Float(j, "radius", 0);
  d.coneAngle = Float(j, "coneAngle", d.coneAngle);
  d.fadeOut = j.value("fadeOut", true);
  d.shrink = j.value("shrink", false);
  if (j.value("additive", false)) d.blend = engine::BlendMode::Additive;
  d.seed = j.value("seed", 1);
  return d;
}

// The object is placed and turned before the component is added, so the system starts out on an
// object already in position. The caller gets a pointer to a component that lives on the new
// object.
engine::ParticleSystem* BuildParticleSystem(engine::World& world, engine::Transform* parent, const std::string& name,
                                            const engine::Json& j) {
  engine::GameObject* object = world.CreateGameObject(name, parent);
  object->GetTransform().SetLocalPosition(Vec3(j, "position"));
  object->GetTransform().SetLocalEulerAngles(Vec3(j, "rotation"));
  return object->AddComponent<engine::ParticleSystem>(ParticleDefOf(j));
}

namespace {

// A mode's special systems: [{"platform": index in its layout, "particles": {...}}].
std::vector<SpecialParticles> Specials(engine::World& world, engine::Transform* parent, const std::string& name,
                                       const engine::Json& list, const ModeGeneration* generation) {
  std::vector<SpecialParticles> out;
  if (!list.is_array()) return out;
  for (const auto& entry : list) {
    // A missing index becomes -1, which the range check below turns away like an index past the
    // end.
    const int index = entry.value("platform", -1);
    engine::GameObject* platform = generation && index >= 0 && index < static_cast<int>(generation->platforms.size())
                                       ? generation->platforms[static_cast<size_t>(index)].Get()
                                       : nullptr;
    engine::Collider* col = platform ? platform->GetComponent<engine::Collider>() : nullptr;
    // A mode without a level, an index out of range, an empty platform reference and a platform
    // without a collider all end here: the entry is logged and skipped, and the others are still
    // built.
    if (!col) {
      engine::Log::Error("[ParticlesBuilder] " + name + ": no platform " + std::to_string(index));
      continue;
    }
    // The name's number counts the systems kept, not the entries read. If the second of three
    // entries is skipped, the systems are numbered 0 and 1.
    out.push_back({BuildParticleSystem(world, parent, name + std::to_string(out.size()),
                                       entry.value("particles", engine::Json::object())),
                   col});
  }
  return out;
}

}  // namespace

void BuildParticleEffects(engine::World& world, engine::Transform* root, ClassProvider& provider,
                          ParticlesManager& manager, const engine::Json& data) {
  struct Mode {
    const char* name;
    ModeGeneration* generation;
  };
  // These names are the join between the mode table and the data: they must equal the table's row
  // names, and they are also the keys in "sets", "containers" and "idle".
  const Mode modes[] = {{"Endless", provider.endlessGeneration.Get()}, {"Meditation", provider.mediationGeneration.Get()},
                        {"Trees", provider.treesGeneration.Get()},     {"Target", provider.targetGeneration.Get()},
                        {"Race", provider.raceGeneration.Get()},       {"Fight", provider.fightGeneration.Get()},
                        {"Boom", provider.boomGeneration.Get()}};
  const engine::Json& sets = Section(data, "sets");
  const engine::Json& containers = Section(data, "containers");
  const engine::Json& idle = Section(data, "idle");
  for (const ModeRow& row : ModeRows()) {
    const Mode* mode = nullptr;
    for (const Mode& m : modes)
      if (std::string(m.name) == row.name) mode = &m;
    // A table row whose name is not in the list above gets no particles at all.
    if (!mode) continue;
    const std::string name = mode->name;
    // The row holds pointers to members of ParticlesManager; a null one means that the mode has no
    // such field to fill. The container and the idle system below are guarded in the same way.
    if (row.particles) {
      ParticlesEffects& set = manager.*row.particles;
      const engine::Json& j = Section(sets, mode->name);
      set.play = j.value("play", false);
      set.thrustParticles = BuildParticleSystem(world, root, name + "Thrust", Section(j, "thrust"));
      set.fallParticles = BuildParticleSystem(world, root, name + "Fall", Section(j, "fall"));
      set.specialThrustParticles =
          Specials(world, root, name + "SpecialThrust", j.value("specialThrust", engine::Json::array()), mode->generation);
      set.specialFallParticles =
          Specials(world, root, name + "SpecialFall", j.value("specialFall", engine::Json::array()), mode->generation);
    }
    if (row.container) {
      engine::GameObject* container = world.CreateGameObject(name + "Container", root);
      int i = 0;
      for (const auto& system : containers.value(mode->name, engine::Json::array()))
        BuildParticleSystem(world, &container->GetTransform(), name + "Ambient" + std::to_string(i++), system);
      // The ambient systems are built under the container first and then hidden together through
      // it, so activating this one object brings back the whole group.
      container->SetActive(false);
      manager.*row.container = container;
    }
    // Idle particles need both a field in the table and an entry in the data. Without the entry
    // the manager's field is left as it was.
    if (row.idleParticles && idle.contains(mode->name)) {
      engine::ParticleSystem* system = BuildParticleSystem(world, root, name + "Idle", Section(idle, mode->name));
      system->GetGameObject().SetActive(false);
      manager.*row.idleParticles = system;
    }
  }
  // These four belong to no table row, so they are built whatever the loop above has skipped.
  manager.raceIncreaseParticles = BuildParticleSystem(world, root, "RaceIncrease", Section(data, "raceIncrease"));
  manager.raceDecreaseParticles = BuildParticleSystem(world, root, "RaceDecrease", Section(data, "raceDecrease"));
  manager.zenComboUniqueParticles = BuildParticleSystem(world, root, "ZenComboUnique", Section(data, "zenComboUnique"));
  manager.raceFinalKnifeUniqueParticles =
      BuildParticleSystem(world, root, "RaceFinalKnifeUnique", Section(data, "raceFinalKnifeUnique"));
}

// Call it once per weapon: a second call would put another system at index 5 and push the first
// one to 6.
void AddGoldenRushParticles(engine::World& world, engine::GameObject& weapon, const engine::Json& j) {
  constexpr int kChild = 5;
  engine::Transform& t = weapon.GetTransform();
  while (t.ChildCount() < kChild) world.CreateGameObject("Slot" + std::to_string(t.ChildCount()), &t);
  // Counted before the new system is added, so it covers only the children that were at index 5 or
  // later. With seven children it is 2; with three, two slots are added first and it is 0.
  const int after = t.ChildCount() - kChild;
  engine::ParticleSystem* rush = BuildParticleSystem(world, &t, "GoldenRushParticles", j);
  rush->GetGameObject().SetActive(false);
  // The new system starts as the last child. Each pass takes the child now at index 5 and attaches
  // it again at the end. With seven children, the old 5 and 6 leave in turn, the system slides
  // from 7 down to 5, and the two follow it at 6 and 7 in their old order.
  for (int i = 0; i < after; ++i) {
    engine::Transform* moved = t.GetChild(kChild);
    moved->SetParent(nullptr, false);
    moved->SetParent(&t, false);
  }
}

}  // namespace thunk::scene
