/*
 * Adds motion, sound and control components to objects that are already built: a swinging platform
 * part, a helicopter, a clock pendulum and the golden bag's look. The shared pattern is to make or
 * pick the child that moves, describe its motion as clip tracks, and put an Animator on the object
 * from which the track paths start. Paths and event functions are plain text, so a renamed child
 * or method breaks the link without a compile error. Small helpers make the mesh parts and the
 * looping controllers.
 */
#include "scene/EndlessPropsBuilder.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "modes/endless/EndlessClockControl.h"
#include "modes/endless/EndlessGoldenBagControl.h"
#include "modes/endless/EndlessHelicopterControl.h"
#include "modes/endless/EndlessMovedPlatformControl.h"
#include "play/PlatformControl.h"
#include "play/StuffControl.h"
#include "scene/LevelBuilder.h"
#include "scene/ParticlesBuilder.h"
#include "scene/QuestPropsBuilder.h"
#include "scene/SceneData.h"

namespace thunk::scene {

using namespace data;

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::GameObject;
using engine::Json;

// Takes the fields by value, so the type is added to a private copy and the caller's data is
// unchanged.
Json Mesh(const char* type, Json fields) {
  fields["type"] = type;
  return fields;
}

GameObject* Part(engine::World& world, engine::Transform* parent, const std::string& name, const Json& mesh,
                 engine::Vector3 pos, engine::Vector3 rot = {}, engine::Vector3 scale = {1, 1, 1}) {
  GameObject* g = world.CreateGameObject(name, parent);
  g->GetTransform().SetLocalPosition(pos);
  g->GetTransform().SetLocalEulerAngles(rot);
  g->GetTransform().SetLocalScale(scale);
  AddMeshRenderer(*g, mesh, name);
  return g;
}

// A looping one-state controller playing the clip.
void Loop(engine::Animator& anim, const std::string& name, AnimationClip clip) {
  // Set here for every clip that passes through, so callers need not mark their clips as looping.
  clip.loop = true;
  anim.SetController(engine::AnimatorController::Create(
      {.name = name, .states = {{.name = "Loop", .clip = AnimationClip::Create(std::move(clip))}}, .defaultState = "Loop"}));
}

}  // namespace

// Animates the platform's first child and leaves the root still, so the root's position stays free
// for whoever places the platform. A platform without children is left unchanged.
void AddMovingPart(engine::World&, GameObject& platform, const Json& moving) {
  if (platform.GetTransform().ChildCount() == 0) return;
  GameObject& part = platform.GetTransform().GetChild(0)->GetGameObject();
  // Only "x" selects sideways motion; any other text means up and down.
  const std::string axis = moving.value("axis", "y");
  const float amplitude = Float(moving, "amplitude", 5), period = Float(moving, "period", 3);
  AnimationClip clip{.name = "PlatformMove", .length = period};
  // One full swing around 0. With the defaults, amplitude 5 and period 3, the part is at 5 after
  // 0.75 s, at -5 after 2.25 s and back at 0 after 3 s, so the loop closes without a jump. The
  // empty path means the animated part itself.
  clip.tracks.push_back({.path = "",
                         .property = axis == "x" ? AnimatedProperty::LocalPositionX : AnimatedProperty::LocalPositionY,
                         .curve = AnimationCurve{{0, 0, 0, 0},
                                                 {period / 4, amplitude, 0, 0},
                                                 {period * 3 / 4, -amplitude, 0, 0},
                                                 {period, 0, 0, 0}}});
  // The events fall on the two turning points, 0.75 s and 2.25 s with the default period, so they
  // must move together with the curve's keys.
  clip.events.push_back({.time = period / 4, .functionName = "AnimationSound"});
  clip.events.push_back({.time = period * 3 / 4, .functionName = "AnimationSound"});
  Loop(*part.AddComponent<engine::Animator>(), "MovingPlatform", std::move(clip));
  part.AddComponent<engine::AudioSource>()->SetVolume(0.35f);
  part.AddComponent<EndlessMovedPlatformControl>();
  // The trigger sits on the part that moves, while the name passed along is the platform's.
  AddQuestTrigger(part, "ArcadeMovedPlatform", platform.name);
}

void AddHelicopter(engine::World& world, GameObject& platform, const Json& h) {
  engine::Transform* at = &platform.GetTransform();
  GameObject* heli = world.CreateGameObject("Helicopter", at);
  // Struck, not landed on: the landing test lets a weapon fly on past it, as past the Trees
  // drone, instead of sticking into a falling body under the platform.
  heli->tag = "Drone";
  // The box reaches from -2.75 to 2.75 along x. The tail spans 1.0 to 4.2, so its end and the fin
  // lie outside the collider.
  heli->AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.center = {0, 1.2f, 0}, .size = {5.5f, 2.6f, 2.6f}});
  heli->AddComponent<engine::Rigidbody>(engine::RigidbodyDef{.mass = 1, .isKinematic = true});
  const Json body = h.value("color", Json{0.9, 0.3, 0.22});
  const Json glass{0.62, 0.85, 0.95}, dark{0.2, 0.2, 0.24};
  Part(world, &heli->GetTransform(), "Cabin", Mesh("sphere", {{"radius", 1.4}, {"color", body}}), {0, 1.2f, 0}, {},
       {1.3f, 0.95f, 0.9f});
  Part(world, &heli->GetTransform(), "Window", Mesh("sphere", {{"radius", 0.8}, {"color", glass}}), {-0.9f, 1.5f, -0.5f},
       {}, {1, 0.8f, 0.7f});
  Part(world, &heli->GetTransform(), "Tail", Mesh("box", {{"size", {3.2, 0.45, 0.45}}, {"color", body}}), {2.6f, 1.4f, 0});
  Part(world, &heli->GetTransform(), "TailFin", Mesh("box", {{"size", {0.5, 1.2, 0.2}}, {"color", body}}),
       {4.1f, 1.9f, 0});
  for (float z : {-0.8f, 0.8f})
    Part(world, &heli->GetTransform(), "Skid", Mesh("box", {{"size", {3, 0.15, 0.15}}, {"color", dark}}), {0, -0.05f, z});
  Part(world, &heli->GetTransform(), "Mast", Mesh("cylinder", {{"radius", 0.15}, {"height", 0.6}, {"color", dark}}),
       {0, 2.6f, 0});
  // Both blades hang from this one node, so a single track turns them together. Its name has to
  // match the path in the spin clip.
  GameObject* rotor = world.CreateGameObject("Rotor", &heli->GetTransform());
  rotor->GetTransform().SetLocalPosition({0, 2.95f, 0});
  Part(world, &rotor->GetTransform(), "Blade", Mesh("box", {{"size", {6.5, 0.08, 0.4}}, {"color", dark}}), {});
  Part(world, &rotor->GetTransform(), "Blade", Mesh("box", {{"size", {0.4, 0.08, 6.5}}, {"color", dark}}), {});
  // A full turn in 0.25 s, which is four turns a second. It ends at 360 degrees, the same pose as
  // 0, so the loop shows no seam.
  AnimationClip spin{.name = "Rotor", .length = 0.25f};
  spin.tracks.push_back({.path = "Rotor", .property = AnimatedProperty::LocalEulerY,
                         .curve = AnimationCurve::Linear(0, 0, 0.25f, 360)});
  Loop(*heli->AddComponent<engine::Animator>(), "Helicopter", std::move(spin));
  // The control before its source: it wakes first and gives the source its clip, which the
  // source then plays as it is enabled.
  auto* control = heli->AddComponent<EndlessHelicopterControl>();
  heli->AddComponent<engine::AudioSource>(engine::AudioSourceDef{.volume = 0.25f, .loop = true, .playOnAwake = true});
  const float period = Float(h, "period", 4);
  // The curve covers half the period and ping-pong plays it backwards for the other half: with the
  // default period of 4 it eases from 0 to 1 in 2 s and returns in the next 2 s.
  control->moveCurve = AnimationCurve::EaseInOut(0, 0, period / 2, 1);
  control->moveCurve.postWrapMode = engine::WrapMode::PingPong;
  // The shadow is a child of the platform, not of the helicopter, so the helicopter's own movement
  // does not carry it along. The z scale flattens the disc to an ellipse: the radius of 2.2
  // becomes 0.88 in depth.
  GameObject* shadow = Part(world, at, "HelicopterShadow",
                            Mesh("cylinder", {{"radius", 2.2}, {"height", 0.05}, {"color", {0.15, 0.15, 0.18}}, {"lit", false}}),
                            {0, 0.05f, -1}, {}, {1, 1, 0.4f});
  control->shadow = shadow;
  Json smoke = {{"duration", 1},       {"lifetime", 0.8}, {"lifetimeMax", 1.4}, {"speed", 4}, {"speedMax", 9},
                {"size", 1.2},         {"sizeMax", 2.4},  {"color", {0.35, 0.33, 0.32, 0.9}},
                {"bursts", {{0, 24}}}, {"shape", "sphere"}, {"radius", 1.2}, {"gravity", -0.5}, {"shrink", true}};
  engine::ParticleSystem* fall = BuildParticleSystem(world, at, "HelicopterFall", smoke);
  // The builder's result may be null, so the control may hold a null here. Otherwise the effect
  // starts switched off and the control gets the object to show it.
  control->helicopterFallParticlesGo = fall ? &fall->GetGameObject() : nullptr;
  if (control->helicopterFallParticlesGo) control->helicopterFallParticlesGo->SetActive(false);
  // Links the helicopter to the platform's own control, with the flag and the pointer set
  // together. An object without a PlatformControl still gets its helicopter, but not this link.
  if (auto* platformControl = platform.GetComponent<PlatformControl>()) {
    platformControl->resetAdd = true;
    platformControl->baseAdd = control;
  }
}

void AddClock(engine::World& world, GameObject& prop, const Json& c) {
  engine::Transform* at = &prop.GetTransform();
  const float period = Float(c, "period", 2);
  GameObject* pendulum = world.CreateGameObject("Pendulum", at);
  // This point is the axis of the swing. The rod is 3 long and centred 1.5 below it, so its upper
  // end sits exactly on the axis.
  pendulum->GetTransform().SetLocalPosition(Vec3(c, "pivot", {0, 6, -0.6f}));
  Part(world, &pendulum->GetTransform(), "Rod", Mesh("box", {{"size", {0.15, 3, 0.1}}, {"color", {0.75, 0.6, 0.2}}}),
       {0, -1.5f, 0});
  Part(world, &pendulum->GetTransform(), "Bob", Mesh("cylinder", {{"radius", 0.55}, {"height", 0.2}, {"color", {1, 0.82, 0.3}}}),
       {0, -3.1f, 0}, {90, 0, 0});
  // Swings 22 degrees to each side. With the default period of 2 it reaches 22 at 0.5 s, -22 at
  // 1.5 s and 0 again at 2 s. The path is relative to the prop, which carries the Animator.
  AnimationClip swing{.name = "ClockSwing", .length = period};
  swing.tracks.push_back({.path = "Pendulum", .property = AnimatedProperty::LocalEulerZ,
                          .curve = AnimationCurve{{0, 0, 0, 0}, {period / 4, 22, 0, 0}, {period * 3 / 4, -22, 0, 0},
                                                  {period, 0, 0, 0}}});
  // The two events fall on the ends of the swing, and their numbers, 1 and 2, let the receiver
  // tell one side from the other.
  swing.events.push_back({.time = period / 4, .functionName = "Sound", .intParameter = 1});
  swing.events.push_back({.time = period * 3 / 4, .functionName = "Sound", .intParameter = 2});
  Loop(*prop.AddComponent<engine::Animator>(), "Clock", std::move(swing));
  prop.AddComponent<engine::AudioSource>()->SetVolume(0.5f);
  prop.AddComponent<EndlessClockControl>();
}

void AddGoldenBag(engine::World& world, GameObject& bag, const Json& b) {
  // The template's children are moved under a new "Look" node so that the clips move the visible
  // part and not the bag itself. Look is added last, so taking child 0 until one child remains
  // moves all the others: with A, B, C and Look, three passes leave only Look.
  auto* control = bag.AddComponent<EndlessGoldenBagControl>();
  control->bagCost = b.value("bagCost", control->bagCost);
  // The look bobs while it waits; "hit" throws it up, swells it and lets it vanish.
  GameObject* look = world.CreateGameObject("Look", &bag.GetTransform());
  while (bag.GetTransform().ChildCount() > 1) bag.GetTransform().GetChild(0)->SetParent(&look->GetTransform(), false);
  // Rises 0.6 in the first 0.8 s and sinks back by 1.6 s, ending where it began.
  AnimationClip idle{.name = "BagIdle", .loop = true, .length = 1.6f};
  idle.tracks.push_back({.path = "Look", .property = AnimatedProperty::LocalPositionY,
                         .curve = AnimationCurve{{0, 0, 0, 0}, {0.8f, 0.6f, 0, 0}, {1.6f, 0, 0, 0}}});
  // The length is read from the control, so the clip and the control share one value and the keys
  // scale with it. For a length of 1 s the look would reach size 1.5 at 0.6 s, then shrink to 0.1
  // at the end while it rises to 6.
  AnimationClip hit{.name = "BagHit", .length = control->hitLength};
  hit.tracks.push_back({.path = "Look", .property = AnimatedProperty::LocalPositionY,
                        .curve = AnimationCurve{{0, 0, 0, 0}, {control->hitLength, 6, 0, 0}}});
  for (auto axis : {AnimatedProperty::LocalScaleX, AnimatedProperty::LocalScaleY, AnimatedProperty::LocalScaleZ})
    hit.tracks.push_back({.path = "Look", .property = axis,
                          .curve = AnimationCurve{{0, 1, 0, 0}, {control->hitLength * 0.6f, 1.5f, 0, 0},
                                                  {control->hitLength, 0.1f, 0, 0}}});
  // The one transition leads to "Hit" and none leads back, so the controller does not return to
  // "Idle" by itself.
  bag.AddComponent<engine::Animator>()->SetController(engine::AnimatorController::Create(
      {.name = "GoldenBag",
       .parameters = {{.name = "hit"}},
       .states = {{.name = "Idle", .clip = AnimationClip::Create(std::move(idle))},
                  {.name = "Hit", .clip = AnimationClip::Create(std::move(hit))}},
       .transitions = {{.from = "", .to = "Hit", .conditions = {{.parameter = "hit"}}}},
       .defaultState = "Idle"}));
}

}  // namespace thunk::scene
