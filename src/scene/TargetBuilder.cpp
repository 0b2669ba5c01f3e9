/*
 * Turns the level's JSON into the Target mode's scene objects. BuildTargetLevel walks the list of
 * trees and, for each, makes the spawn platform, trunk, board and chest, leaving platforms and
 * props to LevelBuilder. Parents are created before their children and placed in local
 * coordinates, so a position in the data is relative to the object it hangs from. Most numbers
 * have a default beside the place they are read, so sparse data still gives a complete tree. The
 * trees, their container and the light all end up inactive, and the generator receives the
 * references it needs to them.
 */
#include "scene/TargetBuilder.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "modes/target/TargetChestControl.h"
#include "modes/target/TargetControl.h"
#include "modes/target/TargetGeneration.h"
#include "modes/target/TargetTreesTrunkControl.h"
#include "play/PlatformControl.h"
#include "scene/LevelBuilder.h"
#include "scene/SceneData.h"

namespace thunk::scene {

using namespace data;

namespace {

using engine::GameObject;
using engine::Json;
using engine::Vector3;

// Looks up a nested object and falls back to a shared empty one, so callers can read with defaults
// without testing first. A value of another type, such as "trunk": 5, counts as missing. The
// result is a reference into j, so j has to outlive it.
const Json& Obj(const Json& j, const char* key) {
  static const Json empty = Json::object();
  auto it = j.find(key);
  return it != j.end() && it->is_object() ? *it : empty;
}

// Takes the fields by value and adds the type to its own copy: "box" with {"size": [1, 1, 1]}
// gives {"size": [1, 1, 1], "type": "box"}.
Json Mesh(const char* type, Json fields) {
  fields["type"] = type;
  return fields;
}

// Adds a purely visual child: it gets a mesh renderer but no collider or body, so physics depends
// on what the callers add to the parent. The transform is local, which makes the part follow its
// parent.
void Part(engine::World& world, GameObject* parent, const std::string& name, const Json& mesh, Vector3 pos,
          Vector3 rot = {}, Vector3 scale = {1, 1, 1}) {
  GameObject* g = world.CreateGameObject(name, &parent->GetTransform());
  g->GetTransform().SetLocalPosition(pos);
  g->GetTransform().SetLocalEulerAngles(rot);
  g->GetTransform().SetLocalScale(scale);
  AddMeshRenderer(*g, mesh, name);
}

// The target board: a round target facing the camera whose collider is a slab the weapon
// sticks into from the side; rings from the rim in.
GameObject* BuildBoard(engine::World& world, GameObject* trunk, const Json& t, const Json& tuning) {
  GameObject* board = world.CreateGameObject("TargetBoard", &trunk->GetTransform());
  board->tag = "Target";
  const float r = Float(t, "radius", 4.5f);
  // In the weapon's plane (z 0), in front of the trunk.
  board->GetTransform().SetLocalPosition({Float(t, "x", -2.5f), Float(t, "start", 26), -trunk->GetTransform().LocalPosition().z});
  // With radius 4.5 the solid slab is 3.15 by 9 by 2 and the trigger below 5.15 by 11 by 4. The
  // trigger encloses the slab, so a weapon reaches it first. PlatformControl's width repeats the
  // slab's 3.15, so the two have to change together.
  board->AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {r * 0.7f, r * 2, 2}});
  board->AddComponent<engine::BoxCollider>(
      engine::BoxColliderDef{.size = {r * 0.7f + 2, r * 2 + 2, 4}, .isTrigger = true});
  auto* platform = board->AddComponent<PlatformControl>();
  platform->width = r * 0.7f;
  const Json rings = t.value("rings", Json::array({Json::array({0.95, 0.95, 0.9}), Json::array({0.85, 0.2, 0.18})}));
  const int n = 5;
  for (int i = 0; i < n; ++i) {
    // Radius 4.5 gives rings of 4.5, 3.6, 2.7, 1.8 and 0.9; the index stops at 4, so no ring
    // shrinks to zero. Colours repeat by remainder: with two of them, rings 0, 2 and 4 share the
    // first.
    const float rr = r * (1.0f - static_cast<float>(i) / n);
    const Json color = rings[static_cast<size_t>(i) % rings.size()];
    // Each smaller ring sits 0.2 closer to the viewer, from z 0 to -0.8, or the larger one would
    // cover it. The turn of 90 degrees about x makes the cylinder's flat end face the camera.
    Part(world, board, "Ring" + std::to_string(i), Mesh("cylinder", {{"radius", rr}, {"height", 0.3}, {"color", color}}),
         {0, 0, -0.2f * static_cast<float>(i)}, {90, 0, 0});
  }
  // The rim is wider than the first ring by 0.35 and set slightly behind it, so it shows as a
  // border.
  Part(world, board, "Rim", Mesh("cylinder", {{"radius", r + 0.35f}, {"height", 0.6}, {"color", {0.42, 0.26, 0.14}}}),
       {0, 0, 0.25f}, {90, 0, 0});
  auto* target = board->AddComponent<TargetControl>();
  target->height = Float(t, "height", 50);
  target->minOffset = Float(t, "minOffset", 6);
  target->curve = Curve(tuning, "curve", engine::AnimationCurve::EaseInOut(0, 0, 0.6f, 1));
  target->curveLooped = Curve(tuning, "curveLooped", engine::AnimationCurve::Linear(0, 0, 1, 1));
  // Set after the curve is read, so it replaces any wrap mode that came with the data and the
  // motion runs back and forth.
  target->curveLooped.postWrapMode = engine::WrapMode::PingPong;
  const Json speeds = tuning.value("speeds", Json::array({0.6, 0.8, 1.0, 1.25}));
  // The four speeds belong to attempts 2 to 5, in that order. A list of any other length is
  // ignored and TargetControl keeps the speeds it already has.
  if (speeds.is_array() && speeds.size() == 4) {
    target->speedAttempt2 = speeds[0].get<float>();
    target->speedAttempt3 = speeds[1].get<float>();
    target->speedAttempt4 = speeds[2].get<float>();
    target->speedAttempt5 = speeds[3].get<float>();
  }
  // The board's own starting height is its lowest; what leaves no valid new height is refused.
  const float start = Float(t, "start", 26);
  // With start 26 and offset 6, a height of 50 passes, since 24 > 12. A height of 38 fails, since
  // 12 > 12 is false, and is raised to 26 + 12 + 1 = 39. Writing the test as a negated comparison
  // also catches NaN. The message takes the tree's name from the trunk's parent, so the trunk must
  // have one.
  if (!(target->height - start > 2 * target->minOffset)) {
    engine::Log::Error("[TargetBuilder] " + trunk->GetTransform().Parent()->GetGameObject().name +
                       ": the target's heights " + std::to_string(start) + " to " + std::to_string(target->height) +
                       " leave no height " + std::to_string(target->minOffset) +
                       " away from every other: the range is widened");
    target->height = start + 2 * target->minOffset + 1;
  }
  auto* anim = board->AddComponent<engine::Animator>();
  // Both clips find their object by the path "Rim", which has to match the name given to that part
  // above. Idle holds its x scale at 1; Hit stretches it to 1.12 at 0.08 s and is back at 1 by 0.3
  // s.
  engine::AnimationClip idle{.name = "TargetIdle", .length = 0.1f};
  idle.tracks.push_back({.path = "Rim", .property = engine::AnimatedProperty::LocalScaleX, .curve = engine::AnimationCurve::Constant(0, 0.1f, 1)});
  engine::AnimationClip hit{.name = "TargetHit", .length = 0.3f};
  hit.tracks.push_back({.path = "Rim", .property = engine::AnimatedProperty::LocalScaleX,
                        .curve = engine::AnimationCurve{{0, 1, 0, 0}, {0.08f, 1.12f, 0, 0}, {0.3f, 1, 0, 0}}});
  // The "action" parameter leads into Hit, and Hit falls back to Idle through its exit time, with
  // no parameter to set.
  anim->SetController(engine::AnimatorController::Create({
      .name = "Target",
      .parameters = {{.name = "action"}},
      .states = {{.name = "Idle", .clip = engine::AnimationClip::Create(std::move(idle))},
                 {.name = "Hit", .clip = engine::AnimationClip::Create(std::move(hit))}},
      .transitions = {{.from = "", .to = "Hit", .conditions = {{.parameter = "action"}}},
                      {.from = "Hit", .to = "Idle", .hasExitTime = true}},
      .defaultState = "Idle"}));
  target->anim = anim;
  return board;
}

// The chest on two hinges under a branch that grows out of the trunk at trunkX, with its
// broken pieces hidden until it bursts.
void BuildChest(engine::World& world, GameObject* tree, const Json& c, int cost, float trunkX) {
  const Vector3 at{Float(c, "x", 2), Float(c, "y", 30), -0.5f};
  // The height of the hinges above the chest's centre and half the distance between them. Branch,
  // hooks, joint anchors and ropes all use these two, which keeps them lined up: a chest at y 30
  // has its branch at 33.4, and the anchors (-1.3, 3.4) and (1.3, 3.4) fall exactly on the hooks.
  constexpr float kHook = 3.4f, kSpread = 1.3f;
  GameObject* branch = world.CreateGameObject("ChestBranch", &tree->GetTransform());
  branch->GetTransform().SetLocalPosition(at + Vector3{0, kHook, 0});
  // With the trunk at 12 and the chest at 2, reach is 11.5 and the wood 14 long, centred at 4.5.
  // It then runs from -2.5 to 11.5, ending 1.5 beyond the trunk's axis at 10, so no gap shows.
  const float reach = trunkX - at.x + 1.5f;
  Part(world, branch, "Wood", Mesh("box", {{"size", {reach + 2.5f, 0.9, 1.2}}, {"color", {0.42, 0.28, 0.16}}}),
       {reach / 2 - 1.25f, 0, 1});
  Part(world, branch, "Twig", Mesh("box", {{"size", {3, 0.5, 0.6}}, {"color", {0.42, 0.28, 0.16}}}), {-2.2f, 0.9f, 1},
       {0, 0, 28});
  Part(world, branch, "Leaf", Mesh("sphere", {{"radius", 1.1}, {"color", {0.36, 0.64, 0.32}}}), {-3.4f, 1.7f, 1},
       {}, {1.4f, 0.8f, 0.5f});
  // Hooks are kinematic, so they hold their place while the chest hangs from them.
  auto hook = [&](const char* name, float dx) {
    GameObject* h = world.CreateGameObject(name, &branch->GetTransform());
    h->GetTransform().SetLocalPosition({dx, 0, 0});
    return h->AddComponent<engine::Rigidbody>(engine::RigidbodyDef{.isKinematic = true});
  };
  engine::Rigidbody* left = hook("LeftHook", -kSpread);
  engine::Rigidbody* right = hook("RightHook", kSpread);

  GameObject* chest = world.CreateGameObject("Chest", &tree->GetTransform());
  chest->GetTransform().SetLocalPosition(at);
  chest->AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {3.4f, 2.8f, 2.4f}});
  // The chest's body is dynamic and is added before the joints that attach it to the hooks. Their
  // z axis lets it swing in the plane the weapon moves in.
  chest->AddComponent<engine::Rigidbody>(engine::RigidbodyDef{.mass = 2, .angularDrag = 0.5f});
  auto* control = chest->AddComponent<TargetChestControl>();
  control->leftRig = left;
  control->rightRig = right;
  control->leftHinge = chest->AddComponent<engine::HingeJoint>(
      engine::JointDef{.connectedBody = left, .anchor = {-kSpread, kHook, 0}, .axis = {0, 0, 1}});
  control->rightHinge = chest->AddComponent<engine::HingeJoint>(
      engine::JointDef{.connectedBody = right, .anchor = {kSpread, kHook, 0}, .axis = {0, 0, 1}});
  control->chestCost = cost;
  // Everything under Look is decoration; the one box collider on the chest itself takes the hits.
  GameObject* look = world.CreateGameObject("Look", &chest->GetTransform());
  const Json wood{0.62, 0.38, 0.18}, darkWood{0.48, 0.28, 0.13}, gold{1, 0.8, 0.25};
  Part(world, look, "Box", Mesh("box", {{"size", {3.4, 1.8, 2.4}}, {"color", wood}}), {0, -0.4f, 0});
  Part(world, look, "Lid", Mesh("cylinder", {{"radius", 1.2}, {"height", 3.6}, {"color", darkWood}}), {0, 0.5f, 0},
       {0, 0, 90}, {1, 1, 0.9f});
  for (float dx : {-1.1f, 1.1f})
    Part(world, look, "Band", Mesh("box", {{"size", {0.4, 3.0, 2.6}}, {"color", gold}}), {dx, 0, 0});
  Part(world, look, "Lock", Mesh("box", {{"size", {0.8, 0.9, 0.3}}, {"color", {1, 0.88, 0.35}}}), {0, 0.3f, -1.3f});
  // Each rope is 1.8 long and centred at 2.5, so it spans 1.6 to 3.4 and its top meets the hinge.
  for (float dx : {-kSpread, kSpread})
    Part(world, look, "Rope", Mesh("box", {{"size", {0.14, 1.8, 0.14}}, {"color", {0.78, 0.68, 0.5}}}),
         {dx, kHook - 0.9f, 0});
  GameObject* sparkle = world.CreateGameObject("Sparkle", &chest->GetTransform());
  Part(world, sparkle, "Glow", Mesh("sphere", {{"radius", 0.4}, {"color", {1, 0.95, 0.6}}, {"lit", false}}),
       {1.3f, 1.2f, -1.3f});
  Part(world, sparkle, "Glint", Mesh("sphere", {{"radius", 0.25}, {"color", {1, 1, 0.85}}, {"lit", false}}),
       {-1.5f, -0.9f, -1.3f});
  control->chestParticlesGo = sparkle;

  // The pieces hang from the tree and not from the chest, so they neither swing with it nor
  // disappear when it is hidden. Their group starts at the chest's resting position.
  GameObject* parts = world.CreateGameObject("ChestParts", &tree->GetTransform());
  parts->GetTransform().SetLocalPosition(at);
  const Vector3 pieces[8] = {{-0.9f, -0.8f, 0}, {0.9f, -0.8f, 0}, {-0.9f, 0.1f, 0}, {0.9f, 0.1f, 0},
                             {-0.8f, 0.9f, 0},  {0.8f, 0.9f, 0},  {0, -0.3f, -1.0f}, {0, 0.5f, 1.0f}};
  for (int i = 0; i < 8; ++i) {
    GameObject* piece = world.CreateGameObject("Piece" + std::to_string(i + 1), &parts->GetTransform());
    piece->GetTransform().SetLocalPosition(pieces[i]);
    piece->AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {1.4f, 0.8f, 1.1f}});
    piece->AddComponent<engine::Rigidbody>(engine::RigidbodyDef{.mass = 0.3f});
    // The last two pieces, Piece7 and Piece8, are gold; the first six alternate between dark and
    // light wood.
    const bool golden = i >= 6;
    AddMeshRenderer(*piece, Mesh("box", {{"size", {1.4, 0.8, 1.1}}, {"color", golden ? gold : (i % 2 ? wood : darkWood)}}),
                    "Piece");
  }
  // Switching off the parent hides all eight pieces and keeps their bodies out of the simulation
  // until it is activated.
  parts->SetActive(false);
  control->parts = parts;
  auto* anim = chest->AddComponent<engine::Animator>();
  // This controller declares three parameters but no states or clips.
  anim->SetController(engine::AnimatorController::Create(
      {.name = "Chest", .parameters = {{.name = "reset"}, {.name = "idle"}, {.name = "open"}}}));
}

}  // namespace

void BuildTargetLevel(engine::World& world, engine::Transform* root, const Json& level, const Json& kinds,
                      TargetGeneration& g) {
  GameObject* rootGo = world.CreateGameObject("TargetLevel", root);
  GameObject* container = world.CreateGameObject("Targets", &rootGo->GetTransform());
  // The container is handed over twice, as an object and as a transform, so both fields refer to
  // the same thing.
  g.level = container;
  g.target = &container->GetTransform();
  const Json& tuning = Obj(level, "tuning");
  const int cost = tuning.value("chestCost", 50);
  LevelBuilder levels(world);
  // value() returns a copy that the loop keeps alive until it ends. The references Obj returns
  // below point into that copy and must not be kept any longer.
  for (const auto& t : level.value("trees", Json::array())) {
    const std::string name = t.value("name", "Tree");
    GameObject* tree = world.CreateGameObject(name, &container->GetTransform());
    tree->tag = "Target";
    const Json& spawn = Obj(t, "spawn");
    const std::string kindName = spawn.value("kind", "Stump");
    const Json kind = kinds.value(kindName, Json::object());
    // Built before anything else is attached to the tree, because the spawn platform has to be its
    // first child.
    levels.BuildPlatform(&tree->GetTransform(), "Spawn", kind, Float(spawn, "x", -16), Float(spawn, "y", -18), 0);

    const Json& trunkData = Obj(t, "trunk");
    GameObject* trunk = world.CreateGameObject("Trunk", &tree->GetTransform());
    trunk->GetTransform().SetLocalPosition({Float(trunkData, "x", 12), Float(trunkData, "y", -40), Float(trunkData, "z", 5)});
    const float h = Float(trunkData, "height", 70);
    // The bark is centred at half its height, which puts the trunk's origin at its foot: y -40
    // with height 70 reaches up to 30.
    Part(world, trunk, "Bark", Mesh("cylinder", {{"radius", Float(trunkData, "radius", 2.4f)}, {"height", h},
                                                {"color", trunkData.value("color", Json{0.45, 0.3, 0.18})}}),
         {0, h / 2, 0});
    levels.BuildProps(&trunk->GetTransform(), trunkData.value("crown", Json::array()), name + "/Crown");
    auto* shake = trunk->AddComponent<TargetTreesTrunkControl>();
    // The default shake swings to 2.5, back to -1.5, then 0.6, and settles at 0 after half a
    // second.
    shake->curve = Curve(tuning, "shake", engine::AnimationCurve{{0, 0, 0, 0}, {0.08f, 2.5f, 0, 0}, {0.2f, -1.5f, 0, 0},
                                                                 {0.35f, 0.6f, 0, 0}, {0.5f, 0, 0, 0}});
    // The board is a child of the trunk and moves when it does, so its heights count from the
    // trunk's foot: start 26 on a trunk at -40 is -14 in the tree. The chest belongs to the tree
    // and just takes the trunk's x for its branch.
    BuildBoard(world, trunk, Obj(t, "target"), tuning);
    BuildChest(world, tree, Obj(t, "chest"), cost, trunk->GetTransform().LocalPosition().x);
    levels.BuildProps(&tree->GetTransform(), t.value("props", Json::array()), name);
    // Done last, once every part of the tree is in place.
    tree->SetActive(false);
  }
  GameObject* light = world.CreateGameObject("TargetLight", &rootGo->GetTransform());
  light->GetTransform().SetEulerAngles(Vec3(Obj(level, "light"), "rotation", {35, -25, 0}));
  light->AddComponent<engine::Light>()->intensity = Float(Obj(level, "light"), "intensity", 0.15f);
  g.targetLight = &light->GetTransform();
  // The light hangs from the level's root, outside the container, so switching off the container
  // would not reach it.
  light->SetActive(false);
  // The generator's present colour is the fallback, so data without an ambient entry leaves it
  // unchanged.
  g.ambientColor = ColorOf(level, "ambient", g.ambientColor);
  container->SetActive(false);
}

}  // namespace thunk::scene
