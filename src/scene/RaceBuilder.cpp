/*
 * Turns the Race level's JSON into a hidden tree of game objects and hands its parts to
 * RaceGeneration through that object's fields. BuildRaceLevel merges the templates first, makes
 * the containers, then sends the row's entries, the start and the TV through one lambda that
 * instantiates a template, retags it, attaches at most one add-on and hides the result. The
 * background, the lights and the tuning follow, and the root is hidden last. Animation clips reach
 * their targets by child name, so object names and track paths must change together. A tuning
 * value absent from the JSON keeps what the generator already holds.
 */
#include "scene/RaceBuilder.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/TextMesh.h"
#include "modes/race/RaceCaskControl.h"
#include "modes/race/RaceGeneration.h"
#include "modes/race/RopeSwing.h"
#include "modes/race/ScissorsControl.h"
#include "play/ClickDetector.h"
#include "play/PlatformControl.h"
#include "play/WheelControl.h"
#include "scene/EndlessBuilder.h"
#include "scene/LevelBuilder.h"
#include "scene/PropsBuilder.h"
#include "scene/SceneData.h"

namespace thunk::scene {

using namespace data;

namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;

// The rope, its weight and the scissors lie on the layer of props that take taps, which the
// weapons pass through.
constexpr int kRopeLayer = ClickDetector::kTouchPropLayer;

// Gives a reference, not a copy: into j when the key holds an array, otherwise to one shared empty
// array. A missing key or a value of another type therefore makes the callers loop zero times, and
// the result is good only while j lives.
const engine::Json& Array(const engine::Json& j, const char* key) {
  static const engine::Json empty = engine::Json::array();
  auto it = j.find(key);
  return it != j.end() && it->is_array() ? *it : empty;
}

// The shared templates with the track's own added; every platform lands on a child collider.
engine::Json RaceTemplates(const engine::Json& shared, const engine::Json& own) {
  // Works on a copy, so the caller's shared templates stay unchanged; shared data that is not an
  // object counts as no templates.
  engine::Json merged = shared.is_object() ? shared : engine::Json::object();
  for (auto group = own.begin(); group != own.end(); ++group) {
    if (!group->is_object()) continue;
    // A kind is replaced whole, not field by field: when both sides define the same platform, only
    // the fields of the track's own version remain.
    for (auto kind = group->begin(); kind != group->end(); ++kind) merged[group.key()][kind.key()] = *kind;
  }
  // Done after the merge, so that the shared platforms and the track's own are both marked.
  if (auto it = merged.find("platforms"); it != merged.end() && it->is_object())
    for (auto& kind : *it) kind["groundChild"] = true;
  return merged;
}

// The row's tags are the track's: an Endless template keeps its role under the Race name.
void RaceTag(engine::GameObject& object, const engine::Json& entry) {
  // A tag in the entry wins outright, even an empty one, and the renaming below is then skipped.
  if (entry.contains("tag")) {
    object.tag = entry.value("tag", "");
    return;
  }
  const std::string prefix = "Endless";
  // Searching backwards from position 0 can match only at the start, so this is a prefix test:
  // "EndlessPlatform" becomes "RacePlatform", while "MyEndless" is left alone.
  if (object.tag.rfind(prefix, 0) == 0) object.tag = "Race" + object.tag.substr(prefix.size());
}

engine::AnimationTrack Track(const std::string& path, AnimatedProperty property, AnimationCurve curve) {
  return {.path = path, .property = property, .curve = std::move(curve)};
}

// Builds a curve from pairs of time and value. The zero tangents are placeholders that
// SetLinearTangents replaces, so the value runs straight between keys: {0, 0} and {0.5, 6} give 3
// at 0.25.
AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys) {
  std::vector<engine::Keyframe> frames;
  for (auto [t, v] : keys) frames.push_back({t, v, 0, 0});
  AnimationCurve curve(std::move(frames));
  curve.SetLinearTangents();
  return curve;
}

std::shared_ptr<const engine::AnimationClip> Clip(const std::string& name, bool loop,
                                                  std::vector<engine::AnimationTrack> tracks) {
  return engine::AnimationClip::Create({.name = name, .loop = loop, .tracks = std::move(tracks)});
}

// The cask rocks while idle; "reset" stills it, "idle" rocks it again.
std::shared_ptr<const engine::AnimatorController> CaskController() {
  // The rocking curve starts and ends at 0 degrees, so the two-second loop joins without a jump.
  // "Still" has its own track of zeros because it must overwrite whatever tilt the cask had when
  // "reset" came.
  return engine::AnimatorController::Create({
      .name = "RaceCask",
      .parameters = {{.name = "reset"}, {.name = "idle"}},
      .states = {{.name = "Idle",
                  .clip = Clip("CaskRock", true,
                               {Track("Cask", AnimatedProperty::LocalEulerZ,
                                      Keys({{0, 0}, {0.5f, 6}, {1.0f, 0}, {1.5f, -6}, {2.0f, 0}}))})},
                 {.name = "Still", .clip = Clip("CaskStill", false, {Track("Cask", AnimatedProperty::LocalEulerZ, Keys({{0, 0}, {0.1f, 0}}))})}},
      .transitions = {{.from = "", .to = "Still", .conditions = {{.parameter = "reset"}}},
                      {.from = "", .to = "Idle", .conditions = {{.parameter = "idle"}}}},
      .defaultState = "Idle",
  });
}

// The scissors snap shut on "action" and open again on "reset".
std::shared_ptr<const engine::AnimatorController> ScissorsController() {
  // The blades mirror each other: with open at 28 they turn from 28 to 4 and from -28 to -4 in
  // 0.12 seconds, which narrows the angle between them from 56 to 8 degrees.
  auto blades = [](float open) {
    return std::vector<engine::AnimationTrack>{
        Track("BladeA", AnimatedProperty::LocalEulerZ, Keys({{0, open}, {0.12f, 4}})),
        Track("BladeB", AnimatedProperty::LocalEulerZ, Keys({{0, -open}, {0.12f, -4}}))};
  };
  // Two equal keys hold the open pose, so entering "Open" writes back the angles that "Cut" left
  // at 4 and -4.
  auto open = std::vector<engine::AnimationTrack>{Track("BladeA", AnimatedProperty::LocalEulerZ, Keys({{0, 28}, {0.1f, 28}})),
                                                  Track("BladeB", AnimatedProperty::LocalEulerZ, Keys({{0, -28}, {0.1f, -28}}))};
  return engine::AnimatorController::Create({
      .name = "Scissors",
      .parameters = {{.name = "action"}, {.name = "reset"}},
      .states = {{.name = "Open", .clip = Clip("ScissorsOpen", false, open)},
                 {.name = "Cut", .clip = Clip("ScissorsCut", false, blades(28))}},
      .transitions = {{.from = "", .to = "Cut", .conditions = {{.parameter = "action"}}},
                      {.from = "", .to = "Open", .conditions = {{.parameter = "reset"}}}},
      .defaultState = "Open",
  });
}

// The tap hint pulses round the scissors.
std::shared_ptr<const engine::AnimatorController> WheelController() {
  // Starts and ends at 1 so that the loop has no step. One curve drives both X and Y to keep the
  // proportions, and the empty path aims the tracks at the Animator's own object.
  AnimationCurve pulse = Keys({{0, 1}, {0.45f, 1.18f}, {0.9f, 1}});
  return engine::AnimatorController::Create({
      .name = "Wheel",
      .states = {{.name = "Pulse",
                  .clip = Clip("WheelPulse", true,
                               {Track("", AnimatedProperty::LocalScaleX, pulse), Track("", AnimatedProperty::LocalScaleY, pulse)})}},
      .defaultState = "Pulse",
  });
}

// Makes an empty child and builds the parts below it, so the group can be moved, scaled or hidden
// as one. The object is returned even when the parts array is empty, so callers add components to
// it without a check.
engine::GameObject* Part(engine::World& world, engine::Transform* parent, const std::string& name,
                         const engine::Json& parts) {
  engine::GameObject* object = world.CreateGameObject(name, parent);
  LevelBuilder(world).BuildProps(&object->GetTransform(), parts, name);
  return object;
}

void AddCask(engine::World& world, engine::GameObject& platform, const engine::Json& look) {
  // The name "Cask" is what the controller's tracks look for below the platform, which is the
  // object that carries the Animator.
  engine::GameObject* cask = Part(world, &platform.GetTransform(), "Cask", Array(look, "parts"));
  cask->GetTransform().SetLocalPosition(Vec3(look, "position", {2.4f, 0, 0}));
  platform.AddComponent<engine::Animator>()->SetController(CaskController());
  // The add-on before its source: it wakes first and gives the source its clip, which the
  // source then plays as it is enabled.
  platform.AddComponent<RaceCaskControl>();
  platform.AddComponent<engine::AudioSource>(engine::AudioSourceDef{.loop = true, .playOnAwake = true});
  if (auto* control = platform.GetComponent<PlatformControl>()) control->resetAdd = true;
}

void AddFigure(engine::World& world, engine::GameObject& platform, const engine::Json& look) {
  engine::GameObject* figure = PropsBuilder(world).BuildProp("Figure", &platform.GetTransform(),
                                                             Vec3(look, "position", {2.8f, 0, 0}));
  // When no prop was built the platform is left as it was, with resetAdd untouched.
  if (!figure) return;
  // The figure's own flag is on, yet it shows only together with its platform, which the caller
  // hides once the add-on is in place.
  figure->SetActive(true);
  if (auto* control = platform.GetComponent<PlatformControl>()) control->resetAdd = true;
}

engine::Rigidbody* Link(engine::World& world, engine::Transform* parent, const std::string& name, engine::Vector3 at,
                        const engine::Json& look) {
  engine::GameObject* link = Part(world, parent, name, Array(look, "parts"));
  link->layer = kRopeLayer;
  link->GetTransform().SetLocalPosition(at);
  // A kinematic body ignores gravity and joint forces, so the rope keeps its built pose until the
  // flag is cleared.
  return link->AddComponent<engine::Rigidbody>(engine::RigidbodyDef{.mass = 0.2f, .angularDrag = 0.4f, .isKinematic = true});
}

// Hangs three links, a weight and the scissors below ropeTop. With the defaults, top 13 and
// linkLength 2.4, the links sit at y 13, 10.6 and 8.2, the weight at 5.8 and the scissors at 11.2,
// the last two before their offsets. All of them are direct children of the platform: the joints
// tie the rope together, not the hierarchy.
ScissorsControl* AddScissors(engine::World& world, engine::GameObject& platform, const engine::Json& look) {
  engine::Transform* p = &platform.GetTransform();
  Part(world, p, "Gallows", Array(look, "gallows"));
  const engine::Vector3 top = Vec3(look, "ropeTop", {9, 13, 0});
  const float step = Float(look, "linkLength", 2.4f);
  const engine::Json& linkLook = Section(look, "link");
  engine::Rigidbody* parentLink = Link(world, p, "RopeTop", top, linkLook);
  engine::Rigidbody* fixLink = Link(world, p, "RopeCut", top - engine::Vector3{0, step, 0}, linkLook);
  engine::Rigidbody* childLink = Link(world, p, "RopeEnd", top - engine::Vector3{0, 2 * step, 0}, linkLook);
  // Each hinge sits half a link above its own body, midway to the link it hangs from: for the
  // middle link 10.6 + 1.2 = 11.8, halfway between 10.6 and 13. The Z axis keeps the swing in the
  // XY plane.
  const engine::Vector3 hingeAt{0, step / 2, 0};
  fixLink->GetGameObject().AddComponent<engine::HingeJoint>(
      engine::JointDef{.connectedBody = parentLink, .anchor = hingeAt, .axis = {0, 0, 1}});
  childLink->GetGameObject().AddComponent<engine::HingeJoint>(
      engine::JointDef{.connectedBody = fixLink, .anchor = hingeAt, .axis = {0, 0, 1}});

  const engine::Json& weightLook = Section(look, "weight");
  engine::GameObject* weight = Part(world, p, "Weight", Array(weightLook, "parts"));
  weight->layer = kRopeLayer;
  weight->GetTransform().SetLocalPosition(top - engine::Vector3{0, 3 * step, 0} + Vec3(weightLook, "offset"));
  AddCollider(*weight, weightLook.value("collider", engine::Json::object()), "Weight");
  auto* weightBody = weight->AddComponent<engine::Rigidbody>(
      engine::RigidbodyDef{.mass = Float(weightLook, "mass", 3), .isKinematic = true});
  // The weight is fixed to the middle link, not to the end one, so that link carries both a hinge
  // to the top and this joint.
  fixLink->GetGameObject().AddComponent<engine::FixedJoint>(engine::JointDef{.connectedBody = weightBody});

  // The swing lives on the platform with its links listed from top to bottom. It starts disabled,
  // and the scissors control receives it below as bone.
  auto* swing = p->GetGameObject().AddComponent<RopeSwing>();
  swing->links = {parentLink, fixLink, childLink};
  swing->SetEnabled(false);

  // The scissors on the middle link, with a collider on the rope's layer for taps.
  const engine::Json& shears = Section(look, "scissors");
  engine::GameObject* scissors = world.CreateGameObject("Scissors", p);
  scissors->layer = kRopeLayer;
  scissors->GetTransform().SetLocalPosition(top - engine::Vector3{0, step * 0.75f, 0} + Vec3(shears, "offset"));
  // The scale also reaches the blades, the read-out and the tap hint, since they are children: at
  // scale 2 a read-out placed at x 2.6 stands 5.2 from the scissors.
  const float scale = Float(shears, "scale", 1);
  scissors->GetTransform().SetLocalScale({scale, scale, scale});
  // "BladeA" and "BladeB" must stay direct children with these names, because the scissors' clips
  // turn them by path from the Animator added below.
  Part(world, &scissors->GetTransform(), "BladeA", Array(shears, "bladeA"));
  Part(world, &scissors->GetTransform(), "BladeB", Array(shears, "bladeB"));
  AddCollider(*scissors, shears.value("collider", engine::Json::object()), "Scissors");
  auto* control = scissors->AddComponent<ScissorsControl>();
  control->animator = scissors->AddComponent<engine::Animator>();
  control->animator->SetController(ScissorsController());
  // The control works on these pointers rather than searching by name, and everything they point
  // to hangs under the same platform.
  control->parentTr = &parentLink->GetTransform();
  control->fixJointTr = &fixLink->GetTransform();
  control->childTr = &childLink->GetTransform();
  control->connectRig = weightBody;
  control->bone = swing;

  // The stock read-out beside the scissors.
  const engine::Json& stock = Section(look, "stock");
  engine::GameObject* message = Part(world, &scissors->GetTransform(), "ScissorsMessage", Array(stock, "parts"));
  message->GetTransform().SetLocalPosition(Vec3(stock, "position", {2.6f, 1.6f, -0.5f}));
  engine::GameObject* count = world.CreateGameObject("Count", &message->GetTransform());
  count->GetTransform().SetLocalPosition(Vec3(stock, "textPosition", {0, 0, -0.4f}));
  auto* text = count->AddComponent<engine::TextMesh>();
  text->SetCharacterSize(Float(stock, "size", 1.6f));
  text->SetColor(ColorOf(stock, "color", engine::Color::White()));
  control->scissorsMessage = message;
  control->countText = text;
  // Starts hidden; the control holds both the panel and its text, so it can fill in and show them
  // later.
  message->SetActive(false);

  // The tap hint round the scissors: the platform's add-on.
  engine::GameObject* wheel = Part(world, &scissors->GetTransform(), "Wheel", Array(look, "wheel"));
  // The pulse scales the wheel object itself, so a size set on its X or Y scale would be
  // overwritten; size it through its parts.
  wheel->AddComponent<engine::Animator>()->SetController(WheelController());
  wheel->AddComponent<WheelControl>()->scissorsControl = control;
  if (auto* platformControl = platform.GetComponent<PlatformControl>()) platformControl->resetAdd = true;
  return control;
}

}  // namespace

// The returned pointers own nothing: the components belong to objects in the world and are good
// only while the track exists. They come in the order of the row, followed by any built on the
// start or the TV.
std::vector<ScissorsControl*> BuildRaceLevel(engine::World& world, engine::Transform* root,
                                             const engine::Json& sharedTemplates, const engine::Json& level,
                                             RaceGeneration& g) {
  std::vector<ScissorsControl*> scissors;
  auto& physics = engine::PhysicsWorld::Of(world);
  // This switches off whole pairs of layers in the world's physics, so it holds for everything on
  // the rope's layer, not just for this track.
  for (int weaponLayer : {11, 12}) physics.IgnoreLayerCollision(kRopeLayer, weaponLayer, true);
  const engine::Json templates = RaceTemplates(sharedTemplates, Section(level, "templates"));
  const engine::Json& addOns = Section(level, "addOns");

  engine::GameObject* rootGo = world.CreateGameObject("RaceLevel", root);
  engine::Transform* r = &rootGo->GetTransform();
  auto container = [&](const char* name) { return &world.CreateGameObject(name, r)->GetTransform(); };
  // The generator's raceRootGo and level are the same object here.
  g.raceRootGo = rootGo;
  g.level = rootGo;
  g.race = container("Platforms");
  g.raceStuff = container("Stuff");
  g.raceObstacles = container("Obstacles");
  g.raceCoins = container("Coins");
  g.raceBg = container("Background");
  g.raceNotRandom = container("NotRandom");

  // Maps an entry's "container" to the parent it goes under and to the template group used when
  // the entry names no "group" of its own.
  const std::pair<const char*, std::pair<engine::Transform*, const char*>> containers[] = {
      {"race", {g.race, "platforms"}},
      {"raceStuff", {g.raceStuff, "props"}},
      {"raceObstacles", {g.raceObstacles, "obstacles"}}};
  auto build = [&](const engine::Json& entry, engine::Transform* parent, const char* group) -> engine::GameObject* {
    const std::string name = entry.value("name", "");
    engine::GameObject* built =
        BuildFromTemplate(world, parent, name, templates, entry.value("group", group), entry.value("template", ""));
    // Without a built template there is nothing to tag or equip, and callers must expect null.
    if (!built) return nullptr;
    RaceTag(*built, entry);
    const std::string addOn = entry.value("addOn", "");
    if (addOn == "Cask") AddCask(world, *built, Section(addOns, "Cask"));
    else if (addOn == "Figure") AddFigure(world, *built, Section(addOns, "Figure"));
    else if (addOn == "Scissors") scissors.push_back(AddScissors(world, *built, Section(addOns, "Scissors")));
    else if (!addOn.empty()) engine::Log::Error("[RaceBuilder] " + name + ": unknown add-on \"" + addOn + "\"");
    // Hidden one by one and only after the add-on is attached, so showing the root later does not
    // reveal the whole row at once.
    built->SetActive(false);
    return built;
  };
  for (const auto& object : Array(level, "objects")) {
    const std::string where = object.value("container", "");
    const std::pair<engine::Transform*, const char*>* into = nullptr;
    for (const auto& [key, value] : containers)
      if (where == key) into = &value;
    if (!into) {
      engine::Log::Error("[RaceBuilder] " + object.value("name", "") + ": unknown container \"" + where + "\"");
      // One bad entry costs only itself; the rest of the row is still built.
      continue;
    }
    build(object, into->first, into->second);
  }
  // The start and the TV go through the same lambda, so they too may carry an add-on and begin
  // hidden. If one cannot be built, the generator's pointer to it is left as it was.
  if (engine::GameObject* start = build(Section(level, "start"), g.raceNotRandom, "platforms"))
    g.raceTarget = &start->GetTransform();
  if (engine::GameObject* tv = build(Section(level, "tv"), g.raceNotRandom, "platforms")) g.raceTv = &tv->GetTransform();

  // Read ahead of the other tuning values because the background pieces are spaced by it.
  const float offset = Float(Section(level, "tuning"), "raceBgOffset", g.raceBgOffset);
  // Counts the pieces that were built, so a failed one leaves no gap. A piece with its own x still
  // uses up a step: at an offset of 40, pieces with no x, x 100 and no x land at 0, 100 and 80.
  int k = 0;
  for (const auto& piece : Array(level, "background"))
    if (engine::GameObject* built = BuildFromTemplate(world, g.raceBg, piece.value("name", ""), templates, "background",
                                                      piece.value("template", "")))
      built->GetTransform().SetPosition({Float(piece, "x", static_cast<float>(k++) * offset), 0, 0});

  // The mode's light and its soft fill from the other side, shown with the background.
  auto lightOf = [&](const char* name, const char* key) {
    engine::GameObject* light = world.CreateGameObject(name, r);
    const engine::Json& lightData = Section(level, key);
    light->GetTransform().SetEulerAngles(Vec3(lightData, "rotation", {40, -30, 0}));
    auto* lamp = light->AddComponent<engine::Light>();
    lamp->intensity = Float(lightData, "intensity", 0.2f);
    lamp->color = ColorOf(lightData, "color", engine::Color::White());
    // Each light has its own flag besides the root's, so showing the track alone does not switch
    // it on.
    light->SetActive(false);
    return &light->GetTransform();
  };
  g.raceLight = lightOf("RaceLight", "light");
  g.raceAmbient = lightOf("RaceAmbient", "ambience");

  const engine::Json& tuning = Section(level, "tuning");
  // Each field is passed as its own fallback, so the generator must hold its defaults before this
  // call.
  g.raceStuffOffset = Float(tuning, "raceStuffOffset", g.raceStuffOffset);
  g.raceCoinsRatio = Float(tuning, "raceCoinsRatio", g.raceCoinsRatio);
  g.raceModeResetDistance = Float(tuning, "raceModeResetDistance", g.raceModeResetDistance);
  g.raceModeMinActivePool = Float(tuning, "raceModeMinActivePool", g.raceModeMinActivePool);
  g.raceBgResetDistance = Float(tuning, "raceBgResetDistance", g.raceBgResetDistance);
  g.raceBgOffset = offset;
  // A repeat of 0 would divide by zero: refused, the default stays.
  const int repeat = tuning.value("raceTVRepeat", g.raceTVRepeat);
  if (repeat > 0)
    g.raceTVRepeat = repeat;
  else
    engine::Log::Error("[RaceBuilder] raceTVRepeat " + std::to_string(repeat) + " is not a positive repeat: " +
                       std::to_string(g.raceTVRepeat) + " is used");
  g.raceColor = ColorOf(level, "ambient", g.raceColor);
  g.ambientColor = g.raceColor;
  // The background pieces were left active and are hidden through the root alone, unlike the row's
  // objects.
  rootGo->SetActive(false);
  return scissors;
}

}  // namespace thunk::scene
