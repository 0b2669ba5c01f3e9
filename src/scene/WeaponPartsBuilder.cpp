#include "scene/WeaponPartsBuilder.h"

#include <functional>
#include <map>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "play/weapons/ShadowKnifeControl.h"
#include "scene/ParticlesBuilder.h"
#include "scene/SceneData.h"

namespace thunk::scene {

using namespace data;

namespace {

// What a behaviour reader works with: the weapon, the part's host object and its data.
struct PartSite {
  engine::GameObject& weapon;
  engine::GameObject& host;
  const engine::Json& data;

  void Fault(const std::string& what) const { engine::Log::Error("[WeaponPartsBuilder] " + weapon.name + ": " + what); }
  // The object at the child path of a field ("" or absent: the weapon itself).
  engine::GameObject* Object(const char* key) const {
    const std::string path = data.value(key, "");
    if (path.empty()) return &weapon;
    engine::Transform* t = weapon.GetTransform().Find(path);
    if (!t) Fault(std::string(key) + " names no child \"" + path + "\"");
    return t ? &t->GetGameObject() : nullptr;
  }
  template <class T>
  T* Component(const char* key) const {
    engine::GameObject* o = Object(key);
    T* c = o ? o->GetComponent<T>() : nullptr;
    if (o && !c) Fault(std::string(key) + " \"" + o->name + "\" lacks the component it needs");
    return c;
  }
};

using Reader = std::function<void(const PartSite&)>;

const std::map<std::string, Reader, std::less<>>& Readers() {
  static const std::map<std::string, Reader, std::less<>> readers = {
      {"ShadowKnifeControl",
       [](const PartSite& s) {
         auto* p = s.host.AddComponent<ShadowKnifeControl>();
         p->particlesExit = s.Component<engine::ParticleSystem>("particlesExit");
         p->particlesEnter = s.Component<engine::ParticleSystem>("particlesEnter");
       }},
  };
  return readers;
}

engine::AnimatedProperty PropertyOf(const std::string& name, bool& ok) {
  using P = engine::AnimatedProperty;
  static const std::map<std::string, P, std::less<>> names = {
      {"positionX", P::LocalPositionX}, {"positionY", P::LocalPositionY}, {"positionZ", P::LocalPositionZ},
      {"eulerX", P::LocalEulerX},       {"eulerY", P::LocalEulerY},       {"eulerZ", P::LocalEulerZ},
      {"scaleX", P::LocalScaleX},       {"scaleY", P::LocalScaleY},       {"scaleZ", P::LocalScaleZ},
      {"colorR", P::ColorR},            {"colorG", P::ColorG},            {"colorB", P::ColorB},
      {"alpha", P::Alpha},              {"active", P::Active},
  };
  const auto it = names.find(name);
  ok = it != names.end();
  return ok ? it->second : P::LocalPositionX;
}

// {"default", "states": [{"name", "loop", "length", "tracks": [{"path", "property", "keys"}],
// "events": [{"time", "function"}]}], "transitions": [{"from", "to", "trigger", "exitTime"}]}.
// Every trigger a transition names becomes a parameter.
std::shared_ptr<const engine::AnimatorController> ControllerOf(const engine::Json& j, const std::string& owner) {
  engine::AnimatorController c;
  c.name = owner;
  c.defaultState = j.value("default", "");
  for (const auto& s : j.value("states", engine::Json::array())) {
    engine::AnimationClip clip;
    clip.name = owner + "/" + s.value("name", "");
    clip.loop = s.value("loop", false);
    clip.length = Float(s, "length", 0);
    for (const auto& t : s.value("tracks", engine::Json::array())) {
      bool ok = false;
      const std::string property = t.value("property", "");
      engine::AnimationTrack track;
      track.path = t.value("path", "");
      track.property = PropertyOf(property, ok);
      track.curve = Curve(t, "keys", {});
      if (!ok) {
        engine::Log::Error("[WeaponPartsBuilder] " + owner + ": unknown animated property \"" + property + "\"");
        continue;
      }
      clip.tracks.push_back(std::move(track));
    }
    for (const auto& e : s.value("events", engine::Json::array()))
      clip.events.push_back({.time = Float(e, "time", 0), .functionName = e.value("function", "")});
    c.states.push_back({.name = s.value("name", ""), .clip = engine::AnimationClip::Create(std::move(clip))});
  }
  for (const auto& t : j.value("transitions", engine::Json::array())) {
    engine::AnimatorTransition tr;
    tr.from = t.value("from", "");
    tr.to = t.value("to", "");
    if (t.contains("trigger")) {
      const std::string trigger = t.value("trigger", "");
      tr.conditions.push_back({.parameter = trigger});
      bool known = false;
      for (const auto& p : c.parameters) known = known || p.name == trigger;
      if (!known) c.parameters.push_back({.name = trigger});
    }
    if (t.contains("exitTime")) {
      tr.hasExitTime = true;
      tr.exitTime = Float(t, "exitTime", 1);
    }
    c.transitions.push_back(std::move(tr));
  }
  return engine::AnimatorController::Create(std::move(c));
}

// One extra child: {"name", "parent", "position", "rotation", "scale", "active", "tag",
// "particles", "mesh", "collider", "body"}.
void BuildObject(engine::World& world, engine::GameObject& weapon, const engine::Json& o) {
  const std::string name = o.value("name", "Part");
  const std::string parentPath = o.value("parent", "");
  engine::Transform* parent = parentPath.empty() ? &weapon.GetTransform() : weapon.GetTransform().Find(parentPath);
  if (!parent) {
    engine::Log::Error("[WeaponPartsBuilder] " + weapon.name + ": " + name + " has no parent \"" + parentPath + "\"");
    return;
  }
  const std::string owner = weapon.name + "/" + name;
  engine::GameObject* object = world.CreateGameObject(name, parent);
  object->layer = o.value("layer", weapon.layer);
  object->tag = o.value("tag", "Untagged");
  object->GetTransform().SetLocalPosition(Vec3(o, "position"));
  object->GetTransform().SetLocalEulerAngles(Vec3(o, "rotation"));
  if (o.contains("scale")) object->GetTransform().SetLocalScale(Vec3(o, "scale", {1, 1, 1}));
  if (o.contains("particles")) object->AddComponent<engine::ParticleSystem>(ParticleDefOf(o["particles"]));
  if (o.contains("mesh")) AddMeshRenderer(*object, o["mesh"], owner);
  if (o.contains("body")) {
    const engine::Json& b = o["body"];
    engine::RigidbodyDef def;
    def.mass = Float(b, "mass", def.mass);
    def.isKinematic = b.value("kinematic", true);
    object->AddComponent<engine::Rigidbody>(def);
  }
  if (o.contains("collider"))
    if (engine::Collider* col = AddCollider(*object, o["collider"], owner)) col->SetEnabled(o.value("colliderOn", true));
  object->SetActive(o.value("active", true));
}

}  // namespace

void BuildWeaponParts(engine::World& world, engine::GameObject& weapon, const engine::Json& special) {
  if (!special.is_object()) {
    engine::Log::Error("[WeaponPartsBuilder] " + weapon.name + ": \"special\" is not an object");
    return;
  }
  for (const auto& o : special.value("objects", engine::Json::array())) BuildObject(world, weapon, o);
  if (special.contains("animator"))
    weapon.AddComponent<engine::Animator>()->SetController(ControllerOf(special["animator"], weapon.name));
  for (const auto& b : special.value("behaviours", engine::Json::array())) {
    const std::string type = b.value("type", "");
    const auto it = Readers().find(type);
    if (it == Readers().end()) {
      engine::Log::Error("[WeaponPartsBuilder] " + weapon.name + ": unknown weapon part \"" + type + "\"");
      continue;
    }
    PartSite site{weapon, weapon, b};
    engine::GameObject* host = site.Object("object");
    if (!host) continue;
    it->second(PartSite{weapon, *host, b});
  }
}

}  // namespace thunk::scene
