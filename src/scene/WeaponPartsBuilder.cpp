/*
 * Reads a weapon's "special" block and adds what it describes to an already created weapon object.
 * Child objects come first, then the animator, then the behaviours, because behaviours find their
 * references by child path and those children must exist by then. Behaviour types are looked up in
 * a table of reader functions, each of which adds one component and fills its fields from the
 * entry. Faults are logged with the weapon's name and mostly cost only the entry or field
 * concerned, so the rest of the block is still built.
 */
#include "scene/WeaponPartsBuilder.h"

#include <cmath>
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
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "play/weapons/ChainSawControl.h"
#include "play/weapons/DestinyControl.h"
#include "play/weapons/FlamethrowerControl.h"
#include "play/weapons/GlassSwordControl.h"
#include "play/weapons/GuitarControl.h"
#include "play/weapons/GunBayonetControl.h"
#include "play/weapons/IceaxeControl.h"
#include "play/weapons/KnifeIdleSound.h"
#include "play/weapons/NationalKnivesSong.h"
#include "play/weapons/PerfControl.h"
#include "play/weapons/PizzaControl.h"
#include "play/weapons/QuillmarGamesControl.h"
#include "play/weapons/RocketAxeControl.h"
#include "play/weapons/ShadowKnifeControl.h"
#include "play/weapons/TucanControl.h"
#include "play/weapons/VorlaneControl.h"
#include "play/weapons/lightsaber.h"
#include "scene/ParticlesBuilder.h"
#include "scene/SceneData.h"

namespace thunk::scene {

using namespace data;

namespace {

// What a behaviour reader works with: the weapon, the part's host object and its data.
struct PartSite {
  // The root that reference paths start from, and the name used in logged faults. The struct holds
  // references only, so it must not outlive the call it is made for.
  engine::GameObject& weapon;
  // The object that receives the behaviour; it is the weapon itself unless the entry's "object"
  // names a child.
  engine::GameObject& host;
  const engine::Json& data;

  void Fault(const std::string& what) const { engine::Log::Error("[WeaponPartsBuilder] " + weapon.name + ": " + what); }
  // The object at the child path of a field ("" or absent: the weapon itself).
  engine::GameObject* Object(const char* key) const {
    // Paths are resolved from the weapon and not from the host, so a behaviour placed on a child
    // still writes its references in full from the top.
    const std::string path = data.value(key, "");
    if (path.empty()) return &weapon;
    engine::Transform* t = weapon.GetTransform().Find(path);
    if (!t) Fault(std::string(key) + " names no child \"" + path + "\"");
    // Null means the path found nothing, and the fault is already logged, so callers need not log
    // it again.
    return t ? &t->GetGameObject() : nullptr;
  }
  template <class T>
  T* Component(const char* key) const {
    // Two different failures end in null here: the object is missing, which Object has logged, or
    // it exists without a T, which is logged below. The check on o keeps one mistake from giving
    // two messages.
    engine::GameObject* o = Object(key);
    T* c = o ? o->GetComponent<T>() : nullptr;
    if (o && !c) Fault(std::string(key) + " \"" + o->name + "\" lacks the component it needs");
    return c;
  }
};

using Reader = std::function<void(const PartSite&)>;

// Table from a behaviour's "type" to the function that adds and fills it. The type must match a
// key exactly, including case, as with "lightsaber". It is built on the first call and shared
// afterwards. Readers pass a tuning field's current value as the fallback, so a number or curve
// left out of the data keeps the component's own default. A new behaviour needs an entry here
// before weapon files can name it.
const std::map<std::string, Reader, std::less<>>& Readers() {
  using PS = engine::ParticleSystem;
  static const std::map<std::string, Reader, std::less<>> readers = {
      {"ChainSawControl",
       [](const PartSite& s) {
         auto* p = s.host.AddComponent<ChainSawControl>();
         // A reference that fails to resolve leaves the field null with the fault logged; the
         // behaviour stays on its host either way.
         p->particlesMainSystem = s.Component<PS>("particlesMainSystem");
         p->particlesThrustSystem = s.Component<PS>("particlesThrustSystem");
       }},
      {"PerfControl",
       [](const PartSite& s) {
         s.host.AddComponent<PerfControl>()->particlesThrustSystem = s.Component<PS>("particlesThrustSystem");
       }},
      {"DestinyControl",
       [](const PartSite& s) {
         s.host.AddComponent<DestinyControl>()->particlesMainSystem = s.Component<PS>("particlesMainSystem");
       }},
      {"TucanControl",
       [](const PartSite& s) {
         s.host.AddComponent<TucanControl>()->particlesMainSystem = s.Component<PS>("particlesMainSystem");
       }},
      {"FlamethrowerControl",
       [](const PartSite& s) {
         auto* p = s.host.AddComponent<FlamethrowerControl>();
         // Leaving this field out gives the weapon itself, not null. Null comes only from a path
         // that finds no child.
         p->particlesMainGo = s.Object("particlesMainGo");
         p->particlesFailGo = s.Object("particlesFailGo");
       }},
      {"GuitarControl", [](const PartSite& s) { s.host.AddComponent<GuitarControl>(); }},
      {"GunBayonetControl",
       [](const PartSite& s) {
         auto* p = s.host.AddComponent<GunBayonetControl>();
         p->particlesGo = s.Object("particlesGo");
         p->cartridgesParticlesGo = s.Object("cartridgesParticlesGo");
         p->animStep = Float(s.data, "animStep", p->animStep);
         // Without this field the sound is an empty string; unlike animStep it does not fall back
         // to the component's own value.
         p->fireSound = s.data.value("fireSound", "");
       }},
      {"ShadowKnifeControl",
       [](const PartSite& s) {
         auto* p = s.host.AddComponent<ShadowKnifeControl>();
         p->particlesExit = s.Component<PS>("particlesExit");
         p->particlesEnter = s.Component<PS>("particlesEnter");
       }},
      {"NationalKnivesSong",
       [](const PartSite& s) { s.host.AddComponent<NationalKnivesSong>()->key = s.data.value("key", ""); }},
      {"KnifeIdleSound", [](const PartSite& s) { s.host.AddComponent<KnifeIdleSound>()->key = s.data.value("key", ""); }},
      {"IceaxeControl",
       [](const PartSite& s) { s.host.AddComponent<IceaxeControl>()->particlesIceGo = s.Object("particlesIceGo"); }},
      {"lightsaber",
       [](const PartSite& s) {
         // The line comes from an object entry with a "line" block, which AddLine has built by now
         // when the host is that object. This check only logs; the behaviour is added in both
         // cases.
         if (!s.host.GetComponent<engine::LineRenderer>()) s.Fault("the glow blade's hum needs a line on its object");
         s.host.AddComponent<lightsaber>();
       }},
      {"QuillmarGamesControl",
       [](const PartSite& s) {
         auto* p = s.host.AddComponent<QuillmarGamesControl>();
         p->curveTurbo = Curve(s.data, "curveTurbo", p->curveTurbo);
         p->curveStop = Curve(s.data, "curveStop", p->curveStop);
         p->force = Float(s.data, "force", p->force);
         p->threshold = Float(s.data, "threshold", p->threshold);
         p->particles = s.Component<PS>("particles");
       }},
      {"RocketAxeControl",
       [](const PartSite& s) {
         auto* p = s.host.AddComponent<RocketAxeControl>();
         p->startTimer = Float(s.data, "startTimer", p->startTimer);
         p->curve = Curve(s.data, "curve", p->curve);
         p->particlesMainSystem = s.Component<PS>("particlesMainSystem");
       }},
      {"VorlaneControl",
       [](const PartSite& s) {
         auto* p = s.host.AddComponent<VorlaneControl>();
         p->laserBeam = s.Object("laserBeam");
         p->curve = Curve(s.data, "curve", p->curve);
         p->force = Float(s.data, "force", p->force);
         p->threshold = Float(s.data, "threshold", p->threshold);
       }},
      {"GlassSwordControl",
       [](const PartSite& s) {
         auto* p = s.host.AddComponent<GlassSwordControl>();
         // Pairs each data key with the address of the field it fills, so the three references
         // share one lookup. A path that finds nothing leaves its field at the component's
         // default.
         for (auto [key, field] : {std::pair{"bladeTr", &p->bladeTr}, std::pair{"handleTr", &p->handleTr},
                                   std::pair{"glassChunksTr", &p->glassChunksTr}})
           if (engine::GameObject* o = s.Object(key)) *field = &o->GetTransform();
       }},
      {"PizzaControl",
       [](const PartSite& s) {
         // Here the lookup comes before the component: with a bad path no PizzaControl is added at
         // all, unlike the other readers.
         if (engine::GameObject* o = s.Object("handleTransform"))
           s.host.AddComponent<PizzaControl>()->handleTransform = &o->GetTransform();
       }},
  };
  return readers;
}

// Maps a track's property name to the animated property. For an unknown name ok turns false and
// the returned LocalPositionX is only a filler, so the caller must test ok before using it.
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
    // Prefixed with the weapon's name, so equally named states of two weapons give clips that can
    // be told apart.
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
      // Without this skip the filler property would make the track move the object along x. Only
      // this track is lost; the state keeps its others.
      if (!ok) {
        engine::Log::Error("[WeaponPartsBuilder] " + owner + ": unknown animated property \"" + property + "\"");
        continue;
      }
      clip.tracks.push_back(std::move(track));
    }
    for (const auto& e : s.value("events", engine::Json::array()))
      clip.events.push_back({.time = Float(e, "time", 0), .functionName = e.value("function", "")});
    // The clip is moved into its state, so its tracks and events have to be complete by this
    // point.
    c.states.push_back({.name = s.value("name", ""), .clip = engine::AnimationClip::Create(std::move(clip))});
  }
  for (const auto& t : j.value("transitions", engine::Json::array())) {
    engine::AnimatorTransition tr;
    tr.from = t.value("from", "");
    tr.to = t.value("to", "");
    // A transition may have a trigger, an exit time, both or neither; each is set only when its
    // key is present.
    if (t.contains("trigger")) {
      const std::string trigger = t.value("trigger", "");
      tr.conditions.push_back({.parameter = trigger});
      bool known = false;
      // Several transitions can share one trigger. Two that both name "hit" each get their own
      // condition, but the controller gets a single "hit" parameter.
      for (const auto& p : c.parameters) known = known || p.name == trigger;
      if (!known) c.parameters.push_back({.name = trigger});
    }
    if (t.contains("exitTime")) {
      // Set from the key's presence, so an exit time of 0 still counts as one.
      tr.hasExitTime = true;
      tr.exitTime = Float(t, "exitTime", 1);
    }
    c.transitions.push_back(std::move(tr));
  }
  // The controller is handed over by move and comes back as shared const data, so later changes
  // have to be made before this call.
  return engine::AnimatorController::Create(std::move(c));
}

// A glowing line along local points: {"points", "width", "color", "stripes"}; its texture is a
// row of soft bright bands, so a scrolling offset shows as a hum running along it.
void AddLine(engine::GameObject& object, const engine::Json& j, const std::string& owner) {
  auto* line = object.AddComponent<engine::LineRenderer>();
  // The points are read as local ones, so the line follows its object as the weapon moves and
  // turns.
  line->useWorldSpace = false;
  std::vector<engine::Vector3> points;
  for (const auto& p : j.value("points", engine::Json::array()))
    if (p.is_array() && p.size() == 3) points.push_back({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
  // Entries that are not arrays of exactly three values have been left out, so the line joins the
  // remaining points directly.
  line->SetPositions(points);
  line->startWidth = line->endWidth = Float(j, "width", 0.3f);
  line->startColor = line->endColor = ColorOf(j, "color", engine::Color::White());
  line->textureTiling = Float(j, "tiling", 0.5f);
  constexpr int kWidth = 64;
  auto texture = std::make_shared<engine::Texture>(kWidth, 4, engine::Color::White());
  texture->name = owner + "/Hum";
  // A whole number of stripes makes the pattern meet itself at the texture's ends. A fraction
  // would leave a visible jump where the texture repeats along the line.
  const int stripes = j.value("stripes", 3);
  for (int x = 0; x < kWidth; ++x) {
    const float phase = static_cast<float>(x) / kWidth * static_cast<float>(stripes) * 6.2831853f;
    // Brightness swings between 0.4 and 1. With 3 stripes, column 0 has phase 0 and gives 1.0,
    // while column 32 has phase 3 pi and gives 0.4.
    const float v = 0.7f + 0.3f * std::cos(phase);
    // The rows are identical, so brightness varies along the line and not across it.
    for (int y = 0; y < 4; ++y) texture->image.SetPixel(x, y, {v, v, v, 1});
  }
  // Additive blending makes the darker bands add less light instead of painting grey, and the
  // line's own colour tints the glow.
  line->SetSharedMaterial(engine::Material::Create(
      {.name = owner, .texture = texture, .lit = false, .blend = engine::BlendMode::Additive, .doubleSided = true}));
}

// One extra child: {"name", "parent", "position", "rotation", "scale", "active", "layer", "tag",
// "particles" (with "emission" on or off), "line", "mesh", "collider" ("colliderOn"), "body"}.
void BuildObject(engine::World& world, engine::GameObject& weapon, const engine::Json& o) {
  const std::string name = o.value("name", "Part");
  const std::string parentPath = o.value("parent", "");
  // The lookup sees only what exists now, so a parent has to stand before its children in the
  // "objects" list.
  engine::Transform* parent = parentPath.empty() ? &weapon.GetTransform() : weapon.GetTransform().Find(parentPath);
  if (!parent) {
    engine::Log::Error("[WeaponPartsBuilder] " + weapon.name + ": " + name + " has no parent \"" + parentPath + "\"");
    // Nothing has been created yet, so a bad parent leaves no stray object. Later entries that use
    // this one as their parent fail in the same way.
    return;
  }
  const std::string owner = weapon.name + "/" + name;
  engine::GameObject* object = world.CreateGameObject(name, parent);
  // Children share the weapon's layer unless the data gives another one.
  object->layer = o.value("layer", weapon.layer);
  object->tag = o.value("tag", "Untagged");
  object->GetTransform().SetLocalPosition(Vec3(o, "position"));
  object->GetTransform().SetLocalEulerAngles(Vec3(o, "rotation"));
  // Scale is touched only when given, because a missing vector must not shrink the object to zero.
  if (o.contains("scale")) object->GetTransform().SetLocalScale(Vec3(o, "scale", {1, 1, 1}));
  if (o.contains("particles")) {
    auto* ps = object->AddComponent<engine::ParticleSystem>(ParticleDefOf(o["particles"]));
    // A system with emission off still exists, so a behaviour can hold a reference to it and start
    // it later.
    ps->SetEmissionEnabled(o["particles"].value("emission", true));
  }
  if (o.contains("line")) AddLine(*object, o["line"], owner);
  if (o.contains("mesh")) AddMeshRenderer(*object, o["mesh"], owner);
  if (o.contains("body")) {
    const engine::Json& b = o["body"];
    engine::RigidbodyDef def;
    def.mass = Float(b, "mass", def.mass);
    // Bodies are kinematic unless the data says otherwise, so a child with a body is not moved by
    // forces by default.
    def.isKinematic = b.value("kinematic", true);
    object->AddComponent<engine::Rigidbody>(def);
  }
  // AddCollider can return null, in which case there is nothing to enable. "colliderOn" set to
  // false keeps the collider on the object but switched off.
  if (o.contains("collider"))
    if (engine::Collider* col = AddCollider(*object, o["collider"], owner)) col->SetEnabled(o.value("colliderOn", true));
  // Comes last, once the object's components are in place.
  object->SetActive(o.value("active", true));
}

}  // namespace

// Runs once for a weapon whose body is already built. A second call on the same weapon would add
// the children, the animator and the behaviours again. A block that is not an object is logged and
// leaves the weapon unchanged.
void BuildWeaponParts(engine::World& world, engine::GameObject& weapon, const engine::Json& special) {
  if (!special.is_object()) {
    engine::Log::Error("[WeaponPartsBuilder] " + weapon.name + ": \"special\" is not an object");
    return;
  }
  // Must run before the behaviours below, whose paths point at these children.
  for (const auto& o : special.value("objects", engine::Json::array())) BuildObject(world, weapon, o);
  if (special.contains("animator")) {
    auto* animator = weapon.AddComponent<engine::Animator>();
    animator->SetController(ControllerOf(special["animator"], weapon.name));
    animator->SetEnabled(special["animator"].value("enabled", true));
  }
  for (const auto& b : special.value("behaviours", engine::Json::array())) {
    const std::string type = b.value("type", "");
    const auto it = Readers().find(type);
    if (it == Readers().end()) {
      engine::Log::Error("[WeaponPartsBuilder] " + weapon.name + ": unknown weapon part \"" + type + "\"");
      continue;
    }
    // This first site uses the weapon as its own host, only to resolve "object"; the reader gets a
    // second site with the real host.
    PartSite site{weapon, weapon, b};
    engine::GameObject* host = site.Object("object");
    // The bad path is already logged by Object, and the loop goes on with the next behaviour.
    if (!host) continue;
    it->second(PartSite{weapon, *host, b});
  }
}

}  // namespace thunk::scene
