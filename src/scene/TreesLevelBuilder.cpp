/*
 * Turns the "Trees/Trees" data into the climb's objects and leaves pointers to them in the
 * TreesGeneration it is given. The Build that takes the data reads the generator's numbers and
 * colours first, then makes the start group, the pool of tree groups, the branches of both sides,
 * the flag, the scenery and, when one is passed, the drone. The start spot and the branches share
 * BuildFace, and a right branch wears a left look passed through Mirrored. Keys absent from the
 * data leave defaults in place. The start group, tree groups, branches and flag are each hidden on
 * their own, and the level above them is hidden last.
 */
#include "scene/TreesLevelBuilder.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Resources.h"
#include "modes/trees/DroneControl.h"
#include "modes/trees/TreesGeneration.h"
#include "modes/trees/TreesTrunksControl.h"
#include "play/PlatformControl.h"
#include "play/PlatformThrustSound.h"
#include "props/OnCollisionReciever.h"
#include "scene/PropsBuilder.h"
#include "scene/SceneData.h"
#include "scene/TreesSceneryBuilder.h"

namespace thunk::scene {

using namespace data;

namespace {

// The node mirrored left to right: x positions and the turns about y and z change sign.
engine::Json Mirrored(engine::Json node) {
  // The node comes in by value, so the caller's look stays as it was. Several right branches can
  // share one look, and flipping it in place would turn it back on every second use. A position of
  // [2, 1, 0] becomes [-2, 1, 0] and a rotation of [10, 20, 30] becomes [10, -20, -30].
  if (!node.is_object()) return node;
  for (const char* key : {"position", "center"})
    if (auto it = node.find(key); it != node.end() && it->is_array() && it->size() >= 1 && (*it)[0].is_number())
      (*it)[0] = -(*it)[0].get<float>();
  if (auto it = node.find("rotation"); it != node.end() && it->is_array() && it->size() >= 3) {
    (*it)[1] = -(*it)[1].get<float>();
    (*it)[2] = -(*it)[2].get<float>();
  }
  // Child positions and turns are local to their parent, so flipping each node once at its own
  // level mirrors the whole tree.
  for (const char* key : {"meshes", "children"})
    if (auto it = node.find(key); it != node.end() && it->is_array())
      for (auto& child : *it) child = Mirrored(child);
  // Outline points lie in the mesh's own space, out of reach of the position flip above, so each
  // point's x is flipped here. A mesh without an outline passes through unchanged.
  if (auto it = node.find("mesh"); it != node.end() && it->is_object() && it->contains("outline"))
    for (auto& p : (*it)["outline"])
      if (p.is_array() && !p.empty()) p[0] = -p[0].get<float>();
  return node;
}

engine::Transform* Container(engine::World& world, const char* name, engine::Transform* parent) {
  return &world.CreateGameObject(name, parent)->GetTransform();
}

}  // namespace

// The object's origin lies on the cut face, so placing the object places the face, and both boxes
// are measured from there through side. With the default numbers a left face has solid wood from x
// = -4 to 0, and a right face has it from 0 to 4.
engine::GameObject* TreesLevelBuilder::BuildFace(engine::Transform* parent, const std::string& name, bool left,
                                                 const engine::Json& face) {
  const float span = Float(face, "span", 6);    // the face's height
  const float depth = Float(face, "depth", 4);  // how far the wood goes behind the face
  const float thick = Float(face, "thickness", 5);
  const float arm = Float(face, "armHeight", 3);
  const float side = left ? 1.0f : -1.0f;  // the face's outward normal along x
  engine::GameObject* object = world_.CreateGameObject(name, parent);
  object->tag = "TreesTrunk";
  // The solid wood first: it is the collider a weapon sticks into.
  object->AddComponent<engine::BoxCollider>(
      engine::BoxColliderDef{.center = {-side * depth / 2, 0, 0}, .size = {depth, span, thick}});
  // The trigger covers the wood and reaches arm units out in front of the face. By default a left
  // face gets a box 7 wide centred at x = -0.5, so it runs from -4 to 3. It also stands 1 unit
  // past the wood at each end in y and z.
  object->AddComponent<engine::BoxCollider>(engine::BoxColliderDef{
      .center = {side * (arm - depth) / 2, 0, 0}, .size = {depth + arm, span + 2, thick + 2}, .isTrigger = true});
  auto* control = object->AddComponent<PlatformControl>();
  // The platform lies on its side, so its width is the face's height along y.
  control->width = span;
  control->baseAngle = left ? 90.0f : -90.0f;
  if (face.contains("soundKey")) object->AddComponent<PlatformThrustSound>()->soundKey = face.value("soundKey", "");
  return object;
}

// A missing file, or one that is not an object, is logged and replaced by an empty object. The
// level is still built from defaults, without tree groups or branch looks, and the generator still
// gets its pointers.
void TreesLevelBuilder::Build(engine::Transform* root, TreesGeneration& generation, DroneControl* drone) {
  auto loaded = engine::Resources::LoadJson("Trees/Trees");
  if (!loaded || !loaded->is_object()) {
    engine::Log::Error("[TreesLevelBuilder] Trees/Trees is missing");
    loaded = engine::Json::object();
  }
  Build(root, generation, drone, *loaded);
}

// The order matters in places: the group height is checked before later code can use it, the
// ambient colour copies a colour that must already be read, and the level is hidden after its
// contents are in.
void TreesLevelBuilder::Build(engine::Transform* root, TreesGeneration& generation, DroneControl* drone,
                              const engine::Json& data) {
  PropsBuilder props(world_);
  engine::GameObject* level = world_.CreateGameObject("TreesLevel", root);
  engine::Transform* levelTransform = &level->GetTransform();
  generation.level = level;
  generation.treesRootGo = level;

  const engine::Json gen = data.value("generation", engine::Json::object());
  // Each number falls back to the value the generator already holds, so the data needs to list
  // only what it changes.
  generation.treesModeGroupHeight = gen.value("groupHeight", generation.treesModeGroupHeight);
  generation.treesModeSpawnDistance = gen.value("spawnDistance", generation.treesModeSpawnDistance);
  generation.treesModeResetDistance = gen.value("resetDistance", generation.treesModeResetDistance);
  generation.treesModeMinActivePool = gen.value("minActivePool", generation.treesModeMinActivePool);
  generation.treesModeTrunksOffset = gen.value("trunksOffset", generation.treesModeTrunksOffset);
  // A height of 0 or below is refused, so the generator is left with a group height of at least 1.
  if (generation.treesModeGroupHeight < 1) {
    engine::Log::Error("[TreesLevelBuilder] groupHeight " + std::to_string(generation.treesModeGroupHeight) +
                       " is below 1: 60 is used");
    generation.treesModeGroupHeight = 60;
  }
  generation.treesColor = ColorOf(gen, "color", generation.treesColor);
  generation.treesColor2 = ColorOf(gen, "color2", generation.treesColor2);
  generation.treesColor3 = ColorOf(gen, "color3", generation.treesColor3);
  generation.treesColor4 = ColorOf(gen, "color4", generation.treesColor4);
  // Taken after the colours are read, so the ambient colour starts from the data's first colour
  // and not from the generator's old one.
  generation.ambientColor = generation.treesColor;

  // The start group stands outside the group pool: its first child is the start spot.
  const engine::Json face = data.value("face", engine::Json::object());
  const float faceX = Float(face, "x", 12);
  const engine::Json start = data.value("start", engine::Json::object());
  engine::GameObject* startGroup = world_.CreateGameObject("TreesStart", levelTransform);
  startGroup->tag = "Trees";
  // The spot must be made before the start nodes, because the start group's first child is taken
  // as the start spot. It is a left face, so it stands at negative x and looks towards the middle.
  engine::GameObject* spot = BuildFace(&startGroup->GetTransform(), "StartSpot", true, face);
  spot->GetTransform().SetLocalPosition({-faceX, Float(start, "spotY", -10), 0});
  props.BuildNode(data.value("branchLook", engine::Json::object()), &spot->GetTransform(), "Trees/Start");
  for (const auto& node : start.value("nodes", engine::Json::array()))
    props.BuildNode(node, &startGroup->GetTransform(), "Trees/Start");
  startGroup->SetActive(false);
  generation.treesPoolStart = &startGroup->GetTransform();

  // The groups: every look, as many times as asked.
  engine::Transform* trees = Container(world_, "Trees", levelTransform);
  const engine::Json groups = data.value("groups", engine::Json::array());
  // Zero or negative copies count as one, so listed groups are built at least once.
  const int copies = std::max(1, data.value("groupCopies", 1));
  int n = 0;
  for (int copy = 0; copy < copies; ++copy)
    for (const auto& look : groups) {
      // The look is copied before its name and tag are set, which leaves the data untouched for
      // the next copy. With 3 looks and 2 copies the names run from TreesGroup0 to TreesGroup5,
      // and groups 0 and 3 share a look.
      engine::Json node = look;
      node["name"] = "TreesGroup" + std::to_string(n++);
      node["tag"] = "Trees";
      engine::GameObject* group = props.BuildNode(node, trees, "Trees/Group");
      group->SetActive(false);
    }
  if (n == 0) engine::Log::Error("[TreesLevelBuilder] Trees/Trees has no groups");
  generation.trees = trees;

  // The branches, left and right, the looks taken in turn.
  auto* shake = level->AddComponent<TreesTrunksControl>();
  // Without a "shake" curve the default rises from 0 to 0.4 at 0.1 seconds and is back at 0 by
  // 0.3.
  shake->curve = Curve(data, "shake", engine::AnimationCurve{{0, 0, 0, 0}, {0.1f, 0.4f, 0, 0}, {0.3f, 0, 0, 0}});
  const engine::Json branches = data.value("branches", engine::Json::object());
  const engine::Json looks = branches.value("looks", engine::Json::array());
  const int perSide = branches.value("perSide", 12);
  for (const bool left : {true, false}) {
    engine::Transform* container = Container(world_, left ? "TreesTrunkLeft" : "TreesTrunkRight", levelTransform);
    for (int i = 0; i < perSide; ++i) {
      engine::GameObject* branch =
          BuildFace(container, std::string(left ? "Left" : "Right") + "Branch" + std::to_string(i), left, face);
      // This is a world position, unlike the start spot's local one. With the default x of 12 the
      // left faces stand at -12 and the right ones at 12, leaving 24 units between them. All
      // branches wait at y = 0.
      branch->GetTransform().SetPosition({left ? -faceX : faceX, 0, 0});
      if (!looks.empty()) {
        // The index wraps round the list: with 5 looks, branch 7 takes look 2. Both sides count
        // from 0, so left and right branches of the same number show the same look, one mirrored.
        const engine::Json& look = looks[static_cast<size_t>(i) % looks.size()];
        props.BuildNode(left ? look : Mirrored(look), &branch->GetTransform(), "Trees/Branch");
      }
      branch->SetActive(false);
      (left ? shake->leftTrunks : shake->rightTrunks).push_back(&branch->GetTransform());
      // Filled in step with leftTrunks, so the same index means the same branch in both lists.
      // BuildFace gives a branch two colliders and this asks by their common base type, which is
      // why the solid one is added first.
      if (left) shake->leftColliders.push_back(branch->GetComponent<engine::Collider>());
    }
    (left ? generation.treesTrunkLeft : generation.treesTrunkRight) = container;
  }

  // The flag: a pole and a cloth with the best height on it.
  const engine::Json flag = data.value("flag", engine::Json::object());
  engine::GameObject* flagObject = props.BuildNode(flag, levelTransform, "Trees/Flag");
  const engine::Json text = data.value("flagText", engine::Json::object());
  // The number is a child of the flag, so it moves, shows and hides with it.
  engine::GameObject* number = world_.CreateGameObject("FlagNumber", &flagObject->GetTransform());
  number->GetTransform().SetLocalPosition(Vec3(text, "position", {0, 0, -0.6f}));
  auto* mesh = number->AddComponent<engine::TextMesh>();
  mesh->SetCharacterSize(Float(text, "size", 3));
  mesh->SetColor(ColorOf(text, "color", engine::Color::White()));
  mesh->SetText("0");
  flagObject->SetActive(false);
  generation.treesFlag = &flagObject->GetTransform();

  // The background and the sun's light, shown with the first group of a build.
  TreesSceneryBuilder(world_).Build(levelTransform, generation, nullptr, data.value("scenery", engine::Json::object()));

  if (drone) BuildDrone(levelTransform, *drone, data.value("drone", engine::Json::object()));
  // Hiding the level hides everything under it, including the drone, which BuildDrone has moved
  // inside.
  level->SetActive(false);
}

// The drone's object already exists, so it is moved, not created. Its visible body is built below
// it, and the parts its control needs are then looked up by name in that body. A part that is not
// found leaves its pointer null, and the steps that depend on it are skipped.
void TreesLevelBuilder::BuildDrone(engine::Transform* level, DroneControl& drone, const engine::Json& data) {
  // With false the object does not keep its old world place, and the next line sets it to the
  // level's origin.
  drone.GetTransform().SetParent(level, false);
  drone.GetTransform().SetLocalPosition({});
  engine::GameObject* body = PropsBuilder(world_).BuildNode(data.value("root", engine::Json::object()),
                                                            &drone.GetTransform(), "Trees/Drone");
  engine::Transform& t = body->GetTransform();
  engine::Transform* chest = t.Find("DroneChest");
  drone.droneTransform = &t;
  drone.chestTransform = chest;
  drone.coinSpawnPoint = t.Find("CoinSpawnPoint");
  // Body and chest each get a receiver that points to the same drone, so a hit on either reaches
  // one control. The chest may be null.
  for (engine::Transform* part : {&t, chest})
    if (part) part->GetGameObject().AddComponent<OnCollisionReciever>()->reciever = &drone;

  // Passing a null transform through gives a null result, so lookups of absent parts need no check
  // of their own.
  auto system = [](engine::Transform* at) {
    return at ? at->GetGameObject().GetComponent<engine::ParticleSystem>() : nullptr;
  };
  if (engine::ParticleSystem* wash = system(t.Find("RotorWash"))) drone.particles.push_back(wash);
  auto object = [](engine::Transform* at) { return at ? &at->GetGameObject() : nullptr; };
  drone.chestParticlesGo = object(chest ? chest->Find("ChestSparkle") : nullptr);
  drone.coinsParticlesGo = object(chest ? chest->Find("ChestCoins") : nullptr);
  drone.droneFallParticlesGo = object(t.Find("FallSmoke"));
  drone.droneMessage = object(t.Find("DroneHint"));

  // The chest's lid opens; the hint bobs over the drone.
  if (chest) {
    using engine::AnimatedProperty;
    // Holds the lid at 0 degrees, so entering Idle shuts a lid that Open has turned. The path is
    // relative to the chest, where the animator sits.
    engine::AnimationClip closed{.name = "ChestIdle", .length = 0.01f};
    closed.tracks.push_back({.path = "Lid", .property = AnimatedProperty::LocalEulerX,
                             .curve = engine::AnimationCurve::Constant(0, 0.01f, 0)});
    // By default the lid turns from 0 to -110 degrees in 0.3 seconds.
    engine::AnimationClip open{.name = "ChestOpen"};
    open.tracks.push_back({.path = "Lid", .property = AnimatedProperty::LocalEulerX,
                           .curve = Curve(data, "chestOpen", engine::AnimationCurve::Linear(0, 0, 0.3f, -110))});
    chest->GetGameObject().AddComponent<engine::Animator>()->SetController(engine::AnimatorController::Create({
        .name = "DroneChest",
        .parameters = {{.name = "idle"}, {.name = "open"}},
        .states = {{.name = "Idle", .clip = engine::AnimationClip::Create(std::move(closed))},
                   {.name = "Open", .clip = engine::AnimationClip::Create(std::move(open))}},
        .transitions = {{.from = "", .to = "Idle", .conditions = {{.parameter = "idle"}}},
                        {.from = "", .to = "Open", .conditions = {{.parameter = "open"}}}},
        .defaultState = "Idle",
    }));
  }
  if (drone.droneMessage) {
    // The loop drives the arrow's local y only, so the hint object itself keeps its place. By
    // default the arrow rises 0.8 units in 0.8 seconds.
    engine::AnimationClip bob{.name = "DroneHintBob", .loop = true};
    bob.tracks.push_back({.path = "Arrow", .property = engine::AnimatedProperty::LocalPositionY,
                          .curve = Curve(data, "hintBob", engine::AnimationCurve::EaseInOut(0, 0, 0.8f, 0.8f))});
    drone.droneMessage->AddComponent<engine::Animator>()->SetController(engine::AnimatorController::Create({
        .name = "DroneHint",
        .states = {{.name = "Bob", .clip = engine::AnimationClip::Create(std::move(bob))}},
        .defaultState = "Bob",
    }));
  }
  // The engine: a loop switched on at the first touch.
  engine::GameObject* engineObject = world_.CreateGameObject("Engine", &t);
  auto* engineSound = engineObject->AddComponent<engine::AudioSource>();
  engineSound->SetLoop(true);
  engineSound->SetEnabled(false);

  const engine::Json curves = data.value("curveUp", engine::Json::array());
  // The drone fixes how many curves there are. Each slot first gets a default from 0 to 1 over 0.6
  // seconds, then the data's curve of the same index if there is one; extra curves in the data are
  // ignored.
  for (size_t i = 0; i < drone.curveUp.size(); ++i) {
    drone.curveUp[i] = engine::AnimationCurve::EaseInOut(0, 0, 0.6f, 1);
    if (i < curves.size()) {
      // Curve looks its value up by key, so the bare array entry is wrapped in an object with a
      // single key.
      const engine::Json holder = {{"curve", curves[i]}};
      drone.curveUp[i] = Curve(holder, "curve", drone.curveUp[i]);
    }
  }
  drone.offsetY = Float(data, "offsetY", drone.offsetY);
  drone.height1 = Float(data, "height1", drone.height1);
  drone.height2 = Float(data, "height2", drone.height2);
  drone.chestCost = data.value("chestCost", drone.chestCost);
  drone.coinsSpawnRatio = Float(data, "coinsSpawnRatio", drone.coinsSpawnRatio);
  drone.coinsXYoffset = Float(data, "coinsXYoffset", drone.coinsXYoffset);
  drone.coinsResetDistance = Float(data, "coinsResetDistance", drone.coinsResetDistance);
  // This runs after both numbers are read. Equal values are refused too: with an offsetY of 10, a
  // distance of 10 is replaced by 30. The negated test also catches a value that is not a number.
  if (!(drone.coinsResetDistance > drone.offsetY)) {
    // Recycled coins stay where they lie: they must lie below the weapon.
    engine::Log::Error("[TreesLevelBuilder] coinsResetDistance " + std::to_string(drone.coinsResetDistance) +
                       " is not above offsetY: " + std::to_string(drone.offsetY * 3) + " is used");
    drone.coinsResetDistance = drone.offsetY * 3;
  }
  drone.baseDroneColorParticles = ColorOf(data, "baseDroneColorParticles", drone.baseDroneColorParticles);
}

}  // namespace thunk::scene
